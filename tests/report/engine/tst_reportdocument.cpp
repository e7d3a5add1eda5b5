/*
 * Tests the report engine end to end. A two-page project with every component kind is written to a
 * temporary folder, opened, and filled with parameters and a chart connection. It is then executed
 * into a binary stream, a Document, a PDF or an image. initTestCase writes the project and logo
 * once and wires the Chart connection, and init reopens the project before each test so that font
 * colours, parameters and metadata never leak between tests. The tests check that a read-back
 * stream gives the same pages and bytes, that damaged streams are refused without touching the
 * target, and that a failing device reports its error.
 */
#include "reportconnection.h"
#include "reportdocument.h"
#include "reportfonts.h"
#include "reportpdf.h"
#include "reportproject.h"
#include "testfiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QXmlStreamReader>

using namespace ReportEngine;

namespace {

// An unreadable file returns a marker instead of an empty array, so a comparison with expected
// content fails visibly.
QByteArray fileContent(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Accepts the first `limit` bytes, then fails like a full disk.
class FailDevice : public QIODevice
{
public:
    explicit FailDevice(qint64 limit) : m_limit(limit) {}
    // Reports the device as sequential, so it offers no seeking, as a pipe would.
    bool isSequential() const override { return true; }

protected:
    // Reading always fails; the device serves only as a write target.
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 length) override
    {
        // Writes are counted across calls, and a write that would pass the limit fails whole
        // without being counted. With a limit of 100, writes of 60 and 40 bytes succeed and the
        // next byte fails.
        if (m_written + length > m_limit) {
            // failingStream expects execute to pass this error string on in its own message.
            setErrorString(QStringLiteral("Datenträger voll"));
            return -1;
        }
        m_written += length;
        return length;
    }

private:
    qint64 m_limit;
    qint64 m_written = 0;
};

// Written beside the project file as logo.svg. roundTrip expects these exact bytes as the first
// picture.
const QByteArray logoSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 30 10">
    <rect width="30" height="10" fill="#123456"/></svg>)";

// Two pages: every kind of component, and a second page for the page order.
const QByteArray project = R"({"format": "corvanta-report", "version": 1, "connections": ["Chart"],
    "reports": [{"name": "ReportOK", "pages": [
      {"name": "Page1", "margins": 15, "components": [
        {"type": "image", "rect": [0, 0, 60, 20], "file": "logo.svg"},
        {"type": "dataText", "name": "txtProtokoll", "rect": [70, 0, 110, 10], "param": "txtProtokoll",
         "font": {"size": 16, "bold": true}, "align": "center"},
        {"type": "text", "rect": [0, 25, 60, 6], "text": "Geräte Nr.", "font": {"italic": true}},
        {"type": "dataText", "name": "geraetnr", "rect": [60, 25, 60, 6], "param": "geraetnr", "align": "right"},
        {"type": "dataText", "name": "dtTrocknung", "rect": [0, 35, 100, 6], "param": "trocknung"},
        {"type": "dataText", "name": "Fehler", "rect": [0, 45, 180, 6], "param": "Fehler", "grow": true},
        {"type": "box", "rect": [0, 55, 180, 80], "fill": "#eeeeee", "color": "#333333", "lineWidth": 0.5},
        {"type": "graphic", "rect": [2, 57, 176, 76], "field": "Chart.Temp"},
        {"type": "line", "line": [0, 140, 180, 140], "lineWidth": 0.3, "color": "#ff0000"}]},
      {"name": "Page2", "components": [
        {"type": "dataText", "rect": [0, 0, 100, 10], "param": "seite2"}]}]}]})";

// Served by the Chart connection as the blob of its Temp field, so it becomes the graphic
// component's picture, the second one after the logo.
const QByteArray chartSvg =
    "<?xml version=\"1.0\"?>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 450 150\">"
    "<polyline points=\"0,150 100,20 200,80 450,10\" fill=\"none\" stroke=\"#000000\"/>"
    "</svg>";

} // namespace

