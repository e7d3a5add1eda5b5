// Starts the main window as the program does, on the settings file given,
// shows the record of the newest successful batch in the preview and saves
// two pictures: the whole window and the record's first page.
//
//   corvanta-screenshots --settings FILE --out FOLDER
#include "catalogue.h"
#include "cataloguemodel.h"
#include "reportdocument.h"
#include "reportpreview.h"
#include "textcache.h"
#include "thaupt.h"

#include <QApplication>
#include <QAction>
#include <QDateEdit>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTableView>
#include <QTest>

#include <cstdio>

namespace {

// Prints the reason to stderr with the program prefix and returns 1 for main to pass on as its
// exit code.
int fail(const QString &why)
{
    std::fprintf(stderr, "corvanta-screenshots: %s\n", qPrintable(why));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvanta Printer"));
    const QStringList arguments = QCoreApplication::arguments();
    // Each option may stand anywhere; its value is the next argument, and the check below fails
    // when either option or its value is missing.
    const qsizetype settingsAt = arguments.indexOf(QStringLiteral("--settings"));
    const qsizetype outAt = arguments.indexOf(QStringLiteral("--out"));
    if (settingsAt < 0 || outAt < 0 || settingsAt + 1 >= arguments.size() || outAt + 1 >= arguments.size())
        return fail(QStringLiteral("usage: corvanta-screenshots --settings FILE --out FOLDER"));
    const QDir out(arguments.at(outAt + 1));

    TextCache::instance().fill();
    StartupEnvironment environment;
    environment.programFilePath = QCoreApplication::applicationFilePath();
    environment.currentDir = QDir::currentPath();
    // A relative settings path is resolved against the current folder.
    environment.iniPath = QDir::current().absoluteFilePath(arguments.at(settingsAt + 1));
    environment.volumes = [] { return QList<Platform::Volume>(); };
    THaupt window(environment);
    QString error;
    if (!window.initialise(&error))
        return fail(error);
    window.closeWithoutSave = true;
    window.resize(1180, 760);
    window.show();
    // Waits until the window is exposed before anything is clicked or grabbed.
    if (!QTest::qWaitForWindowExposed(&window))
        return fail(QStringLiteral("the window is not shown"));

    // The month of the newest run under the month filter, so the picture
    // shows the picker too.
    auto *grid = window.findChild<QTableView *>(QStringLiteral("DBGrid1"));
    auto *picker = window.findChild<QDateEdit *>(QStringLiteral("dtpFilter"));
    auto *preview = window.findChild<ReportPreview *>(QStringLiteral("sbBericht"));
    if (!grid || !picker || !preview)
        return fail(QStringLiteral("the window lacks its grid, month picker or preview"));
    // Row 0 is taken as the newest; the first 10 characters of its first cell are parsed as
    // day.month.year, and text that does not parse leaves the filter as it is.
    const QDate newest = QDate::fromString(grid->model()->index(0, 0).data().toString().left(10),
                                           QStringLiteral("dd.MM.yyyy"));
    if (newest.isValid()) {
        picker->setDate(QDate(newest.year(), newest.month(), 1));
        window.tbFilterClick();
    }

    // The newest successful cleaning and disinfection run.
    int row = -1;
    // The loop stops at the first match, so the topmost row whose displayed result equals the text
    // for CodeOk is chosen.
    for (int i = 0; i < grid->model()->rowCount() && row < 0; ++i) {
        const QModelIndex result = grid->model()->index(i, CatalogueModel::ResultColumn);
        if (grid->model()->data(result).toString() == CatalogueModel::resultText(Catalogue::CodeOk))
            row = i;
    }
    if (row < 0)
        return fail(QStringLiteral("the catalogue has no successful batch"));
    grid->setFocus();
    // Clicks the centre of the row's first cell, as a user would, then waits up to 10 seconds for
    // an entry to be shown.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(row, 0)).center());
    if (!QTest::qWaitFor([&] { return window.shownEntry() != NoBookmark; }, 10000))
        return fail(QStringLiteral("no record was shown"));
    QTest::qWait(200);

    const QString windowShot = out.filePath(QStringLiteral("main-window.png"));
    if (!window.grab().save(windowShot))
        return fail(QStringLiteral("cannot write %1").arg(windowShot));

    // The record's first page at 96 dots per inch, as on a screen.
    const ReportEngine::Document &document = preview->document();
    const QSizeF mm = document.pageSizeMm(0);
    // 96 / 25.4 is about 3.78 dots per millimetre: an A4 page of 210 by 297 mm becomes 794 by 1123
    // pixels after rounding.
    const double dotsPerMm = 96.0 / 25.4;
    QImage page(QSize(qRound(mm.width() * dotsPerMm), qRound(mm.height() * dotsPerMm)), QImage::Format_RGB32);
    // Format_RGB32 starts uninitialised, so the page is filled white before drawing.
    page.fill(Qt::white);
    {
        // The painter lives in its own scope so it has finished with the image before it is saved.
        QPainter painter(&page);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        document.renderPage(0, &painter, QRectF(QPointF(), page.size()));
    }
    const QString pageShot = out.filePath(QStringLiteral("batch-record.png"));
    if (!page.save(pageShot))
        return fail(QStringLiteral("cannot write %1").arg(pageShot));
    // Both paths are printed, one per line, only when both pictures were written.
    std::printf("%s\n%s\n", qPrintable(windowShot), qPrintable(pageShot));
    return 0;
}
