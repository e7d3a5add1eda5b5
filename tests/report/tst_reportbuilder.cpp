/*
 * Tests ReportBuilder against logs that LogGen writes into a Logs folder of a temporary directory,
 * with FakeHost recording what the builder asks of the view. Each test sets the project file found
 * beside the test binary and the log folder, calls BuildReport one or more times, and checks the
 * chosen report, the parameters, the font colours, the host calls and the document read back from
 * the report stream. The fingerprint tests compare an expected SHA-256 with the log's own, and
 * look for the warning on the page, in the metadata and in a PDF written from the document.
 * commandLine drives the same path through the command-line tool via runCli.
 */
#include "clirun.h"
#include "logfile.h"
#include "loggen.h"
#include "processchart.h"
#include "reportbuilder.h"
#include "reportdocument.h"
#include "reportpdf.h"
#include "textcache.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace LogGen;

namespace {

// Stands in for the view. It records the print state, each message and the number of renders,
// reports a fixed page-fit zoom of 37.5 and keeps the last zoom it is given. The zoom starts at 50
// so that a fit shows as a change.
class FakeHost : public ReportHost
{
public:
    bool printEnabled = false;
    QStringList messages;
    int renders = 0;
    double zoom = 50;
    void setPrintEnabled(bool enabled) override { printEnabled = enabled; }
    void showMessage(const QString &text, const QString &caption) override
    {
        // Stored as caption|text, e.g. "Fehler|Die Logdatei ist fehlerhaft".
        messages << caption + QLatin1Char('|') + text;
    }
    bool renderPreview(QIODevice *, QString *) override
    {
        ++renders;
        // Every render succeeds without reading the stream; only the count matters.
        return true;
    }
    // The value the first build is expected to apply as the zoom.
    double zoomPageFactor() const override { return 37.5; }
    void setZoomFactor(double factor) override { zoom = factor; }
};

// The document of the builder's last run.
ReportEngine::Document documentOf(ReportBuilder &builder)
{
    ReportEngine::Document document;
    // Rewinds, so the read starts at the first byte whatever position the last build left.
    builder.reportStream().seek(0);
    // On failure it only warns and returns the default-constructed document, so the page checks
    // fail instead of the test crashing.
    if (!ReportEngine::Document::read(&builder.reportStream(), &document))
        qWarning("the report stream holds no document");
    return document;
}

QString runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A timeout of 30 s or a non-zero exit gives an empty string, so the callers' contains()
    // checks fail.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString grouped(const QByteArray &hex)
{
    QStringList groups;
    // Splits the hex into groups of four joined by spaces: "0123456789" becomes "0123 4567 89", so
    // the last group may be shorter. This is the form the tests look for on the page.
    for (qsizetype i = 0; i < hex.size(); i += 4)
        groups << QString::fromLatin1(hex.mid(i, 4));
    return groups.join(QLatin1Char(' '));
}

} // namespace

class TestReportBuilder : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString logs() const { return m_dir.filePath(QStringLiteral("Logs")); }
    // Writes the records with a checksum under the given name. damaged XORs byte 9 with 0x55 after
    // the checksum is taken, which always changes that byte, so the file keeps its size but fails
    // its check.
    QString put(const QByteArray &records, const QString &name, bool damaged = false)
    {
        QByteArray bytes = withChecksum(records, name);
        if (damaged)
            bytes[9] = char(bytes[9] ^ 0x55);
        writeLog(logs(), name, bytes);
        return name;
    }
    static QString projectFile()
    {
        // The report project is expected beside the test binary.
        return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Protokoll.rav"));
    }

private slots:
    void initTestCase()
    {
        Formats::setProcessWide();
        TextCache::instance().fill();
    }
    void buildsEachReport_data();
    void buildsEachReport();
    void damagedLogKeepsThePreview();
    void parametersDoNotCarryOver();
    void fingerprintOnEveryRecord_data();
    void fingerprintOnEveryRecord();
    void a0MarkOnThePage_data();
    void a0MarkOnThePage();
    void commandLine();
};

void TestReportBuilder::buildsEachReport_data()
{
    // Kind 0 is a batch whose firmware picks between two reports; kinds 1 to 3 are events, and the
    // last two share one report.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("firmware");
    QTest::addColumn<QString>("report");
    QTest::newRow("batch 221") << 0 << 221 << QStringLiteral("ReportOK");
    QTest::newRow("batch 222") << 0 << 222 << QStringLiteral("ReportOK_abV222");
    QTest::newRow("filter") << 1 << 222 << QStringLiteral("ReportFilterwechsel");
    QTest::newRow("cartridge") << 2 << 222 << QStringLiteral("ReportVEPatrone");
    QTest::newRow("service kit") << 3 << 222 << QStringLiteral("ReportVEPatrone");
}

