/*
 * Checks the preview widget and the printer against report documents produced once in
 * initTestCase. Two reports are executed into byte streams kept in m_single and m_double. Each
 * test reads them through a QBuffer into ReportPreview::render or ReportPrinter::render. The
 * checks cover pixels of a grabbed preview, keeping the old document when a render fails,
 * clearing, fitting and clamping the zoom, printer selection, PDF output read back with the
 * poppler tools, and cancelling the printer setup dialog.
 */
#include "testfiles.h"
#include "reportpreview.h"
#include "reportprinter.h"
#include "reportproject.h"

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>

using namespace ReportEngine;

namespace {

// "Single" has one page with a 28 pt title from the parameter and a black box. "Double" shows the
// title on page 1 and a fixed text on page 2.
const QByteArray project = R"({"format": "corvanta-report", "version": 1, "reports": [
    {"name": "Single", "pages": [{"name": "Page1", "components": [
        {"type": "dataText", "rect": [0, 0, 180, 20], "param": "titel", "font": {"size": 28}},
        {"type": "box", "rect": [0, 30, 180, 100], "fill": "#000000"}]}]},
    {"name": "Double", "pages": [
        {"name": "Page1", "components": [{"type": "dataText", "rect": [0, 0, 180, 20], "param": "titel"}]},
        {"name": "Page2", "components": [{"type": "text", "rect": [0, 0, 180, 20], "text": "Seite zwei"}]}]}]})";

// Share of the pixels in `rect` that are not the preview's background.
double paperShare(const QImage &image, const QRect &rect, QRgb background)
{
    // Counts the pixels that differ from the given background colour. An empty area gives 0
    // instead of dividing by zero.
    int paper = 0;
    const QRect area = rect & image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != background)
                ++paper;
        }
    }
    return area.isEmpty() ? 0 : double(paper) / (area.width() * area.height());
}

} // namespace

class TestReportPreview : public QObject
{
    Q_OBJECT

private:
    // The directory holds the project file and the PDFs printed by the tests.
    QTemporaryDir m_dir;
    // Raw document bytes shared by every test. Each test wraps them in its own QBuffer.
    QByteArray m_single;
    QByteArray m_double;

private slots:
    void initTestCase();
    void renderShowsPages();
    void failedRenderKeepsPreview();
    void clear();
    void wholePageZoom_data();
    void wholePageZoom();
    void zoomLimits_data();
    void zoomLimits();
    void selectMissingPrinter_data();
    void selectMissingPrinter();
    void printIntoFile();
    void printWithoutDocument();
    void printerSetupCancelled();
};

// The title parameter is set once, before both reports are executed, so both first pages show it.
void TestReportPreview::initTestCase()
{
    const QString path = m_dir.filePath(QStringLiteral("Protokoll.rav"));
    QVERIFY(writeFile(path, project));
    Project report;
    report.setProjectFile(path);
    QString error;
    QVERIFY2(report.open(&error), qPrintable(error));
    report.setParam(str("titel"), str("Chargenprotokoll"));
    for (const char *name : {"Single", "Double"}) {
        QVERIFY(report.selectReport(str(name)));
        QBuffer stream;
        QVERIFY2(report.execute(&stream, &error), qPrintable(error));
        (qstrcmp(name, "Single") == 0 ? m_single : m_double) = stream.data();
    }
}

void TestReportPreview::renderShowsPages()
{
    ReportPreview preview;
    preview.resize(400, 600);
    QBuffer stream(&m_single);
    QString error;
    QVERIFY2(preview.render(&stream, &error), qPrintable(error));
    QCOMPARE(preview.pageCount(), 1);
    QCOMPARE(preview.document().pageTexts(0), QStringList{str("Chargenprotokoll")});
    // The zoom is set after rendering, and the image is grabbed from the page widget, not from the
    // scroll area.
    preview.setZoomFactor(50);
    const QImage image = preview.widget()->grab().toImage();
    // At 50 % an A4 page is about 105 mm wide on the screen.
    const double pixelsPerMm = 0.5 * preview.widget()->logicalDpiX() / 25.4;
    // The factor 1.04 is the page plus a 2 % margin on each side. The grab's size is divided by
    // devicePixelRatio to get logical pixels.
    QVERIFY(qAbs(image.width() / image.devicePixelRatio() - 210 * 1.04 * pixelsPerMm) < 3);
    // The black box 30 mm below the content's top shows in the page's middle.
    const QPoint boxCentre =
        QPointF((0.02 * 210 + 20 + 90) * pixelsPerMm, (0.02 * 210 + 20 + 80) * pixelsPerMm).toPoint() *
        image.devicePixelRatio();
    QCOMPARE(image.pixel(boxCentre), qRgb(0, 0, 0));
    const QPoint paper = QPointF((0.02 * 210 + 5) * pixelsPerMm, (0.02 * 210 + 280) * pixelsPerMm).toPoint() *
                         image.devicePixelRatio();
    QCOMPARE(image.pixel(paper), qRgb(255, 255, 255));
}

