#include "clirun.h"
#include "logfile.h"
#include "loggen.h"
#include "processchart.h"
#include "reportbuilder.h"
#include "textcache.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace LogGen;

namespace {

class FakeHost : public ReportHost
{
public:
    bool printEnabled = false;
    QStringList messages;
    int renders = 0;
    double zoom = 50;
    void setPrintEnabled(bool enabled) override { printEnabled = enabled; }
    void showMessage(const QString &text, const QString &caption) override { messages << caption + QLatin1Char('|') + text; }
    bool renderPreview(QIODevice *, QString *) override
    {
        ++renders;
        return true;
    }
    double zoomPageFactor() const override { return 37.5; }
    void setZoomFactor(double factor) override { zoom = factor; }
};

} // namespace

class TestReportBuilder : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString logs() const { return m_dir.filePath(QStringLiteral("Logs")); }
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
    void commandLine();
};

void TestReportBuilder::buildsEachReport_data()
{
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
        e.kind = EventKind(kind - 1);
        records = makeEventLog(e);
    }
    const QString name = put(records, QStringLiteral("k%1_%2.blg").arg(kind).arg(firmware));
    FakeHost host;
    ReportBuilder builder(&host);
    builder.setProjectFile(projectFile());
    builder.setLogFolder(logs());
    QString error;
    QCOMPARE(builder.BuildReport(name, kind, &error), ReportBuilder::Outcome::Shown);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(builder.selectedReport(), report);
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
    const QByteArray shown = builder.reportStream().data();
    QCOMPARE(builder.BuildReport(bad, 0), ReportBuilder::Outcome::LogDamaged);
    QVERIFY(!host.printEnabled);
    QCOMPARE(host.messages, QStringList{QStringLiteral("Fehler|Die Logdatei ist fehlerhaft")});
    QCOMPARE(host.renders, 1);
    QCOMPARE(builder.reportStream().data(), shown);
    QCOMPARE(builder.BuildReport(QStringLiteral("missing.blg"), 0), ReportBuilder::Outcome::LogDamaged);

    // A missing report project is the engine's error, naming the file.
    ReportBuilder noProject(&host);
    noProject.setProjectFile(m_dir.filePath(QStringLiteral("none/Protokoll.rav")));
    noProject.setLogFolder(logs());
    QString error;
    QCOMPARE(noProject.BuildReport(good, 0, &error), ReportBuilder::Outcome::Failed);
    QVERIFY2(error.contains(QStringLiteral("Protokoll.rav")), qPrintable(error));
}

void TestReportBuilder::parametersDoNotCarryOver()
{
    ProcessPlan withErrors;
    withErrors.errorFlags = 2;
    const QString first = put(makeProcessLog(withErrors), QStringLiteral("errors.blg"));
    const QString second = put(makeProcessLog(ProcessPlan()), QStringLiteral("clean.blg"));
    ReportBuilder builder;
    builder.setProjectFile(projectFile());
    builder.setLogFolder(logs());
    QCOMPARE(builder.BuildReport(first, 0), ReportBuilder::Outcome::Shown);
    QCOMPARE(builder.params().value(QStringLiteral("txtFehler")), QStringLiteral("Fehlermeldungen"));
    QCOMPARE(builder.BuildReport(second, 0), ReportBuilder::Outcome::Shown);
    QVERIFY(!builder.params().contains(QStringLiteral("txtFehler")));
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
    CliOutput o = runCli({QStringLiteral("report"), path, QStringLiteral("--params")});
    QCOMPARE(o.status, 0);
    const QJsonObject json = o.json().value(0);
    QCOMPARE(json.value(QStringLiteral("report")).toString(), QStringLiteral("ReportOK_abV222"));
    const QJsonObject params = json.value(QStringLiteral("params")).toObject();
    QCOMPARE(params.value(QStringLiteral("geraetnr")).toString(), QStringLiteral("21.04.R80123"));
    QCOMPARE(params.value(QStringLiteral("txtGeraetNr")).toString(), QStringLiteral("RXL8 (Geräte Nr.)"));
    QCOMPARE(json.value(QStringLiteral("fontColours")).toObject().value(QStringLiteral("dtTrocknung")).toString(),
             QStringLiteral("#000000"));
    QVERIFY(json.value(QStringLiteral("leftAxisTitle")).toString().endsWith(QLatin1String("]  ")));

    // The kind from the log itself, and --kind overriding it.
    EventPlan e;
    e.kind = EventKind::ServiceKit;
    const QString event = QDir(logs()).filePath(put(makeEventLog(e), QStringLiteral("kit.blg")));
    o = runCli({QStringLiteral("report"), event, QStringLiteral("--params")});
    QCOMPARE(o.json().value(0).value(QStringLiteral("params")).toObject().value(QStringLiteral("txtEreignis")).toString(),
             QStringLiteral("Service-Kit"));

    // PDF output, checked as text.
    const QString pdf = m_dir.filePath(QStringLiteral("record.pdf"));
    o = runCli({QStringLiteral("report"), path, QStringLiteral("--pdf"), pdf});
    QCOMPARE(o.status, 0);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!text.waitForFinished(30000) || text.exitCode() != 0)
        QSKIP("pdftotext is not available");
    const QString content = QString::fromUtf8(text.readAllStandardOutput());
    for (const char *expected : {"Chargenprotokoll", "21.04.R80123", "RXL8 (Geräte Nr.)", "Wasserbeschaffenheit",
                                 "Reinigung und Desinfektion wurde erfolgreich durchgeführt!"})
        QVERIFY2(content.contains(QString::fromUtf8(expected)), expected);

    // A damaged log.
    const QString bad = QDir(logs()).filePath(put(makeProcessLog(p), QStringLiteral("damaged.blg"), true));
    o = runCli({QStringLiteral("report"), bad, QStringLiteral("--params")});
    QCOMPARE(o.status, 1);
    QVERIFY(o.err.contains("Die Logdatei ist fehlerhaft"));
    QVERIFY(o.out.isEmpty());
    o = runCli({QStringLiteral("report"), path, QStringLiteral("--kind"), QStringLiteral("7")});
    QCOMPARE(o.status, 2);
}

QTEST_MAIN(TestReportBuilder)
#include "tst_reportbuilder.moc"