void TestReportBuilder::buildsEachReport()
{
    QFETCH(int, kind);
    QFETCH(int, firmware);
    QFETCH(QString, report);
    QByteArray records;
    if (kind == 0) {
        ProcessPlan p;
        p.firmware = std::uint16_t(firmware);
        p.resultFlags = 0; // drying not optimal: red
        records = makeProcessLog(p);
    } else {
        EventPlan e;
        // Kinds 1 to 3 become EventKind values 0 to 2.
        e.kind = EventKind(kind - 1);
        records = makeEventLog(e);
    }
    // A distinct file per row, named after kind and firmware.
    const QString name = put(records, QStringLiteral("k%1_%2.blg").arg(kind).arg(firmware));
    FakeHost host;
    ReportBuilder builder(&host);
    builder.setProjectFile(projectFile());
    builder.setLogFolder(logs());
    QString error;
    QCOMPARE(builder.BuildReport(name, kind, &error), ReportBuilder::Outcome::Shown);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(builder.selectedReport(), report);
    // A shown record enables printing after exactly one render.
    QVERIFY(host.printEnabled);
    QCOMPARE(host.renders, 1);
    QCOMPARE(host.zoom, 37.5); // the first build fits the page
    QVERIFY(builder.reportStream().size() > 0);
    if (kind == 0)
        QCOMPARE(builder.fontColours().value(QStringLiteral("dtTrocknung")), QColor(255, 0, 0));
    // Later builds keep the zoom the user chose.
    host.zoom = 80;
    QCOMPARE(builder.BuildReport(name, kind, &error), ReportBuilder::Outcome::Shown);
    QCOMPARE(host.zoom, 80.0);
}

void TestReportBuilder::damagedLogKeepsThePreview()
{
    const QString good = put(makeProcessLog(ProcessPlan()), QStringLiteral("good.blg"));
    const QString bad = put(makeProcessLog(ProcessPlan()), QStringLiteral("bad.blg"), true);
    FakeHost host;
    ReportBuilder builder(&host);
    builder.setProjectFile(projectFile());
    builder.setLogFolder(logs());
    QCOMPARE(builder.BuildReport(good, 0), ReportBuilder::Outcome::Shown);
    // Bytes of the good preview, to show that the failed build leaves them as they were.
    const QByteArray shown = builder.reportStream().data();
    // A damaged log disables printing, shows one message, renders nothing and keeps the previous
    // stream.
    QCOMPARE(builder.BuildReport(bad, 0), ReportBuilder::Outcome::LogDamaged);
    QVERIFY(!host.printEnabled);
    QCOMPARE(host.messages, QStringList{QStringLiteral("Fehler|Die Logdatei ist fehlerhaft")});
    QCOMPARE(host.renders, 1);
    QCOMPARE(builder.reportStream().data(), shown);
    // A file that does not exist counts as damaged, not as Failed.
    QCOMPARE(builder.BuildReport(QStringLiteral("missing.blg"), 0), ReportBuilder::Outcome::LogDamaged);

    // A missing report project is the engine's error, naming the file.
    ReportBuilder noProject(&host);
    noProject.setProjectFile(m_dir.filePath(QStringLiteral("none/Protokoll.rav")));
    noProject.setLogFolder(logs());
    QString error;
    // A missing project ends in Failed with an error that names the file.
    QCOMPARE(noProject.BuildReport(good, 0, &error), ReportBuilder::Outcome::Failed);
    QVERIFY2(error.contains(QStringLiteral("Protokoll.rav")), qPrintable(error));
}

void TestReportBuilder::parametersDoNotCarryOver()
{
    ProcessPlan withErrors;
    withErrors.errorFlags = 2;
    const QString first = put(makeProcessLog(withErrors), QStringLiteral("errors.blg"));
    const QString second = put(makeProcessLog(ProcessPlan()), QStringLiteral("clean.blg"));
    // Built without a host; only the parameters are checked.
    ReportBuilder builder;
    builder.setProjectFile(projectFile());
    builder.setLogFolder(logs());
    QCOMPARE(builder.BuildReport(first, 0), ReportBuilder::Outcome::Shown);
    QCOMPARE(builder.params().value(QStringLiteral("txtFehler")), QStringLiteral("Fehlermeldungen"));
    QCOMPARE(builder.BuildReport(second, 0), ReportBuilder::Outcome::Shown);
    // The key set for the first log is absent for the second, so parameters are built anew for
    // each build rather than merged.
    QVERIFY(!builder.params().contains(QStringLiteral("txtFehler")));
}