// Shares one temporary folder and one chart connection across all tests, while the project itself
// is rebuilt in init.
class TestReportDocument : public QObject
{
    Q_OBJECT

private:
    // Holds logo.svg, Protokoll.rav and the files the tests write, and lives as long as the test
    // object.
    QTemporaryDir m_dir;
    std::unique_ptr<Project> m_project;
    // The connection named Chart. Its callbacks are set in initTestCase, and it is attached to
    // every opened project.
    CustomConnection m_chart;

    // The connection is attached only after open succeeds. A failed open or a missing report
    // aborts the whole run with qFatal, since no test can proceed without the project.
    std::unique_ptr<Project> openedProject()
    {
        auto opened = std::make_unique<Project>();
        opened->setProjectFile(m_dir.filePath(QStringLiteral("Protokoll.rav")));
        QString error;
        if (!opened->open(&error) || !opened->selectReport(str("ReportOK")))
            qFatal("%s", qPrintable(error));
        opened->setConnection(str("Chart"), &m_chart);
        return opened;
    }

    // Characters that XML has to escape, and some it does not.
    static DocumentMetadata metadata()
    {
        // Subject and keywords carry the &, < and > that XML must escape, plus a double quote.
        // roundTrip checks that they survive the stream, and pdfOutput checks their escaped forms.
        DocumentMetadata m;
        m.subject = str("Logdatei <x&y>.blg, Prüfung");
        m.keywords = {str("x&y.blg"), str("sha256:00ff"), str("\"zitiert\"")};
        return m;
    }

    void fill(const QString &errors)
    {
        // Clearing first keeps parameters from an earlier fill from lingering; every parameter the
        // project reads is set again.
        m_project->clearParams();
        m_project->setParam(str("txtProtokoll"), str("Prüfprogramm"));
        m_project->setParam(str("geraetnr"), str("21.04.R80123"));
        m_project->setParam(str("trocknung"), str("Nicht optimal"));
        m_project->setParam(str("Fehler"), errors);
        m_project->setParam(str("seite2"), str("Zweite Seite"));
    }

private slots:
    void initTestCase();
    void init();
    void roundTrip();
    void streamIsRewrittenFromItsStart_data();
    void streamIsRewrittenFromItsStart();
    void damagedStream_data();
    void damagedStream();
    void failingStream();
    void realFontFamily_data();
    void realFontFamily();
    void pdfOutput();
    void pdfFailures_data();
    void pdfFailures();
};

void TestReportDocument::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(writeFile(m_dir.filePath(QStringLiteral("logo.svg")), logoSvg));
    QVERIFY(writeFile(m_dir.filePath(QStringLiteral("Protokoll.rav")), project));
    // The Temp field is declared as Graphic to match the graphic component's Chart.Temp field.
    // Each row the connection returns carries the chart SVG as blob data.
    m_chart.onGetCols = [](CustomConnection &c) {
        c.writeField(str("Temp"), CustomConnection::FieldType::Graphic, 30, QString(), QString());
    };
    m_chart.onGetRow = [](CustomConnection &c) { c.writeBlobData(chartSvg); };
}

void TestReportDocument::init()
{
    // A fresh project for every test, so changes such as the red font colour below do not carry
    // over.
    m_project = openedProject();
    m_project->findComponent(str("ReportOK.Page1.dtTrocknung"))->setFontColor(QColor(255, 0, 0));
    // The error text ends in a newline, yet roundTrip expects only two lines on the page, with no
    // empty third one.
    fill(str("Fehler205: Keine Prozesschemie erkannt (350 µS/cm)\nFehler308: Interner Fehler\n"));
    m_project->setDocumentMetadata(metadata());
}

