/*
 * Checks how report pages are laid out. Each layout test builds a one-page project around a list
 * of component objects and writes it into a temporary directory. It then opens and executes the
 * project through Project into a Document, and compares item rectangles, text lines and stored
 * pictures. Some tests also render page 0 at 8 pixels per mm and measure the dark or red pixels.
 * run() writes the same project file on every call, so each test sees only its own components.
 * Text wrapping is checked directly through layoutText, without a project.
 */
#include "testfiles.h"
#include "reportconnection.h"
#include "reportdocument.h"
#include "reportlayout.h"
#include "reportproject.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using namespace ReportEngine;

namespace {

// Content area starts 10 mm from the left and 20 mm from the top.
QByteArray projectJson(const QByteArray &components)
{
    // The caller's bytes are pasted between the brackets, so they must be one or more
    // comma-separated JSON objects without enclosing brackets. The connection "Conn" is declared
    // so that run() can attach a CustomConnection under that name.
    return R"({"format": "corvanta-report", "version": 1, "connections": ["Conn"],
               "reports": [{"name": "R", "pages": [{"name": "P", "margins": [10, 20, 10, 20],
               "components": [)" +
           components + "]}]}]}";
}

// The SVG has only a viewBox of width by height, with no width or height attributes, and a red
// rectangle covers all of it. Its aspect ratio is therefore width:height and every covered pixel
// is red.
QByteArray svgPicture(int width, int height)
{
    return QStringLiteral(
               "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 %1 %2\">"
               "<rect width=\"%1\" height=\"%2\" fill=\"#ff0000\"/></svg>")
        .arg(width)
        .arg(height)
        .toUtf8();
}

// An opaque red PNG of the given pixel size, encoded in memory through a QBuffer, so no file is
// written.
QByteArray pngPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(QColor(255, 0, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Scale of every rendered test page: one pixel is 0.125 mm, so an A4 width of 210 mm becomes 1680
// pixels.
const double pixelsPerMm = 8;

// The image is filled white before drawing, so anything the page leaves undrawn reads as qRgb(255,
// 255, 255), which the white-pixel checks rely on.
QImage renderedPage(const Document &document)
{
    const QSizeF size = document.pageSizeMm(0) * pixelsPerMm;
    QImage image(size.toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    document.renderPage(0, &painter, QRectF(QPointF(), size));
    return image;
}

// The rectangle (in mm) covered by pixels darker than white inside `area` (mm).
QRectF inkMm(const QImage &image, const QRectF &area)
{
    // The mm area is scaled to pixels and clipped to the image, so the loops never read outside
    // it. For example, area (30, 20, 120, 50) becomes pixels (240, 160, 960, 400).
    const QRect pixels =
        QRectF(area.topLeft() * pixelsPerMm, area.size() * pixelsPerMm).toRect() & image.rect();
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            // A grey level under 160 counts as ink, so pale antialiased edge pixels do not widen
            // the result.
            if (qGray(image.pixel(x, y)) < 160) {
                left = qMin(left, x);
                right = qMax(right, x);
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
        }
    }
    // No dark pixel was found: the null rectangle makes the caller's isEmpty() check fail.
    if (right < 0)
        return QRectF();
    // One is added to right and bottom so the last pixel counts whole. Ink in pixel columns
    // 320..327 gives 40.0 to 41.0 mm.
    return QRectF(QPointF(left, top) / pixelsPerMm, QPointF(right + 1, bottom + 1) / pixelsPerMm);
}

bool isRed(QRgb pixel)
{
    // Loose thresholds accept slightly blended or colour-converted red instead of demanding
    // exactly 255, 0, 0.
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

} // namespace

class TestReportLayout : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object. run() writes layout.rav here, and imageBesideProject puts
    // a picture next to it so that the project can refer to it by a relative path.
    QTemporaryDir m_dir;
    Document run(const QByteArray &components, const QMap<QString, QString> &params = {},
                 CustomConnection *connection = nullptr);

private slots:
    void wrapText_data();
    void wrapText();
    void growth_data();
    void growth();
    void alignment_data();
    void alignment();
    void graphicFromConnection_data();
    void graphicFromConnection();
    void textFromConnection();
    void imageBesideProject();
    void marginsAndBoxes();
};

// Failing to write or open the project stops the whole test program with qFatal. A failing execute
// only warns and returns whatever the document holds, so the calling test then fails on its own
// comparisons. Parameters and the connection are set after selectReport and before execute.
Document TestReportLayout::run(const QByteArray &components, const QMap<QString, QString> &params,
                               CustomConnection *connection)
{
    const QString path = m_dir.filePath(QStringLiteral("layout.rav"));
    if (!writeFile(path, projectJson(components)))
        qFatal("cannot write the project");
    Project project;
    project.setProjectFile(path);
    QString error;
    if (!project.open(&error))
        qFatal("%s", qPrintable(error));
    project.selectReport(str("R"));
    for (auto it = params.begin(); it != params.end(); ++it)
        project.setParam(it.key(), it.value());
    if (connection)
        project.setConnection(str("Conn"), connection);
    Document document;
    if (!project.execute(&document, &error))
        qWarning("execute: %s", qPrintable(error));
    return document;
}

void TestReportLayout::wrapText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<int>("lines");      // -1: more than one
    QTest::addColumn<QString>("joined"); // the lines joined by blanks, as the text reads
    const QString sentence =
        str("Fehler205: Keine Prozesschemie erkannt (350 µS/cm) und die Türe wurde geöffnet");
    const QString word = QString(60, QLatin1Char('W'));
    QTest::newRow("fits") << str("Optimal") << 40.0 << true << 1 << str("Optimal");
    QTest::newRow("sentence wraps at words") << sentence << 40.0 << true << -1 << sentence;
    // An empty joined value means the lines concatenated without separators must give back the
    // word, because a break inside a word adds no blank.
    QTest::newRow("long word breaks anywhere") << word << 30.0 << true << -1 << QString();
    QTest::newRow("trailing line feed adds no line")
        << str("Fehler301: x\nFehler201: y\n") << 150.0 << true << 2 << str("Fehler301: x Fehler201: y");
    // The empty middle line yields the double blank in "a  b": "a", "" and "b" joined by spaces.
    QTest::newRow("empty paragraph is kept") << str("a\n\nb") << 150.0 << true << 3 << str("a  b");
    QTest::newRow("carriage returns vanish") << str("a\r\nb") << 150.0 << true << 2 << str("a b");
    QTest::newRow("no wrap keeps the line") << sentence << 40.0 << false << 1 << sentence;
    QTest::newRow("empty text") << QString() << 40.0 << true << 0 << QString();
}

void TestReportLayout::wrapText()
{
    QFETCH(QString, text);
    QFETCH(double, width);
    QFETCH(bool, wrap);
    QFETCH(int, lines);
    QFETCH(QString, joined);
    DocumentFont font;
    font.family = str("DejaVu Sans");
    font.pointSize = 10;
    // The width is in mm. The font is built by hand, so no project is involved.
    const TextBlock block = layoutText(text, font, width, wrap);
    if (lines < 0)
        QVERIFY2(block.lines.size() > 1, qPrintable(QString::number(block.lines.size())));
    else
        QCOMPARE(block.lines.size(), lines);
    QStringList texts;
    for (int i = 0; i < block.lines.size(); ++i) {
        texts << block.lines.at(i).text;
        QVERIFY(!block.lines.at(i).text.contains(QLatin1Char('\r')));
        // Width limits hold only when wrapping. The 0.01 mm slack absorbs floating-point rounding.
        if (wrap)
            QVERIFY2(block.widths.at(i) <= width + 0.01, qPrintable(block.lines.at(i).text));
        QCOMPARE(block.lines.at(i).baseline, block.ascent + i * block.lineSpacing);
    }
    if (!joined.isEmpty())
        QCOMPARE(texts.join(QLatin1Char(' ')), joined);
    else if (!text.isEmpty())
        QCOMPARE(texts.join(QString()), text);
    // Without wrapping, the 40 mm row's sentence stays on one line that is wider than the box.
    if (!wrap && !text.isEmpty())
        QVERIFY(block.widths.first() > width);
    // A 10 pt line needs a little more than 10 pt (3.53 mm).
    QVERIFY2(block.lineSpacing > 3.6 && block.lineSpacing < 5,
             qPrintable(QString::number(block.lineSpacing)));
    // Block height counts the pitch between lines plus one full line height. Three lines give 2 *
    // lineSpacing + lineHeight, and no lines give 0.
    QCOMPARE(block.height(),
             lines == 0 ? 0.0 : (block.lines.size() - 1) * block.lineSpacing + block.lineHeight);
}

void TestReportLayout::growth_data()
{
    // Number of repeated error lines, whether the text box may grow, and an optional growth limit.
    QTest::addColumn<int>("errorLines");
    QTest::addColumn<bool>("grow");
    QTest::addColumn<double>("maxHeight"); // 0: none
    QTest::newRow("one line, no growth") << 1 << true << 0.0;
    QTest::newRow("six lines grow") << 6 << true << 0.0;
    QTest::newRow("growth limited") << 6 << true << 12.0;
    QTest::newRow("fixed box cuts whole lines") << 6 << false << 0.0;
}

void TestReportLayout::growth()
{
    QFETCH(int, errorLines);
    QFETCH(bool, grow);
    QFETCH(double, maxHeight);
    // The growing text box spans y 50..55. The components below are placed around its bottom edge
    // at 55: one fully below, one starting exactly at 55, one above, one beside it ending at 55, a
    // frame and a vertical line spanning it, and a horizontal line below it.
    QByteArray grower = R"({"type": "dataText", "name": "err", "rect": [0, 50, 60, 5], "param": "Fehler")";
    if (grow)
        grower += R"(, "grow": true)";
    if (maxHeight > 0)
        grower += ", \"maxHeight\": " + QByteArray::number(maxHeight);
    grower += "}";
    const Document document = run(grower + R"(,
        {"type": "text", "rect": [0, 60, 60, 5], "text": "below"},
        {"type": "text", "rect": [70, 55, 60, 5], "text": "touching"},
        {"type": "text", "rect": [0, 40, 60, 5], "text": "above"},
        {"type": "text", "rect": [70, 50, 60, 5], "text": "beside"},
        {"type": "box", "rect": [0, 45, 180, 12]},
        {"type": "line", "line": [65, 45, 65, 57]},
        {"type": "line", "line": [0, 58, 180, 58]})",
                                  {{str("Fehler"), str("Fehler301: Überflutung\n").repeated(errorLines)}});
    // Page items appear in the order of the components, so index 0 is the growing box and 1..7
    // follow the list above.
    QCOMPARE(document.pageCount(), 1);
    const QVector<DocumentItem> &items = document.page(0).items;
    QCOMPARE(items.size(), 8);

    DocumentFont font = items.at(0).font;
    // The same text is laid out with the item's own font to predict the height. Each line ends in
    // a line feed, which adds no extra line.
    const TextBlock block = layoutText(str("Fehler301: Überflutung\n").repeated(errorLines), font, 60, true);
    QCOMPARE(block.lines.size(), errorLines);
    double height = 5;
    // Expected height is at least the designed 5 mm and at most maxHeight. With six lines at a
    // spacing above 3.6 mm, the block is over 18 mm, so the 12.0 row grows to 12 and growth is 7.
    if (grow)
        height = qMax(5.0, maxHeight > 0 ? qMin(block.height(), maxHeight) : block.height());
    const double growth = height - 5;
    // Component coordinates are relative to the content area, whose top left is set by the margins
    // 10 and 20.
    const QPointF origin(10, 20);

    QCOMPARE(items.at(0).rect, QRectF(0, 50, 60, height).translated(origin));
    // When the text is cut, one line plus as many pitches as fit in the rest are kept. With a line
    // height and spacing of 4 mm in a 12 mm box, that is 1 + int(8 / 4) = 3 lines.
    const int fitting =
        block.height() <= height ? errorLines : 1 + int((height - block.lineHeight) / block.lineSpacing);
    QCOMPARE(items.at(0).lines.size(), fitting);
    for (const DocumentLine &line : items.at(0).lines)
        QVERIFY(line.baseline < items.at(0).rect.bottom());
    QCOMPARE(items.at(1).rect, QRectF(0, 60 + growth, 60, 5).translated(origin)); // below: pushed
    QCOMPARE(items.at(2).rect,
             QRectF(70, 55 + growth, 60, 5).translated(origin));         // starts at the edge: pushed
    QCOMPARE(items.at(3).rect, QRectF(0, 40, 60, 5).translated(origin)); // above: stays
    QCOMPARE(items.at(4).rect,
             QRectF(70, 50, 60, 5 + growth).translated(origin)); // reaches the edge: stretched
    // Stretching the box beside does not move its text: its first baseline stays 10 mm below that
    // of the box above, just as their tops are 10 mm apart.
    QCOMPARE(items.at(4).lines.first().baseline, items.at(3).lines.first().baseline + 10);
    QCOMPARE(items.at(5).rect, QRectF(0, 45, 180, 12 + growth).translated(origin)); // frame: stretched
    // The vertical line is lengthened at its lower end only, while the horizontal line below the
    // box is moved down as a whole.
    QCOMPARE(items.at(6).rect, QRectF(QPointF(65, 45), QPointF(65, 57 + growth)).translated(origin));
    QCOMPARE(items.at(7).rect, QRectF(QPointF(0, 58 + growth), QPointF(180, 58 + growth)).translated(origin));
}

void TestReportLayout::alignment_data()
{
    // Horizontal and vertical alignment keywords passed into the component's JSON unchanged.
    QTest::addColumn<QByteArray>("align");
    QTest::addColumn<QByteArray>("valign");
    QTest::newRow("left top") << QByteArray("left") << QByteArray("top");
    QTest::newRow("center middle") << QByteArray("center") << QByteArray("middle");
    QTest::newRow("right bottom") << QByteArray("right") << QByteArray("bottom");
}

void TestReportLayout::alignment()
{
    QFETCH(QByteArray, align);
    QFETCH(QByteArray, valign);
    // The box spans [40, 140] x [30, 60] mm on the page.
    const Document document =
        run(R"({"type": "text", "rect": [30, 10, 100, 30], "text": "HHHH", "font": {"size": 20},
                                      "align": ")" +
            align + R"(", "valign": ")" + valign + "\"}");
    // The searched area (30, 20, 120, 50) encloses the box [40, 140] x [30, 60] with a 10 mm
    // border, so misplaced ink is still found.
    const QRectF ink = inkMm(renderedPage(document), QRectF(30, 20, 120, 50));
    QVERIFY(!ink.isEmpty());
    // Side bearings of "H" are well below a millimetre at 20 pt.
    const double tolerance = 1.0;
    if (align == "left")
        QVERIFY2(qAbs(ink.left() - 40) < tolerance, qPrintable(QString::number(ink.left())));
    else if (align == "right")
        QVERIFY2(qAbs(ink.right() - 140) < tolerance, qPrintable(QString::number(ink.right())));
    else
        QVERIFY2(qAbs(ink.center().x() - 90) < tolerance, qPrintable(QString::number(ink.center().x())));
    // Capital letters of DejaVu Sans are 0.73 em high: 5.1 mm at 20 pt, at any drawing scale.
    QVERIFY2(qAbs(ink.height() - 5.14) < 0.3, qPrintable(QString::number(ink.height())));
    // Vertically the line box includes ascent and descent, so compare loosely.
    if (valign == "top")
        QVERIFY2(ink.top() > 30 && ink.top() < 33, qPrintable(QString::number(ink.top())));
    else if (valign == "bottom")
        QVERIFY2(ink.bottom() < 60 && ink.bottom() > 56, qPrintable(QString::number(ink.bottom())));
    else
        QVERIFY2(qAbs(ink.center().y() - 45) < 1.5, qPrintable(QString::number(ink.center().y())));
}

void TestReportLayout::graphicFromConnection_data()
{
    // Bytes the connection returns for the graphic field, whether it writes them at all, the
    // expected picture rectangle, and the expected format.
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("writeValue");
    QTest::addColumn<QRectF>("expected"); // page mm; empty: no picture
    QTest::addColumn<int>("format");
    // The component spans [10, 110] x [20, 120] mm on the page.
    QTest::newRow("wide SVG") << svgPicture(200, 100) << true << QRectF(10, 45, 100, 50)
                              << int(DocumentPicture::Format::Svg);
    QTest::newRow("SVG after a byte order mark")
        << QByteArray("\xEF\xBB\xBF") + svgPicture(100, 100) << true << QRectF(10, 20, 100, 100)
        << int(DocumentPicture::Format::Svg);
    // With no viewBox, the width and height attributes give 40:80. That fits as 50 x 100 centred
    // horizontally at x = 10 + 25 = 35, the same as the tall PNG.
    QTest::newRow("SVG without declaration")
        << QByteArray("\n  <svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"80\">"
                      "<rect width=\"40\" height=\"80\" fill=\"#ff0000\"/></svg>")
        << true << QRectF(35, 20, 50, 100) << int(DocumentPicture::Format::Svg);
    QTest::newRow("tall PNG") << pngPicture(50, 100) << true << QRectF(35, 20, 50, 100)
                              << int(DocumentPicture::Format::Png);
    QTest::newRow("not a picture") << QByteArray("GIF89a....") << true << QRectF() << -1;
    QTest::newRow("broken SVG") << QByteArray("<svg><rect") << true << QRectF() << -1;
    QTest::newRow("no value written") << QByteArray() << false << QRectF() << -1;
}

void TestReportLayout::graphicFromConnection()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, writeValue);
    QFETCH(QRectF, expected);
    QFETCH(int, format);

    CustomConnection connection;
    int colsCalls = 0;
    int rowCalls = 0;
    // Declares one graphic column "Temp". The counter shows how often the columns are asked for.
    connection.onGetCols = [&colsCalls](CustomConnection &c) {
        ++colsCalls;
        c.writeField(str("Temp"), CustomConnection::FieldType::Graphic, 30, QString(), QString());
    };
    // Writes the blob only when the row says so, leaving the field without data for the "no value
    // written" row.
    connection.onGetRow = [&](CustomConnection &c) {
        ++rowCalls;
        if (writeValue)
            c.writeBlobData(data);
    };
    const QByteArray components = R"({"type": "graphic", "rect": [0, 0, 100, 100], "field": "Conn.Temp"},
                                     {"type": "graphic", "rect": [0, 150, 100, 100], "field": "Conn.Temp"})";
    // Two runs with the same connection show that each run asks for columns and a row exactly
    // once. They also show that the field list does not grow from one run to the next.
    for (int pass = 1; pass <= 2; ++pass) {
        const Document document = run(components, {}, &connection);
        // One question for columns and one row per run, however many components show the column.
        QCOMPARE(colsCalls, pass);
        QCOMPARE(rowCalls, pass);
        QCOMPARE(connection.fields().size(), 1);
        const QVector<DocumentItem> &items = document.page(0).items;
        // Undecodable or missing data yields neither an item nor a stored picture for either
        // component.
        if (expected.isEmpty()) {
            QVERIFY(items.isEmpty());
            QVERIFY(document.pictures().isEmpty());
            continue;
        }
        QCOMPARE(items.size(), 2);
        QCOMPARE(items.at(0).kind, DocumentItem::Kind::Picture);
        QCOMPARE(items.at(0).rect, expected);
        // The same picture is stored once.
        QCOMPARE(document.pictures().size(), 1);
        // Both components refer to the same stored picture rather than to two copies.
        QCOMPARE(items.at(1).picture, items.at(0).picture);
        QCOMPARE(int(document.pictures().at(0).format), format);

        const QImage image = renderedPage(document);
        // The expected rectangle is in page mm, so scaling by pixelsPerMm finds its centre in the
        // rendered image.
        const QPointF inside = expected.center() * pixelsPerMm;
        QVERIFY(isRed(image.pixel(inside.toPoint())));
        // Outside the aspect-kept rectangle but inside the component the paper stays white.
        const QPointF outside = (expected.width() < 100 ? QPointF(12, 70) : QPointF(60, 22)) * pixelsPerMm;
        if (expected.size() != QSizeF(100, 100))
            QCOMPARE(image.pixel(outside.toPoint()), qRgb(255, 255, 255));
    }
}

void TestReportLayout::textFromConnection()
{
    CustomConnection connection;
    // Two columns: a graphic and a string with its own description.
    connection.onGetCols = [](CustomConnection &c) {
        c.writeField(str("Temp"), CustomConnection::FieldType::Graphic, 30, QString(), QString());
        c.writeField(str("Titel"), CustomConnection::FieldType::String, 40, str("Titel"), str("Überschrift"));
    };
    // Row values are written in column order: a null for Temp, then the text for Titel.
    connection.onGetRow = [](CustomConnection &c) {
        c.writeNullData();
        c.writeStrData(str("Prüfprogramm µS/cm"));
    };
    const Document document =
        run(R"({"type": "dataText", "rect": [0, 0, 100, 10], "field": "Conn.Titel"})", {}, &connection);
    // Only the string column is shown, so the page holds exactly that one text.
    QCOMPARE(document.pageTexts(0), QStringList{str("Prüfprogramm µS/cm")});
    QCOMPARE(connection.fields().at(1).description, str("Überschrift"));
}

void TestReportLayout::imageBesideProject()
{
    // The picture is placed in a subdirectory of the project's directory and referenced relative
    // to it.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("bilder")));
    const QByteArray logo = svgPicture(300, 100);
    QVERIFY(writeFile(m_dir.filePath(QStringLiteral("bilder/logo.svg")), logo));
    const Document document =
        run(R"({"type": "image", "rect": [100, 0, 60, 30], "file": "bilder/logo.svg"})");
    QCOMPARE(document.page(0).items.size(), 1);
    // 300:100 fitted into 60 x 30 gives 60 x 20. Page position 100 + 10 and 0 + 20, centred
    // vertically, gives y = 20 + (30 - 20) / 2 = 25.
    QCOMPARE(document.page(0).items.at(0).rect, QRectF(110, 25, 60, 20));
    // The stored picture holds the file's bytes unchanged.
    QCOMPARE(document.pictures().at(0).data, logo);
}

void TestReportLayout::marginsAndBoxes()
{
    // The red box reaches 5 mm into the left and top margins. The blue box is unfilled with a 1 mm
    // border.
    const Document document =
        run(R"({"type": "box", "rect": [-5, -5, 20, 20], "fill": "#ff0000", "lineWidth": 0},
                                      {"type": "box", "rect": [50, 50, 40, 20], "color": "#0000ff", "lineWidth": 1})");
    const DocumentPage &page = document.page(0);
    QCOMPARE(page.sizeMm, QSizeF(210, 297));
    // A4 minus the margins 10, 20, 10, 20 gives 190 x 257 mm starting at (10, 20).
    QCOMPARE(page.contentMm, QRectF(10, 20, 190, 257));
    QCOMPARE(page.items.at(0).fill, QColor(255, 0, 0));
    QCOMPARE(page.items.at(1).penWidth, 1.0);
    const QImage image = renderedPage(document);
    // The part of the filled box in the margin is cut off.
    QCOMPARE(image.pixel(QPoint(8, 18) * int(pixelsPerMm)), qRgb(255, 255, 255));
    QVERIFY(isRed(image.pixel(QPoint(12, 22) * int(pixelsPerMm))));
    // The border is drawn, the inside of the unfilled box is not.
    const QRgb border = image.pixel(QPointF(60 * pixelsPerMm, 70 * pixelsPerMm).toPoint());
    QVERIFY(qBlue(border) > 200 && qRed(border) < 60);
    QCOMPARE(image.pixel(QPoint(80, 80) * int(pixelsPerMm)), qRgb(255, 255, 255));
}

QTEST_MAIN(TestReportLayout)
#include "tst_reportlayout.moc"