void TestReportBuilder::fingerprintOnEveryRecord_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("firmware");
    // An empty expected value means no fingerprint was taken; "found" and "FOUND" are placeholders
    // the test replaces with the log's hash in lower or upper case.
    QTest::addColumn<QByteArray>("expected"); // "found": the log's own fingerprint
    QTest::addColumn<int>("check");
    // Has the length of a hex SHA-256 but is not the log's, so it yields Changed.
    const QByteArray other = QByteArray(64, 'a');
    const struct
    {
        const char *name;
        int kind;
        int firmware;
    } records[] = {{"batch 221", 0, 221},
                   {"batch 222", 0, 222},
                   {"filter", 1, 222},
                   {"cartridge", 2, 222},
                   {"service kit", 3, 221}};
    // Three rows for each record kind: none taken, intact and changed.
    for (const auto &r : records) {
        QTest::addRow("%s, none taken", r.name)
            << r.kind << r.firmware << QByteArray() << int(FingerprintCheck::NotTaken);
        QTest::addRow("%s, intact", r.name)
            << r.kind << r.firmware << QByteArray("found") << int(FingerprintCheck::Intact);
        QTest::addRow("%s, changed", r.name)
            << r.kind << r.firmware << other << int(FingerprintCheck::Changed);
    }
    // An uppercase expected value still counts as Intact, so the comparison ignores case.
    QTest::newRow("intact, taken in capitals")
        << 0 << 222 << QByteArray("FOUND") << int(FingerprintCheck::Intact);
}

void TestReportBuilder::fingerprintOnEveryRecord()
{
    QFETCH(int, kind);
    QFETCH(int, firmware);
    QFETCH(QByteArray, expected);
    QFETCH(int, check);
    QByteArray records;
    if (kind == 0) {
        ProcessPlan p;
        p.firmware = std::uint16_t(firmware);
        records = makeProcessLog(p);
    } else {
        EventPlan e;
        e.kind = EventKind(kind - 1);
        e.firmware = std::uint16_t(firmware);
        records = makeEventLog(e);
    }
    const QString name = put(records, QStringLiteral("f%1_%2.blg").arg(kind).arg(firmware));
    QFile file(QDir(logs()).filePath(name));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Hex SHA-256 of the bytes on disk, which foundSha256 must equal whatever was expected.
    const QByteArray sha256 = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
    if (expected == "found")
        expected = sha256;
    else if (expected == "FOUND")
        expected = sha256.toUpper();

    FakeHost host;
    ReportBuilder builder(&host);
    builder.setProjectFile(projectFile());
    builder.setLogFolder(logs());
    QString error;
    // The intake date appears in the warning as 14.03.2024.
    const RecordEvidence evidence{expected, QDate(2024, 3, 14)};
    QCOMPARE(builder.BuildReport(name, kind, evidence, &error), ReportBuilder::Outcome::Shown);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(int(builder.fingerprintCheck()), check);
    QCOMPARE(builder.foundSha256(), sha256);

    // On the page: the file name and the fingerprint found, whatever was expected.
    const ReportEngine::Document document = documentOf(builder);
    // The file name and the grouped fingerprint each stand as a whole line of page 0.
    const QStringList lines = document.pageTexts(0);
    QVERIFY2(lines.contains(name), qPrintable(lines.join(QLatin1Char('|'))));
    QVERIFY2(lines.contains(grouped(sha256)), qPrintable(lines.join(QLatin1Char('|'))));
    const QString text = lines.join(QLatin1Char(' '));
    // The warning appears only for Changed, never for NotTaken or Intact.
    const bool changed = check == int(FingerprintCheck::Changed);
    QCOMPARE(text.contains(
                 QStringLiteral("ACHTUNG: Die Logdatei wurde nach ihrer Aufnahme am 14.03.2024 verändert.")),
             changed);
    // For a changed log the fingerprint taken at intake is printed too, grouped the same way.
    if (changed)
        QVERIFY2(text.contains(QStringLiteral("Fingerabdruck bei Aufnahme: ") + grouped(expected)),
                 qPrintable(text));
    // In the document's metadata, for the PDF.
    QVERIFY(document.metadata().subject.contains(QString::fromLatin1(sha256)));
    QVERIFY(document.metadata().keywords.contains(name));
    QVERIFY(document.metadata().keywords.contains(QStringLiteral("sha256:") + QString::fromLatin1(sha256)));

    // The warning reaches the printed record too, and pushes the record down
    // rather than over what follows it.
    if (!changed)
        return;
    const QString pdf = m_dir.filePath(QStringLiteral("changed.pdf"));
    // Writes the same document as PDF, to find the warning in the printed text.
    QVERIFY2(ReportEngine::writePdf(document, pdf, &error), qPrintable(error));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // Skips only this row when pdftotext is absent.
    if (pdftotext.isEmpty())
        QSKIP("pdftotext is not available");
    // simplified() joins lines, so the sentence is matched across line breaks up to the date.
    const QString printed = runTool(pdftotext, {pdf, QStringLiteral("-")}).simplified();
    QVERIFY2(
        printed.contains(QStringLiteral("ACHTUNG: Die Logdatei wurde nach ihrer Aufnahme am 14.03.2024")),
        qPrintable(printed));
    // Finds the warning item by its text. Every other text item whose top lies at or below the
    // warning's top must start at or below its bottom, allowing 0.01 for rounding.
    for (const ReportEngine::DocumentItem &warning : document.page(0).items) {
        if (warning.lines.isEmpty() || !warning.lines.first().text.startsWith(QLatin1String("ACHTUNG")))
            continue;
        for (const ReportEngine::DocumentItem &item : document.page(0).items) {
            if (&item != &warning && item.kind == ReportEngine::DocumentItem::Kind::Text &&
                item.rect.top() >= warning.rect.top())
                QVERIFY2(item.rect.top() >= warning.rect.bottom() - 0.01,
                         qPrintable(item.lines.value(0).text));
        }
    }
}