void TestReportDocument::roundTrip()
{
    QBuffer stream;
    QString error;
    // The same project is executed twice: once into a byte stream that is read back, and once
    // straight into a Document. Every field of both results is then compared.
    QVERIFY2(m_project->execute(&stream, &error), qPrintable(error));
    Document document;
    QVERIFY2(Document::read(&stream, &document, &error), qPrintable(error));

    Document direct;
    QVERIFY(m_project->execute(&direct));
    QCOMPARE(document.title(), str("ReportOK"));
    QCOMPARE(document.metadata(), metadata());
    QCOMPARE(direct.metadata(), metadata());
    QCOMPARE(document.pageCount(), 2);
    // A4 in millimetres.
    QCOMPARE(document.pageSizeMm(), QSizeF(210, 297));
    // Two pictures in this order: the logo from the image component and the chart from the graphic
    // component.
    QCOMPARE(document.pictures().size(), 2);
    for (int i = 0; i < document.pictures().size(); ++i) {
        QCOMPARE(document.pictures().at(i).format, direct.pictures().at(i).format);
        QCOMPARE(document.pictures().at(i).data, direct.pictures().at(i).data);
    }
    QCOMPARE(document.pictures().at(0).data, logoSvg);
    QCOMPARE(document.pictures().at(1).data, chartSvg);
    for (int p = 0; p < document.pageCount(); ++p) {
        const DocumentPage &read = document.page(p);
        const DocumentPage &made = direct.page(p);
        QCOMPARE(read.sizeMm, made.sizeMm);
        QCOMPARE(read.contentMm, made.contentMm);
        QCOMPARE(read.items.size(), made.items.size());
        for (int i = 0; i < read.items.size(); ++i) {
            const DocumentItem &a = read.items.at(i);
            const DocumentItem &b = made.items.at(i);
            QCOMPARE(a.kind, b.kind);
            QCOMPARE(a.rect, b.rect);
            QCOMPARE(a.color, b.color);
            QCOMPARE(a.fill, b.fill);
            QCOMPARE(a.penWidth, b.penWidth);
            QCOMPARE(a.font.family, b.font.family);
            QCOMPARE(a.font.pointSize, b.font.pointSize);
            QCOMPARE(a.font.bold, b.font.bold);
            QCOMPARE(a.font.italic, b.font.italic);
            QCOMPARE(a.align, b.align);
            QCOMPARE(a.clip, b.clip);
            QCOMPARE(a.picture, b.picture);
            QCOMPARE(a.lines.size(), b.lines.size());
            for (int l = 0; l < a.lines.size(); ++l) {
                QCOMPARE(a.lines.at(l).baseline, b.lines.at(l).baseline);
                QCOMPARE(a.lines.at(l).text, b.lines.at(l).text);
            }
        }
    }
    // Page texts follow component order, and the two-line Fehler parameter is split into its
    // lines.
    QCOMPARE(document.pageTexts(0),
             QStringList({str("Prüfprogramm"), str("Geräte Nr."), str("21.04.R80123"), str("Nicht optimal"),
                          str("Fehler205: Keine Prozesschemie erkannt (350 µS/cm)"),
                          str("Fehler308: Interner Fehler")}));
    QCOMPARE(document.pageTexts(1), QStringList{str("Zweite Seite")});
    // Writing what was read gives the same bytes.
    QBuffer again;
    QVERIFY(document.write(&again));
    QCOMPARE(again.data(), stream.data());
}

void TestReportDocument::streamIsRewrittenFromItsStart_data()
{
    QTest::addColumn<bool>("file");
    QTest::newRow("memory") << false;
    QTest::newRow("file") << true;
}

void TestReportDocument::streamIsRewrittenFromItsStart()
{
    QFETCH(bool, file);
    QTemporaryFile temporary;
    QBuffer buffer;
    // The same test runs over an in-memory buffer and a real file, both opened for reading and
    // writing.
    QIODevice *stream = file ? static_cast<QIODevice *>(&temporary) : &buffer;
    QVERIFY(file ? temporary.open() : buffer.open(QIODevice::ReadWrite));

    // Forty repeated error lines make the first report clearly larger than the second, whose
    // Fehler parameter is empty.
    fill(str("Fehler201: Stromausfall\n").repeated(40));
    QVERIFY(m_project->execute(stream));
    const qint64 longSize = stream->size();
    fill(QString());
    QVERIFY(m_project->execute(stream));
    // The smaller size shows that the second execute truncated the stream instead of overwriting
    // only its start. The read below confirms that no old text remains.
    QVERIFY(stream->size() < longSize);

    Document document;
    QString error;
    QVERIFY2(Document::read(stream, &document, &error), qPrintable(error));
    QVERIFY(!document.pageTexts(0).contains(str("Fehler201: Stromausfall")));
    QVERIFY(document.pageTexts(0).contains(str("Prüfprogramm")));
}