void TestReportPreview::failedRenderKeepsPreview()
{
    ReportPreview preview;
    QBuffer good(&m_double);
    QVERIFY(preview.render(&good));
    QByteArray garbage("not a report document");
    QBuffer bad(&garbage);
    QString error;
    // The garbage render must fail with a message, yet the two-page document from before stays
    // shown.
    QVERIFY(!preview.render(&bad, &error));
    QVERIFY2(error.contains(str("kein Berichtsdokument")), qPrintable(error));
    QCOMPARE(preview.pageCount(), 2);
    QCOMPARE(preview.document().pageTexts(1), QStringList{str("Seite zwei")});
}

void TestReportPreview::clear()
{
    ReportPreview preview;
    preview.resize(400, 600);
    QBuffer stream(&m_single);
    QVERIFY(preview.render(&stream));
    const double zoom = preview.zoomFactor();
    // Clearing removes the pages and shrinks the widget but keeps the zoom factor.
    preview.clear();
    QCOMPARE(preview.pageCount(), 0);
    QVERIFY(preview.widget()->size().isEmpty());
    QCOMPARE(preview.zoomFactor(), zoom);
    const QImage image = preview.viewport()->grab().toImage();
    // Pixel (1, 1) is taken as the background. No other pixel may differ from it once nothing is
    // shown.
    QCOMPARE(paperShare(image, image.rect(), image.pixel(1, 1)), 0.0);
}

void TestReportPreview::wholePageZoom_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("twoPages");
    QTest::newRow("tall") << QSize(400, 900) << false;
    QTest::newRow("wide") << QSize(900, 400) << false;
    QTest::newRow("small") << QSize(160, 200) << false;
    QTest::newRow("two pages") << QSize(500, 600) << true;
}

void TestReportPreview::wholePageZoom()
{
    QFETCH(QSize, size);
    QFETCH(bool, twoPages);
    ReportPreview preview;
    preview.resize(size);
    // The window is shown and exposed so that the viewport size and the scroll bars are real when
    // the fit is computed.
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    QBuffer stream(twoPages ? &m_double : &m_single);
    QVERIFY(preview.render(&stream));
    const double fit = preview.zoomPageFactor();
    preview.setZoomFactor(fit);
    QCOMPARE(preview.zoomFactor(), fit);
    // Lets the layout react to the new zoom before the scroll bars are looked at.
    QCoreApplication::processEvents();

    QVERIFY(!preview.horizontalScrollBar()->isVisible());
    QCOMPARE(preview.verticalScrollBar()->isVisible(), twoPages);
    // One page with its margin of 2 % fills the visible area in one direction.
    const QSize viewport = preview.viewport()->size();
    // The page's size on screen in pixels. For example, at a fit of 50 and 96 dpi, 210 * 1.04 *
    // 0.5 * 96 / 25.4 gives about 412.7 pixels.
    const QSizeF page = QSizeF(210, 297) * 1.04 * fit / 100 * preview.widget()->logicalDpiX() / 25.4;
    const QString sizes = QStringLiteral("%1x%2 in %3x%4")
                              .arg(page.width())
                              .arg(page.height())
                              .arg(viewport.width())
                              .arg(viewport.height());
    QVERIFY2(page.width() <= viewport.width() && page.height() <= viewport.height(), qPrintable(sizes));
    // At least one direction must be filled to within 4 pixels, so the fit is not merely small
    // enough.
    QVERIFY2(viewport.width() - page.width() <= 4 || viewport.height() - page.height() <= 4,
             qPrintable(sizes));
    QVERIFY(preview.widget()->width() <= viewport.width());
    // Fitting again gives the same factor.
    QVERIFY(qAbs(preview.zoomPageFactor() - fit) < 0.001);
}