void TestReportBuilder::a0MarkOnThePage_data()
{
    // Both firmware lines of batch records.
    QTest::addColumn<int>("firmware");
    QTest::newRow("221") << 221;
    QTest::newRow("222") << 222;
}

// The controller's A0 beside the curve's, red and marked when it claims more
// than 10 % above it; the next record of the same builder is black again.
void TestReportBuilder::a0MarkOnThePage()
{
    QFETCH(int, firmware);
    ProcessPlan p;
    p.firmware = std::uint16_t(firmware);
    // With 125 the check below expects the controller value above 1.1 times the curve value; with
    // 100, not.
    p.a0Percent = 125;
    const QString high = put(makeProcessLog(p), QStringLiteral("high%1.blg").arg(firmware));
    p.a0Percent = 100;
    const QString normal = put(makeProcessLog(p), QStringLiteral("normal%1.blg").arg(firmware));

    ReportBuilder builder;
    builder.setProjectFile(projectFile());
    builder.setLogFolder(logs());
    // Reads the document afresh on each call and returns the page-0 items whose first line is
    // exactly value, so it always reflects the latest build.
    const auto a0Items = [&builder](const QString &value) {
        QList<ReportEngine::DocumentItem> found;
        const ReportEngine::Document document = documentOf(builder);
        for (const ReportEngine::DocumentItem &item : document.page(0).items) {
            if (!item.lines.isEmpty() && item.lines.first().text == value)
                found << item;
        }
        return found;
    };
    // High, normal, high from one builder: the mark must appear, clear and appear again, so it
    // does not stick between records.
    for (const QString &name : {high, normal, high}) {
        QCOMPARE(builder.BuildReport(name, 0), ReportBuilder::Outcome::Shown);
        const sctLogInfo &info = builder.logInfo();
        const bool marked = name == high;
        // Marked exactly when a0Value exceeds 1.1 × a0FromCurve; with a curve value of 1000,
        // anything above 1100 is marked.
        QCOMPARE(info.a0Value > info.a0FromCurve * 1.1, marked);
        // A marked value is prefixed with the warning sign U+26A0 and a space.
        const QString value =
            (marked ? QStringLiteral("\u26a0 ") : QString()) + QString::number(info.a0Value);
        const QList<ReportEngine::DocumentItem> shown = a0Items(value);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().color, marked ? QColor(255, 0, 0) : QColor(0, 0, 0));
        // The curve value is rounded to the nearest integer with llround.
        const QString curve = QStringLiteral("A0 aus Kurve: %1").arg(std::llround(info.a0FromCurve));
        QCOMPARE(a0Items(curve).size(), 1);
        // Beside it, on the same row.
        QCOMPARE(a0Items(curve).first().lines.first().baseline, shown.first().lines.first().baseline);
    }
}