void TestReportDocument::damagedStream_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");

    QBuffer stream;
    // _data runs before init, so a project is opened here. Without init no metadata is set, so
    // this stream carries no keywords.
    m_project = openedProject();
    fill(str("Fehler201: Stromausfall\n"));
    QVERIFY(m_project->execute(&stream));
    const QByteArray good = stream.data();
    QByteArray otherVersion = good;
    // Byte 5 is the last of the two version bytes after the four-byte magic. Setting it to 9 makes
    // the read report version 9.
    otherVersion[5] = 9;
    QByteArray hugeCount = good;
    // The picture count follows magic, version and the title "ReportOK".
    const int countOffset = 4 + 2 + 4 + 16;
    // 0x7F in the count's first byte makes the count far larger than the stream could hold.
    hugeCount[countOffset] = char(0x7F);
    // The keyword count comes last before the end mark (no keywords here).
    QByteArray hugeKeywords = good;
    // In this keyword-free stream, eight bytes from the end is where the keyword count starts.
    hugeKeywords[good.size() - 8] = char(0x7F);

    QTest::newRow("empty") << QByteArray() << str("kein Berichtsdokument");
    QTest::newRow("text") << QByteArray("Chargenprotokoll") << str("kein Berichtsdokument");
    QTest::newRow("other version") << otherVersion << str("nicht unterstützte Version 9");
    // Six bytes hold just the magic and the version.
    QTest::newRow("header only") << good.left(6) << str("unvollständig oder beschädigt");
    QTest::newRow("cut in a picture") << good.left(good.size() / 4) << str("unvollständig oder beschädigt");
    QTest::newRow("cut in the pages")
        << good.left(good.size() * 3 / 4) << str("unvollständig oder beschädigt");
    // Even one missing final byte must be refused.
    QTest::newRow("last byte missing") << good.left(good.size() - 1) << str("unvollständig oder beschädigt");
    QTest::newRow("absurd picture count") << hugeCount << str("unvollständig oder beschädigt");
    QTest::newRow("absurd keyword count") << hugeKeywords << str("unvollständig oder beschädigt");
}

void TestReportDocument::damagedStream()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QBuffer stream(&bytes);
    QVERIFY(stream.open(QIODevice::ReadOnly));
    Document document;
    // A title set beforehand must survive, because a failed read must leave the target document as
    // it was, with no pages added.
    document.setTitle(str("vorher"));
    QString error;
    QVERIFY(!Document::read(&stream, &document, &error));
    QVERIFY2(error.contains(expected), qPrintable(error));
    QCOMPARE(document.title(), str("vorher"));
    QCOMPARE(document.pageCount(), 0);
}

void TestReportDocument::failingStream()
{
    // The 100-byte limit lets execute start writing and then fail partway. The error must carry
    // both execute's own message and the device's error string.
    FailDevice device(100);
    QString error;
    QVERIFY(!m_project->execute(&device, &error));
    QVERIFY2(error.contains(str("kann nicht geschrieben werden")), qPrintable(error));
    QVERIFY2(error.contains(str("Datenträger voll")), qPrintable(error));
}

void TestReportDocument::realFontFamily_data()
{
    QTest::addColumn<QByteArray>("family");
    QTest::newRow("default") << QByteArray();
    QTest::newRow("installed") << QByteArray("DejaVu Sans");
    QTest::newRow("not installed") << QByteArray("Kein Solcher Zeichensatz");
}