void TestReportPreview::zoomLimits_data()
{
    QTest::addColumn<double>("requested");
    QTest::addColumn<double>("expected");
    QTest::newRow("ordinary") << 75.0 << 75.0;
    QTest::newRow("too small") << 1.0 << ReportPreview::minimumZoom;
    QTest::newRow("negative") << -20.0 << ReportPreview::minimumZoom;
    QTest::newRow("too large") << 10000.0 << ReportPreview::maximumZoom;
    // NaN leaves the zoom at 50, the value right after rendering, while too-small and too-large
    // factors are clamped to the preview's limits.
    QTest::newRow("not a number") << std::nan("") << 50.0;
}

void TestReportPreview::zoomLimits()
{
    QFETCH(double, requested);
    QFETCH(double, expected);
    ReportPreview preview;
    QBuffer stream(&m_single);
    QVERIFY(preview.render(&stream));
    QCOMPARE(preview.zoomFactor(), 50.0);
    preview.setZoomFactor(requested);
    QCOMPARE(preview.zoomFactor(), expected);
    // A new document keeps the zoom.
    QVERIFY(preview.render(&stream));
    QCOMPARE(preview.zoomFactor(), expected);
}

void TestReportPreview::selectMissingPrinter_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty name") << QString();
    QTest::newRow("unknown printer") << str("Corvanta-Kein-Drucker");
}

void TestReportPreview::selectMissingPrinter()
{
    QFETCH(QString, name);
    ReportPrinter printer;
    const QString before = printer.deviceName();
    // A failed selection, whether of an empty or an unknown name, leaves the current printer
    // unchanged.
    QVERIFY(!printer.selectPrinter(name));
    QCOMPARE(printer.deviceName(), before);
}

void TestReportPreview::printIntoFile()
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    // The output is checked with external poppler tools, so the test is skipped where they are
    // missing.
    if (pdftotext.isEmpty() || pdfinfo.isEmpty())
        QSKIP("poppler-utils (pdftotext, pdfinfo) are not installed");
    ReportPrinter printer;
    const QString path = m_dir.filePath(QStringLiteral("druck.pdf"));
    // A file name ending in .pdf makes QPrinter write a PDF file instead of sending the pages to a
    // device.
    printer.printer()->setOutputFileName(path);
    QBuffer stream(&m_double);
    QString error;
    QVERIFY2(printer.render(&stream, &error), qPrintable(error));

    QProcess text;
    // The argument "-" makes pdftotext write the text to standard output, where both pages' texts
    // are looked for.
    text.start(pdftotext, {path, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(printed.contains(str("Chargenprotokoll")) && printed.contains(str("Seite zwei")),
             qPrintable(printed));
    QProcess info;
    info.start(pdfinfo, {path});
    QVERIFY(info.waitForFinished(30000));
    const QString details = QString::fromUtf8(info.readAllStandardOutput());
    // pdfinfo must report two pages and the A4 paper size.
    QVERIFY2(details.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))), qPrintable(details));
    QVERIFY2(details.contains(QLatin1String("(A4)")), qPrintable(details));
}

void TestReportPreview::printWithoutDocument()
{
    ReportPrinter printer;
    printer.printer()->setOutputFileName(m_dir.filePath(QStringLiteral("leer.pdf")));
    QBuffer empty;
    QString error;
    // An empty stream is refused with the same message as garbage, and no PDF file is created.
    QVERIFY(!printer.render(&empty, &error));
    QVERIFY2(error.contains(str("kein Berichtsdokument")), qPrintable(error));
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("leer.pdf"))));
}

void TestReportPreview::printerSetupCancelled()
{
    ReportPrinter printer;
    const QString before = printer.deviceName();
    bool seen = false;
    // The zero-delay timer fires once the dialog's own event loop runs and rejects whichever modal
    // dialog is active. seen proves a dialog was actually shown.
    QTimer::singleShot(0, this, [&seen] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            seen = true;
            dialog->reject();
        }
    });
    // A cancelled dialog returns false and leaves the selected printer as it was.
    QVERIFY(!printer.showPrinterSetupDialog(nullptr));
    QVERIFY(seen);
    QCOMPARE(printer.deviceName(), before);
}

QTEST_MAIN(TestReportPreview)
#include "tst_reportpreview.moc"