void TestReportBuilder::commandLine()
{
    ProcessPlan p;
    p.firmware = 222;
    p.machineType = 2;
    p.deviceNumber = 21040123;
    p.startFromRecord5 = true;
    const QString name = put(makeProcessLog(p), QStringLiteral("cli.blg"));
    const QString path = QDir(logs()).filePath(name);
    // --params prints JSON to stdout; the first array element is the report's object.
    CliOutput o = runCli({QStringLiteral("report"), path, QStringLiteral("--params")});
    QCOMPARE(o.status, 0);
    const QJsonObject json = o.json().value(0);
    QCOMPARE(json.value(QStringLiteral("report")).toString(), QStringLiteral("ReportOK_abV222"));
    const QJsonObject params = json.value(QStringLiteral("params")).toObject();
    QCOMPARE(params.value(QStringLiteral("geraetnr")).toString(), QStringLiteral("21.04.R80123"));
    QCOMPARE(params.value(QStringLiteral("txtGeraetNr")).toString(), QStringLiteral("RXL8 (Geräte Nr.)"));
    QCOMPARE(
        json.value(QStringLiteral("fontColours")).toObject().value(QStringLiteral("dtTrocknung")).toString(),
        QStringLiteral("#000000"));
    // The axis title must end in "]" followed by two spaces.
    QVERIFY(json.value(QStringLiteral("leftAxisTitle")).toString().endsWith(QLatin1String("]  ")));

    // The kind from the log itself, and --kind overriding it.
    EventPlan e;
    e.kind = EventKind::ServiceKit;
    const QString event = QDir(logs()).filePath(put(makeEventLog(e), QStringLiteral("kit.blg")));
    o = runCli({QStringLiteral("report"), event, QStringLiteral("--params")});
    QCOMPARE(o.json()
                 .value(0)
                 .value(QStringLiteral("params"))
                 .toObject()
                 .value(QStringLiteral("txtEreignis"))
                 .toString(),
             QStringLiteral("Service-Kit"));

    // PDF output, checked as text.
    const QString pdf = m_dir.filePath(QStringLiteral("record.pdf"));
    // --pdf writes the record to the given path instead of printing JSON.
    o = runCli({QStringLiteral("report"), path, QStringLiteral("--pdf"), pdf});
    QCOMPARE(o.status, 0);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    // The rest is skipped when pdftotext cannot run.
    if (!text.waitForFinished(30000) || text.exitCode() != 0)
        QSKIP("pdftotext is not available");
    const QString content = QString::fromUtf8(text.readAllStandardOutput());
    for (const char *expected :
         {"Chargenprotokoll", "21.04.R80123", "RXL8 (Geräte Nr.)", "Wasserbeschaffenheit",
          "Reinigung und Desinfektion wurde erfolgreich durchgeführt!"})
        QVERIFY2(content.contains(QString::fromUtf8(expected)), expected);
    // The log's name and fingerprint, printed and in the file's metadata.
    QFile log(path);
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray sha256 = QCryptographicHash::hash(log.readAll(), QCryptographicHash::Sha256).toHex();
    // The printed page carries the grouped fingerprint and the log's file name.
    QVERIFY2(content.contains(grouped(sha256)), qPrintable(content));
    QVERIFY2(content.contains(name), qPrintable(content));
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    // The metadata checks run only when pdfinfo is found; otherwise they are passed over without a
    // skip.
    if (!pdfinfo.isEmpty()) {
        const QString meta = runTool(pdfinfo, {QStringLiteral("-meta"), pdf});
        QVERIFY2(meta.contains(QStringLiteral("sha256:") + QString::fromLatin1(sha256)), qPrintable(meta));
        QVERIFY2(meta.contains(QStringLiteral("<rdf:li>cli.blg</rdf:li>")), qPrintable(meta));
        // The title keeps the report name, next to the PDF/A identification.
        QVERIFY2(meta.contains(QStringLiteral("ReportOK_abV222")), qPrintable(meta)); // the title stays
        QVERIFY2(meta.contains(QStringLiteral("pdfaid:part")), qPrintable(meta));
        QVERIFY2(runTool(pdfinfo, {pdf}).contains(QStringLiteral("ReportOK_abV222")), "title");
    }

    // A damaged log.
    const QString bad = QDir(logs()).filePath(put(makeProcessLog(p), QStringLiteral("damaged.blg"), true));
    o = runCli({QStringLiteral("report"), bad, QStringLiteral("--params")});
    QCOMPARE(o.status, 1);
    QVERIFY(o.err.contains("Die Logdatei ist fehlerhaft"));
    QVERIFY(o.out.isEmpty());
    // A --kind of 7 ends with status 2, apart from the 1 for a damaged log.
    o = runCli({QStringLiteral("report"), path, QStringLiteral("--kind"), QStringLiteral("7")});
    QCOMPARE(o.status, 2);
}

QTEST_MAIN(TestReportBuilder)
#include "tst_reportbuilder.moc"