void TestReportDocument::realFontFamily()
{
    QFETCH(QByteArray, family);
    QVERIFY2(!QFontDatabase::families().isEmpty(), "no fonts installed: text would print as empty boxes");
    // familyKey is spliced into both font objects. With an empty family the fonts get only a size,
    // so the engine chooses the family.
    const QByteArray familyKey = family.isEmpty() ? QByteArray() : ", \"family\": \"" + family + "\"";
    const QByteArray json = R"({"format": "corvanta-report", "version": 1, "reports": [{"name": "R",
        "pages": [{"name": "P", "margins": 0, "components": [
          {"type": "text", "rect": [0, 0, 200, 20], "text": "iiiiiiii", "font": {"size": 24)" +
                            familyKey + R"(}},
          {"type": "text", "rect": [0, 30, 200, 20], "text": "WWWWWWWW", "font": {"size": 24)" +
                            familyKey + "}}]}]}]}";
    const QString path = m_dir.filePath(QStringLiteral("fonts.rav"));
    QVERIFY(writeFile(path, json));
    Project fonts;
    fonts.setProjectFile(path);
    QString error;
    QVERIFY2(fonts.open(&error), qPrintable(error));
    QVERIFY(fonts.selectReport(str("R")));
    Document document;
    QVERIFY(fonts.execute(&document, &error));

    // Each item's stored family must be known to the font database and must be the family Qt
    // actually resolves for it. This matters above all for the row whose requested family is not
    // installed.
    for (const DocumentItem &item : document.page(0).items) {
        QVERIFY2(QFontDatabase::hasFamily(item.font.family), qPrintable(item.font.family));
        QCOMPARE(QFontInfo(makeFont(item.font)).family(), item.font.family);
    }
    // Real glyphs differ in width; the empty boxes drawn without a font do not.
    QImage image(800, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // The page is scaled to 800 pixels wide and about 1131 high. The 200-pixel image keeps
        // only the top 52 mm or so, which holds both text rows.
        document.renderPage(0, &painter, QRectF(0, 0, 800, 800 * 297 / 210.0));
    }
    // Returns the width from the leftmost to the rightmost dark pixel in rows top to bottom, or 0
    // if the band has no ink.
    auto inkWidth = [&image](int top, int bottom) {
        int left = image.width(), right = -1;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qGray(image.pixel(x, y)) < 128) {
                    left = qMin(left, x);
                    right = qMax(right, x);
                }
            }
        }
        return right < 0 ? 0 : right - left + 1;
    };
    // At about 3.81 pixels per mm, the eight i's fall in rows 0 to 75 and the eight W's in rows
    // 114 to 189. These match the rects at 0 and 30 mm, since the margins are zero.
    const double pixelsPerMm = 800 / 210.0;
    const int narrow = inkWidth(0, int(20 * pixelsPerMm));
    const int wide = inkWidth(int(30 * pixelsPerMm), int(50 * pixelsPerMm));
    // The W's must be more than twice as wide as the i's, which empty boxes of equal width could
    // not achieve.
    QVERIFY2(narrow > 0 && wide > 2 * narrow, qPrintable(QStringLiteral("%1 %2").arg(narrow).arg(wide)));
}

void TestReportDocument::pdfOutput()
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    const QString pdffonts = QStandardPaths::findExecutable(QStringLiteral("pdffonts"));
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdftotext.isEmpty() || pdffonts.isEmpty() || pdfinfo.isEmpty())
        QSKIP("poppler-utils (pdftotext, pdffonts, pdfinfo) are not installed");

    Document document;
    QVERIFY(m_project->execute(&document));
    const QString path = m_dir.filePath(QStringLiteral("Bericht.pdf"));
    // The old content must be replaced, and the check below also finds no leftover file next to
    // the PDF.
    QVERIFY(writeFile(path, "old content"));
    QString error;
    QVERIFY2(writePdf(document, path, &error), qPrintable(error));
    QVERIFY(fileContent(path).startsWith("%PDF-"));
    // No temporary file is left beside it.
    QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("Bericht*")}, QDir::Files),
             QStringList{str("Bericht.pdf")});

    // Returns an empty string on a start failure, a timeout after 30 seconds or a nonzero exit, so
    // the checks that follow fail instead of hanging.
    auto run = [](const QString &program, const QStringList &arguments) {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(30000) || process.exitCode() != 0)
            return QString();
        return QString::fromUtf8(process.readAllStandardOutput());
    };
    const QString text = run(pdftotext, {path, QStringLiteral("-")});
    for (const char *expected :
         {"Prüfprogramm", "Geräte Nr.", "21.04.R80123", "Nicht optimal",
          "Fehler205: Keine Prozesschemie erkannt (350 µS/cm)", "Fehler308: Interner Fehler", "Zweite Seite"})
        QVERIFY2(text.contains(str(expected)), expected);

    // mid(2) drops the header and separator lines of pdffonts.
    const QStringList fontLines = run(pdffonts, {path}).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    QVERIFY(!fontLines.isEmpty());
    for (const QString &line : fontLines) {
        // Columns: name, type, encoding, emb, sub, uni, object, id.
        const QStringList columns = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The emb column is counted from the end because the name and type columns can contain
        // spaces. Every font must be embedded.
        QVERIFY2(columns.size() >= 7 && columns.at(columns.size() - 5) == QLatin1String("yes"),
                 qPrintable(line));
        QVERIFY2(line.contains(QLatin1String("DejaVu")), qPrintable(line));
    }

    const QString info = run(pdfinfo, {QStringLiteral("-meta"), path});
    // pdfaid:part in the XMP metadata identifies the file as PDF/A.
    QVERIFY2(info.contains(QLatin1String("pdfaid:part")), qPrintable(info));
    // The metadata in the XMP packet, escaped; the title stays.
    for (const char *expected :
         {">ReportOK<", ">Logdatei &lt;x&amp;y&gt;.blg, Prüfung<", "<rdf:li>x&amp;y.blg</rdf:li>",
          "<rdf:li>sha256:00ff</rdf:li>", "x&amp;y.blg; sha256:00ff; &quot;zitiert&quot;"})
        QVERIFY2(info.contains(str(expected)), qPrintable(info));
    // The whole XMP output must parse as well-formed XML, so no character went unescaped.
    QXmlStreamReader xml(info.trimmed());
    while (!xml.atEnd())
        xml.readNext();
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    const QString pages = run(pdfinfo, {path});
    // The document info must show the report title, the two pages and A4 paper.
    QVERIFY2(pages.contains(QRegularExpression(QStringLiteral("Title:\\s+ReportOK\\n"))), qPrintable(pages));
    QVERIFY2(pages.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))), qPrintable(pages));
    QVERIFY2(pages.contains(QLatin1String("(A4)")), qPrintable(pages));
}

void TestReportDocument::pdfFailures_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<QString>("expected");
    // An empty expected text matches any error, so for these rows only the quoted path is checked.
    QTest::newRow("missing folder") << str("fehlt/Bericht.pdf") << false << QString();
    QTest::newRow("target is a folder") << str("ordner") << false << QString();
    QTest::newRow("document without pages") << str("Bericht.pdf") << true << str("keine Seiten");
}

void TestReportDocument::pdfFailures()
{
    QFETCH(QString, target);
    QFETCH(bool, empty);
    QFETCH(QString, expected);
    // The folder is created for every row (mkpath also succeeds if it already exists), which gives
    // the target-is-a-folder row its folder.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("ordner")));
    const QString path = m_dir.filePath(target);
    // Old content is written only where a file can exist, which here is the document-without-pages
    // row. It must survive the failed write.
    if (!QFileInfo(path).isDir() && QFileInfo(path).dir().exists())
        QVERIFY(writeFile(path, "old content"));
    Document document;
    if (!empty)
        QVERIFY(m_project->execute(&document));
    QString error;
    QVERIFY(!writePdf(document, path, &error));
    // The error must name the target path in quotes, with native separators.
    QVERIFY2(error.contains(QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(path))), qPrintable(error));
    QVERIFY2(error.contains(expected), qPrintable(error));
    if (QFileInfo(path).isFile())
        QCOMPARE(fileContent(path), QByteArray("old content"));
}

QTEST_MAIN(TestReportDocument)
#include "tst_reportdocument.moc"
