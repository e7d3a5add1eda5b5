#include "adminkey.h"
#include "catalogue.h"
#include "cataloguemodel.h"
#include "dialogs.h"
#include "fakeprinters.h"
#include "journal.h"
#include "languagemanager.h"
#include "logfile.h"
#include "loggen.h"
#include "refresh.h"
#include "reportpreview.h"
#include "textcache.h"
#include "texts.h"
#include "thaupt.h"
#include "timportlan.h"
#include "windowparts.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

using namespace LogGen;

using namespace WindowParts;

// Each test starts its own window on a working directory of six generated
// logs, so that no test depends on what another one left behind.
class TestTHauptReport : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    StartupEnvironment m_environment;
    FakePrinters m_printers;
    std::unique_ptr<THaupt> m_window;

    QTableView *grid() const { return WindowParts::grid(*m_window); }
    static QStatusBar *statusBar(const THaupt &w) { return w.findChild<QStatusBar *>(); }
    QString cell(int row, int column) const { return grid()->model()->index(row, column).data().toString(); }
    EntryId idAt(int row) const { return m_window->catalogueModel().idAt(row); }
    QString fileOf(EntryId id) const
    {
        const std::optional<CatalogueEntry> e = m_window->catalogue().entry(id);
        return e ? e->fileName : QString();
    }
    // A click on a row, then the report built for it.
    void chooseRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        clickRow(grid(), row, modifiers);
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->tmrCreateReport.isActive(), 5000);
    }
    bool waitForWork()
    {
        for (int i = 0; i < 3000 && m_window->isBusy(); ++i)
            QTest::qWait(10);
        return !m_window->isBusy();
    }
    void startWindow(int rows = 6);

private slots:
    void init();
    void cleanup();
    void clicksWithin150msBuildOnce();
    void arrowKeysRebuildOthersMoveOnly();
    void nothingIsCurrentUntilChosen();
    void deleteActsOnTheShownEntryOnly();
    void failedBuildKeepsDeleteOff();
    void printMarkedRowsSkipsDamagedLog();
    void printWithoutPrinterSaysSo();
    void printStampsEntryHiddenByFilter();
    void printStopsWhenReportCannotBeBuilt();
    void deleteSingleEntry();
    void logsThatCannotBeDeletedAreNamed();
    void deleteWholeDatabase();
    void userColumnWidthsStay();
    void downloadFromEitherPlaceShowsAllEntries();
    void exportThenImportRestores();
    void changedLogIsWarnedAndMarked();
    void anotherWritersRowsStay();
    void brokenHistoryIsSaidAtStart();
    void failedRunsAreAnnouncedUntilAcknowledged();
    void newEntriesGoIntoThePdfArchive();
};

void TestTHauptReport::init()
{
    TextCache::instance().fill();
    m_dir = std::make_unique<QTemporaryDir>();
    const QString work = m_dir->filePath(QStringLiteral("work"));
    QVERIFY(Catalogue::initialiseWorkDir(work));
    for (int i = 0; i < 6; ++i) {
        ProcessPlan p;
        p.cycleNumber = std::uint32_t(31000 + 7 * i); // found again in the printed texts
        p.start = p.start.addDays(i);
        p.errorFlags = i == 2 ? 4u : 0u;
        p.machineType = std::uint8_t(i % 5);
        p.firmware = i % 2 ? 222 : 221;
        const LogFile file = makeLogFile(i, makeProcessLog(p));
        QVERIFY(writeLog(work + QStringLiteral("/Logs"), file.name, file.bytes));
    }
    {
        Catalogue c;
        c.setWorkDir(work);
        QVERIFY(c.OpenCatalogue());
        QVERIFY(CatalogueRefresh(c).RefreshCatalogue());
        QVERIFY(c.SaveCatalogue());
    }
    m_printers = FakePrinters();
    m_printers.existing = {QStringLiteral("Recorder")};
    m_environment = StartupEnvironment();
    m_environment.printerSelection = &m_printers;
    StartupEnvironment &e = m_environment;
    e.programFilePath = QCoreApplication::applicationDirPath() + QStringLiteral("/corvanta-printer");
    e.currentDir = m_dir->path();
    e.iniPath = m_dir->filePath(QStringLiteral("test.ini"));
    e.volumes = [] { return QList<Platform::Volume>(); };
    QFile ini(e.iniPath);
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[PATH]\nWORK=" + work.toUtf8() + "\n[PRINTER]\nDEVICE=Recorder\n");
    ini.close();
    // With the administrator key: the toolbar's Löschen is there.
    QFile key(QDir(e.currentDir).filePath(QStringLiteral("KEY")));
    QVERIFY(key.open(QIODevice::WriteOnly));
    key.write(QByteArray(AdminKey::Code) + "\n");
    key.close();
    Dialogs::answerNext({});
    Dialogs::clearShownTexts();
    startWindow();
}

void TestTHauptReport::startWindow(int rows)
{
    m_window = std::make_unique<THaupt>(m_environment);
    QString error;
    QVERIFY2(m_window->initialise(&error), qPrintable(error));
    m_window->closeWithoutSave = true;
    m_window->resize(1180, 760);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QCOMPARE(grid()->model()->rowCount(), rows);
}

void TestTHauptReport::cleanup()
{
    m_window.reset();
    Dialogs::answerNext({});
    Dialogs::answerNextPaths({});
    m_dir.reset();
}

void TestTHauptReport::clicksWithin150msBuildOnce()
{
    QVERIFY(!action(*m_window, "tbPrint")->isEnabled());
    // The timer is the one that waits; a long interval keeps a loaded
    // machine from firing it between the clicks.
    m_window->tmrCreateReport.setInterval(60000);
    for (int row : {0, 1, 3})
        clickRow(grid(), row);
    QVERIFY(m_window->tmrCreateReport.isActive());
    QCOMPARE(m_window->shownEntry(), NoBookmark); // nothing built yet
    m_window->tmrCreateReport.setInterval(1);
    m_window->tmrCreateReport.start();
    QTRY_VERIFY_WITH_TIMEOUT(m_window->shownEntry() != NoBookmark, 5000);
    QCOMPARE(m_window->shownEntry(), idAt(3));
    QVERIFY(action(*m_window, "tbPrint")->isEnabled());
    QVERIFY(child<ReportPreview>(*m_window, "sbBericht")->pageCount() == 1);
    QVERIFY(m_window->previewShown);
    const QString shot = qEnvironmentVariable("CORVANTA_SCREENSHOT");
    if (!shot.isEmpty())
        m_window->grab().save(shot);
}

void TestTHauptReport::arrowKeysRebuildOthersMoveOnly()
{
    chooseRow(2);
    QTableView *g = grid();
    g->setFocus();
    const EntryId before = m_window->shownEntry();
    QCOMPARE(before, idAt(2));
    // Page Down, Home, End and the mouse wheel move the current row without a report.
    QTest::keyClick(g, Qt::Key_PageDown);
    QVERIFY(!m_window->tmrCreateReport.isActive());
    QTest::keyClick(g, Qt::Key_Home);
    QCOMPARE(g->currentIndex().row(), 0);
    QTest::keyClick(g, Qt::Key_End);
    QCOMPARE(g->currentIndex().row(), 5);
    QWheelEvent up(QPointF(10, 10), g->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120),
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(g->viewport(), &up);
    QCOMPARE(g->currentIndex().row(), 4);
    QVERIFY(!m_window->tmrCreateReport.isActive());
    QCOMPARE(m_window->shownEntry(), before);
    // The preview is not about the current row now: Löschen waits for a report.
    QVERIFY(!action(*m_window, "tbDelete")->isEnabled());
    QTest::keyClick(g, Qt::Key_Up);
    QVERIFY(m_window->tmrCreateReport.isActive());
    QTRY_VERIFY_WITH_TIMEOUT(m_window->shownEntry() == idAt(3), 5000);
    QCOMPARE(m_window->currentEntry(), idAt(3));
    // The device number stands at the left edge like the texts.
    QCOMPARE(g->model()->index(0, CatalogueModel::DeviceColumn).data(Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignLeft | Qt::AlignVCenter));
}

void TestTHauptReport::nothingIsCurrentUntilChosen()
{
    // After start-up, a filter, a sort and a refresh nothing is chosen, so
    // printing asks for a choice and stamps nothing.
    // (The grid may have a current cell for the keyboard; it marks nothing.)
    const auto printsNothing = [this] {
        QCOMPARE(m_window->shownEntry(), NoBookmark);
        QVERIFY(grid()->selectionModel()->selectedRows().isEmpty());
        QVERIFY(!action(*m_window, "mnuPrint")->isEnabled());
        Dialogs::clearShownTexts();
        Dialogs::answerNext({QMessageBox::Ok});
        m_window->mnuPrintClick();
        QCOMPARE(Dialogs::shownTexts(), QStringList{QStringLiteral("Bitte wählen Sie ein Protokoll aus.")});
        QVERIFY(m_printers.printed.isEmpty());
        for (int row = 0; row < grid()->model()->rowCount(); ++row)
            QCOMPARE(cell(row, 3), QString());
    };
    printsNothing();
    child<QDateEdit>(*m_window, "dtpFilter")->setDate(QDate(2024, 3, 1));
    button(*m_window, "tbFilter")->click();
    button(*m_window, "tbFilter")->click();
    printsNothing();
    grid()->horizontalHeader()->sectionClicked(CatalogueModel::DeviceColumn);
    printsNothing();
    m_window->refreshCatalogue();
    QVERIFY(waitForWork());
    printsNothing();

    // A chosen entry stays current and marked through filter, sort and refresh.
    chooseRow(4);
    const EntryId chosen = idAt(4);
    grid()->horizontalHeader()->sectionClicked(CatalogueModel::StartColumn);
    m_window->refreshCatalogue();
    QVERIFY(waitForWork());
    QCOMPARE(m_window->currentEntry(), chosen);
    QCOMPARE(m_window->shownEntry(), chosen);
    QVERIFY(action(*m_window, "tbDelete")->isEnabled());
}

void TestTHauptReport::deleteActsOnTheShownEntryOnly()
{
    // Click a row, Shift-click one above it, print the marked rows.
    chooseRow(3);
    clickRow(grid(), 1, Qt::ShiftModifier);
    m_window->tmrCreateReport.stop();
    Dialogs::answerNext({QMessageBox::Ok});
    m_window->mnuPrintClick();
    QCOMPARE(m_printers.printed.size(), 3);
    // The preview, the current entry and what Löschen would delete agree.
    QCOMPARE(m_window->shownEntry(), idAt(3));
    QCOMPARE(m_window->currentEntry(), m_window->shownEntry());
    // Clicking the highlighted row shows its report; Löschen deletes exactly that one.
    chooseRow(1);
    const EntryId shown = m_window->shownEntry();
    QCOMPARE(shown, idAt(1));
    const QString file = fileOf(shown);
    QVERIFY(action(*m_window, "tbDelete")->isEnabled());
    Dialogs::answerNext({QMessageBox::Ok});
    action(*m_window, "tbDelete")->trigger();
    QVERIFY(!m_window->catalogue().entry(shown));
    QVERIFY(!QFileInfo::exists(QDir(m_window->catalogue().logFolder()).filePath(file)));
    QCOMPARE(grid()->model()->rowCount(), 5);
    QCOMPARE(m_window->shownEntry(), NoBookmark);
}

void TestTHauptReport::failedBuildKeepsDeleteOff()
{
    chooseRow(0);
    QVERIFY(action(*m_window, "tbDelete")->isEnabled());
    // Another row whose report cannot be built: Löschen does not come on for it.
    m_window->reportBuilder().setProjectFile(m_dir->filePath(QStringLiteral("missing.rav")));
    chooseRow(2);
    QCOMPARE(m_window->currentEntry(), idAt(2));
    QVERIFY(!action(*m_window, "tbDelete")->isEnabled());
    // A damaged log may be deleted: its message was about this entry.
    m_window->reportBuilder().setProjectFile(
        QDir(m_window->settings.programDir).filePath(QStringLiteral("Protokoll.rav")));
    QVERIFY(LogGen::writeLog(m_window->catalogue().logFolder(), fileOf(idAt(4)), "damaged"));
    Dialogs::answerNext({QMessageBox::Ok});
    chooseRow(4);
    QCOMPARE(Dialogs::shownTexts().last(), QStringLiteral("Die Logdatei ist fehlerhaft"));
    QVERIFY(action(*m_window, "tbDelete")->isEnabled());
    QVERIFY(!action(*m_window, "tbPrint")->isEnabled());
}

void TestTHauptReport::printMarkedRowsSkipsDamagedLog()
{
    QTableView *g = grid();
    const QString logs = m_window->catalogue().logFolder();
    const auto cycle = [&](int row) {
        return QString::number(m_window->catalogue().entry(idAt(row))->cycle);
    };
    // The middle one of three marked rows has a damaged log.
    const QString damagedPath = QDir(logs).filePath(fileOf(idAt(1)));
    QFile file(damagedPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray intact = file.readAll();
    file.close();
    QVERIFY(LogGen::writeLog(logs, QFileInfo(damagedPath).fileName(), damaged(intact, Damage::Checksum)));

    for (int row : {0, 1, 2})
        g->selectionModel()->select(g->model()->index(row, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    Dialogs::answerNext({QMessageBox::Ok, QMessageBox::Ok});
    m_window->mnuPrintClick();
    QCOMPARE(Dialogs::shownTexts(), (QStringList{QStringLiteral("Alle markierten Einträge drucken? (3)"),
                                                 QStringLiteral("Die Logdatei ist fehlerhaft")}));
    QCOMPARE(m_printers.printed.size(), 2);
    QVERIFY(m_printers.printed[0].join(QLatin1Char(' ')).contains(cycle(0)));
    QVERIFY(m_printers.printed[1].join(QLatin1Char(' ')).contains(cycle(2)));
    const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    QCOMPARE(cell(0, 3), today);
    QCOMPARE(cell(1, 3), QString());
    QCOMPARE(cell(2, 3), today);
    // The preview shows the last printed entry, which is current.
    QCOMPARE(m_window->shownEntry(), idAt(2));
    QCOMPARE(m_window->currentEntry(), idAt(2));

    // Cancelling the question prints nothing.
    Dialogs::answerNext({QMessageBox::Cancel});
    m_window->mnuPrintClick();
    QCOMPARE(m_printers.printed.size(), 2);
}

void TestTHauptReport::printWithoutPrinterSaysSo()
{
    chooseRow(4);
    m_printers.existing.clear();
    Dialogs::clearShownTexts();
    Dialogs::answerNext({QMessageBox::Ok});
    m_window->mnuPrintClick();
    // Nothing printed, nothing stamped, and the user is told which printer is missing.
    QCOMPARE(Dialogs::shownTexts().size(), 1);
    QVERIFY(Dialogs::shownTexts().constFirst().contains(QStringLiteral("\"Recorder\"")));
    QVERIFY(m_printers.printed.isEmpty());
    QCOMPARE(cell(4, 3), QString());
}

void TestTHauptReport::printStampsEntryHiddenByFilter()
{
    // The preview shows row 4 (not yet stamped), not marked; a month without any entry hides it.
    chooseRow(4);
    const EntryId shown = m_window->shownEntry();
    QCOMPARE(shown, idAt(4));
    grid()->clearSelection();
    child<QDateEdit>(*m_window, "dtpFilter")->setDate(QDate(2018, 6, 1));
    button(*m_window, "tbFilter")->click();
    QCOMPARE(grid()->model()->rowCount(), 0);
    action(*m_window, "mnuPrint")->trigger();
    QCOMPARE(m_printers.printed.size(), 1);
    QVERIFY(Dialogs::shownTexts().isEmpty());
    // Still filtered; the printed entry carries today's date.
    QCOMPARE(grid()->model()->rowCount(), 0);
    QCOMPARE(m_window->catalogue().entry(shown)->printDate, QDate::currentDate());
    button(*m_window, "tbFilter")->click();
    QCOMPARE(cell(grid()->model()->index(0, 0).isValid() ? m_window->catalogueModel().rowOf(shown) : 0, 3),
             QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
}

void TestTHauptReport::printStopsWhenReportCannotBeBuilt()
{
    QTableView *g = grid();
    for (int row : {0, 2})
        g->selectionModel()->select(g->model()->index(row, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    m_window->reportBuilder().setProjectFile(m_dir->filePath(QStringLiteral("missing.rav")));
    Dialogs::answerNext({QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok});
    m_window->mnuPrintClick();
    // The question, then one message naming the project; nothing printed, the run stopped.
    QCOMPARE(Dialogs::shownTexts().size(), 2);
    QVERIFY(Dialogs::shownTexts().at(1).contains(QStringLiteral("missing.rav")));
    QVERIFY(m_printers.printed.isEmpty());
}

void TestTHauptReport::deleteSingleEntry()
{
    QTableView *g = grid();
    const int before = g->model()->rowCount();
    const QString logs = m_window->catalogue().logFolder();
    const int filesBefore = QDir(logs).entryList(QDir::Files).size();

    // Two marked rows: refused, nothing deleted, the button disabled.
    chooseRow(0);
    clickRow(g, 1, Qt::ControlModifier);
    m_window->tmrCreateReport.stop();
    Dialogs::answerNext({QMessageBox::Ok});
    m_window->tbDeleteClick();
    QCOMPARE(Dialogs::shownTexts(),
             QStringList{QStringLiteral("Es können nur einzelne Einträge gelöscht werden")});
    QCOMPARE(g->model()->rowCount(), before);
    QVERIFY(!action(*m_window, "tbDelete")->isEnabled());

    // Cancel changes nothing.
    chooseRow(2);
    Dialogs::answerNext({QMessageBox::Cancel});
    action(*m_window, "tbDelete")->trigger();
    QCOMPARE(g->model()->rowCount(), before);
    QVERIFY(!action(*m_window, "tbDelete")->isEnabled());

    // OK: the current entry, its log and the catalogue file at once.
    chooseRow(2);
    const QString name = fileOf(m_window->currentEntry());
    Dialogs::answerNext({QMessageBox::Ok});
    action(*m_window, "tbDelete")->trigger();
    QCOMPARE(g->model()->rowCount(), before - 1);
    QVERIFY(!QFileInfo::exists(QDir(logs).filePath(name)));
    QCOMPARE(QDir(logs).entryList(QDir::Files).size(), filesBefore - 1);
    QCOMPARE(child<ReportPreview>(*m_window, "sbBericht")->pageCount(), 0);
    QVERIFY(!action(*m_window, "tbPrint")->isEnabled());
    Catalogue onDisk;
    onDisk.setWorkDir(m_window->settings.workDir);
    QVERIFY(onDisk.OpenCatalogue());
    QCOMPARE(onDisk.entryCount(), before - 1);
}

void TestTHauptReport::logsThatCannotBeDeletedAreNamed()
{
    // A log the system will not let go (in use): its entry stays and the user is told.
    const QString busy = fileOf(idAt(1));
    const QString busyPath = QDir(m_window->catalogue().logFolder()).filePath(busy);
    m_window->catalogue().setFileRemover([busyPath](const QString &path) {
        if (QFileInfo(path).isDir()) {
            for (const QFileInfo &f : QDir(path).entryInfoList(QDir::Files))
                if (f.filePath() != busyPath)
                    QFile::remove(f.filePath());
            return false;
        }
        return path != busyPath && QFile::remove(path);
    });
    chooseRow(1);
    Dialogs::answerNext({QMessageBox::Ok, QMessageBox::Ok});
    action(*m_window, "tbDelete")->trigger();
    QVERIFY(Dialogs::shownTexts().last().contains(busy));
    QVERIFY(m_window->catalogue().entry(idAt(1)));
    QCOMPARE(grid()->model()->rowCount(), 6);

    Dialogs::clearShownTexts();
    Dialogs::answerNext({QMessageBox::Ok, QMessageBox::Ok});
    action(*m_window, "mnuLoeschen")->trigger();
    QVERIFY(waitForWork());
    QCOMPARE(Dialogs::shownTexts().size(), 2);
    QVERIFY(Dialogs::shownTexts().last().contains(busy));
    QCOMPARE(grid()->model()->rowCount(), 1);
    QCOMPARE(fileOf(idAt(0)), busy);
}

void TestTHauptReport::deleteWholeDatabase()
{
    chooseRow(1);
    child<QDateEdit>(*m_window, "dtpFilter")->setDate(QDate(2024, 3, 1));
    button(*m_window, "tbFilter")->click(); // the month filter on: every row goes all the same
    Dialogs::answerNext({QMessageBox::Ok});
    action(*m_window, "mnuLoeschen")->trigger();
    // Meanwhile nothing that would conflict can start.
    QVERIFY(m_window->isBusy());
    QVERIFY(!action(*m_window, "mnuExport")->isEnabled() && !action(*m_window, "tbDelete")->isEnabled());
    QVERIFY(waitForWork());
    QCOMPARE(grid()->model()->rowCount(), 0);
    QCOMPARE(m_window->findChild<QLabel *>(QStringLiteral("statusPanel"))->text(),
             QStringLiteral("Anzahl der Logeinträge: 0"));
    QVERIFY(QFileInfo(m_window->catalogue().logFolder()).isDir());
    QVERIFY(QDir(m_window->catalogue().logFolder()).isEmpty());
    QVERIFY(!action(*m_window, "tbPrint")->isEnabled() && !action(*m_window, "tbDelete")->isEnabled());
    QVERIFY(action(*m_window, "mnuExport")->isEnabled());
}

void TestTHauptReport::userColumnWidthsStay()
{
    QTableView *g = grid();
    g->setColumnWidth(0, 211);
    g->setColumnWidth(2, 97);
    // The splitter moved, the window resized, the language switched: the
    // user's widths stay; only the result column takes the rest.
    auto *splitter = child<QSplitter>(*m_window, "Splitter1");
    splitter->setSizes({400, 700});
    emit splitter->splitterMoved(400, 1);
    m_window->resize(1000, 700);
    m_window->showMaximized();
    m_window->showNormal();
    QString error;
    m_window->languages().switchTo(1033, &error);
    m_window->languages().switchTo(1031, &error);
    QCOMPARE(g->columnWidth(0), 211);
    QCOMPARE(g->columnWidth(2), 97);
    emit splitter->splitterMoved(300, 1);
    int used = 0;
    for (int c = 0; c < CatalogueModel::ResultColumn; ++c)
        used += g->columnWidth(c);
    QCOMPARE(g->columnWidth(CatalogueModel::ResultColumn), std::max(120, g->width() - used - 26));
}

void TestTHauptReport::downloadFromEitherPlaceShowsAllEntries()
{
    // The toolbar's "Download Neue" and the menu's "neue Logs" are one command.
    QCOMPARE(action(*m_window, "tbDownload"), action(*m_window, "mnuDownloadNew"));
    QCOMPARE(action(*m_window, "tbDownloadAll"), action(*m_window, "mnuDownloadAll"));
    QCOMPARE(action(*m_window, "tbPrint"), action(*m_window, "mnuPrint"));
    QCOMPARE(action(*m_window, "tbExit"), action(*m_window, "mnuExit"));
    auto *picker = child<QDateEdit>(*m_window, "dtpFilter");
    picker->setDate(QDate(2024, 3, 1));
    button(*m_window, "tbFilter")->click();
    QVERIFY(picker->isVisible());
    QSignalSpy done(m_window.get(), &THaupt::workFinished);
    m_window->tbDownloadClick();
    QVERIFY(picker->isHidden());
    QCOMPARE(grid()->model()->rowCount(), 6);
    // No controller here: the download window is closed by hand.
    m_window->importLAN().reject();
    QVERIFY(done.wait(30000));
    QVERIFY(!m_window->isBusy());
}

void TestTHauptReport::exportThenImportRestores()
{
    // Two entries printed, then exported.
    chooseRow(0);
    action(*m_window, "mnuPrint")->trigger();
    chooseRow(3);
    action(*m_window, "mnuPrint")->trigger();
    const QString folder = m_dir->filePath(QStringLiteral("backup"));
    QVERIFY(QDir().mkpath(folder));
    Dialogs::clearShownTexts();
    Dialogs::answerNextPaths({folder});
    Dialogs::answerNext({QMessageBox::Ok});
    action(*m_window, "mnuExport")->trigger();
    QVERIFY(waitForWork());
    QCOMPARE(Dialogs::shownTexts(), QStringList{tx(TextId::SDieDatenbankWurdeErfolgreich)});
    const QStringList archives = QDir(folder).entryList({QStringLiteral("*.zip")});
    QCOMPARE(archives.size(), 1);
    const QString archive = QDir(folder).filePath(archives.constFirst());
    QCOMPARE(m_window->settings.backupPath, QDir::toNativeSeparators(folder));
    QVERIFY(child<QProgressBar>(*m_window, "pbProgress")->isHidden());

    // A refused archive changes nothing and says why.
    const QString bogus = m_dir->filePath(QStringLiteral("bogus.zip"));
    QVERIFY(LogGen::writeLog(m_dir->path(), QStringLiteral("bogus.zip"), "PK not an archive"));
    Dialogs::clearShownTexts();
    Dialogs::answerNextPaths({bogus});
    Dialogs::answerNext({QMessageBox::Ok, QMessageBox::Ok});
    action(*m_window, "mnuImport")->trigger();
    QVERIFY(waitForWork());
    QCOMPARE(Dialogs::shownTexts().size(), 2);
    QVERIFY(m_window->isVisible());
    QCOMPARE(grid()->model()->rowCount(), 6);

    // Everything deleted, then the archive comes back whole; the program
    // ends and starts again on it.
    Dialogs::answerNext({QMessageBox::Ok});
    action(*m_window, "mnuLoeschen")->trigger();
    QVERIFY(waitForWork());
    QCOMPARE(grid()->model()->rowCount(), 0);
    Dialogs::answerNextPaths({archive});
    Dialogs::answerNext({QMessageBox::Ok, QMessageBox::Ok});
    action(*m_window, "mnuImport")->trigger();
    QVERIFY(waitForWork());
    QVERIFY(m_window->closeWithoutSave);
    QVERIFY(!m_window->isVisible());
    m_window.reset();
    startWindow();
    const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    int stamped = 0;
    for (int row = 0; row < 6; ++row)
        stamped += cell(row, 3) == today;
    QCOMPARE(stamped, 2);
    QCOMPARE(QDir(m_window->catalogue().logFolder()).entryList(QDir::Files).size(), 6);
}

void TestTHauptReport::changedLogIsWarnedAndMarked()
{
    QLabel *warning = child<QLabel>(*m_window, "lblRecordWarning");
    chooseRow(0);
    QVERIFY(!warning->isVisible());
    const std::optional<CatalogueEntry> entry = m_window->catalogue().entry(idAt(0));
    QVERIFY(entry && entry->sha256.size() == 64);
    // An intact record carries its log's name and fingerprint.
    action(*m_window, "mnuPrint")->trigger();
    QCOMPARE(m_printers.printed.size(), 1);
    QVERIFY(m_printers.printed[0].join(QLatin1Char(' ')).contains(entry->fileName));
    QVERIFY(
        m_printers.printed[0].join(QLatin1Char(' ')).contains(QString::fromLatin1(entry->sha256.left(4))));

    // The same log, forged: new bytes with a valid checksum under its name.
    ProcessPlan p;
    p.cycleNumber = entry->cycle;
    p.machineType = entry->machineType;
    p.cleaningMinutes = 59;
    QVERIFY(writeLog(m_window->catalogue().logFolder(), entry->fileName,
                     withChecksum(makeProcessLog(p), entry->fileName)));
    chooseRow(1);
    chooseRow(0);
    QVERIFY(warning->isVisible());
    QVERIFY(warning->text().contains(entry->fileName));
    chooseRow(1);
    QVERIFY(!warning->isVisible());
    chooseRow(0);

    // Printing asks first; a refusal prints and stamps nothing.
    Dialogs::clearShownTexts();
    Dialogs::answerNext({QMessageBox::Cancel});
    action(*m_window, "mnuPrint")->trigger();
    QCOMPARE(m_printers.printed.size(), 1);
    QVERIFY(Dialogs::shownTexts().constFirst().contains(entry->fileName));
    // Printed on request, with its mark on the paper.
    Dialogs::answerNext({QMessageBox::Ok});
    action(*m_window, "mnuPrint")->trigger();
    QCOMPARE(m_printers.printed.size(), 2);
    QVERIFY(m_printers.printed[1].join(QLatin1Char(' ')).contains(QStringLiteral("verändert")));

    // On record: the mismatch once, however often it was shown, and both prints.
    std::vector<JournalLine> lines;
    QVERIFY(Journal(m_window->catalogue().journalPath()).readLines(&lines));
    QStringList acts;
    for (const JournalLine &line : lines)
        acts << line.act;
    QCOMPARE(acts.count(QStringLiteral("mismatch")), 1);
    QCOMPARE(acts.count(QStringLiteral("print")), 2);
    QCOMPARE(lines.back().object.value(QStringLiteral("printer")).toString(), QStringLiteral("Recorder"));
    QVERIFY(Journal(m_window->catalogue().journalPath()).verifyFile(m_window->catalogue().journalHead()).ok);
}

void TestTHauptReport::anotherWritersRowsStay()
{
    // Another writer (a command-line import, another workstation) adds a log
    // while the window is open; the window's next change starts from it.
    const QString work = m_window->catalogue().workDir();
    ProcessPlan p;
    p.cycleNumber = 42424;
    const LogFile added = makeLogFile(99, makeProcessLog(p));
    QVERIFY(writeLog(work + QStringLiteral("/Logs"), added.name, added.bytes));
    {
        Catalogue other;
        other.setWorkDir(work);
        QVERIFY(other.OpenCatalogue());
        CatalogueChange change(other);
        QVERIFY(change.begin());
        QVERIFY(CatalogueRefresh(other).RefreshCatalogue());
        QVERIFY(change.commit({}, true));
        QCOMPARE(other.entryCount(), 7);
    }
    chooseRow(2);
    const EntryId printed = m_window->shownEntry();
    action(*m_window, "mnuPrint")->trigger();
    QCOMPARE(m_printers.printed.size(), 1);
    // The window took the other writer's row in, and the stamp went on the
    // entry it printed.
    QCOMPARE(m_window->catalogue().entryCount(), 7);
    QCOMPARE(m_window->catalogue().entry(printed)->printDate, QDate::currentDate());
    Catalogue onDisk;
    onDisk.setWorkDir(work);
    QVERIFY(onDisk.OpenCatalogue());
    QCOMPARE(onDisk.entryCount(), 7);
    QVERIFY(onDisk.entryForFile(added.name));
    std::vector<JournalLine> lines;
    QVERIFY(Journal(m_window->catalogue().journalPath()).readLines(&lines));
    QCOMPARE(lines.back().act, QStringLiteral("print"));
    QVERIFY(Journal(m_window->catalogue().journalPath()).verifyFile(onDisk.journalHead()).ok);
}

void TestTHauptReport::brokenHistoryIsSaidAtStart()
{
    // Two acts on record, then the first one edited behind the program's back.
    chooseRow(0);
    action(*m_window, "mnuPrint")->trigger();
    chooseRow(1);
    action(*m_window, "mnuPrint")->trigger();
    const QString path = m_window->catalogue().journalPath();
    m_window.reset();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray content = file.readAll();
    file.close();
    const qsizetype at = content.indexOf("Recorder");
    QVERIFY(at > 0);
    content.replace(at, 8, "Recorded");
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();

    Dialogs::clearShownTexts();
    Dialogs::answerNext({QMessageBox::Ok});
    startWindow();
    QTRY_COMPARE(Dialogs::shownTexts().size(), 1);
    QVERIFY(Dialogs::shownTexts().constFirst().contains(QStringLiteral("Zeile 1")));
    // The program goes on, and keeps recording.
    chooseRow(2);
    action(*m_window, "mnuPrint")->trigger();
    QCOMPARE(m_printers.printed.size(), 3);
}

void TestTHauptReport::failedRunsAreAnnouncedUntilAcknowledged()
{
    QWidget *notice = child<QWidget>(*m_window, "frmFailedRuns");
    QVERIFY(!notice->isVisible()); // runs taken in before are not news
    // Two new runs arrive, one of them failed.
    for (const auto &[cycle, errors] : {std::pair{51001u, 4u}, std::pair{51002u, 0u}}) {
        ProcessPlan p;
        p.cycleNumber = cycle;
        p.errorFlags = errors;
        const LogFile file = makeLogFile(int(cycle % 200), makeProcessLog(p));
        QVERIFY(writeLog(m_window->catalogue().logFolder(), file.name, file.bytes));
    }
    m_window->refreshCatalogue();
    QVERIFY(waitForWork());
    QTRY_VERIFY(notice->isVisible());
    QLabel *text = child<QLabel>(*m_window, "lblFailedRuns");
    QVERIFY(text->text().contains(QStringLiteral("51001")));
    QVERIFY(!text->text().contains(QStringLiteral("51002")));
    QVERIFY(Dialogs::shownTexts().isEmpty()); // a notice, not a box

    // It stays, also across a restart, until acknowledged.
    m_window.reset();
    startWindow(8);
    notice = child<QWidget>(*m_window, "frmFailedRuns");
    QVERIFY(notice->isVisible());
    child<QPushButton>(*m_window, "btnAcknowledge")->click();
    QVERIFY(!notice->isVisible());
    std::vector<JournalLine> lines;
    QVERIFY(Journal(m_window->catalogue().journalPath()).readLines(&lines));
    QCOMPARE(lines.back().act, QStringLiteral("acknowledge"));
    const std::optional<CatalogueEntry> failed =
        m_window->catalogue().entryForFile(lines.back().object.value(QStringLiteral("file")).toString());
    QVERIFY(failed && failed->cycle == 51001);
    QCOMPARE(lines.back().object.value(QStringLiteral("sha256")).toString().toLatin1(), failed->sha256);
    m_window.reset();
    startWindow(8);
    QVERIFY(!child<QWidget>(*m_window, "frmFailedRuns")->isVisible());
}

void TestTHauptReport::newEntriesGoIntoThePdfArchive()
{
    m_window->settings.pdfArchive = true;
    ProcessPlan p;
    p.cycleNumber = 52001;
    p.start = QDateTime(QDate(2026, 11, 3), QTime(10, 0));
    const LogFile file = makeLogFile(123, makeProcessLog(p));
    QVERIFY(writeLog(m_window->catalogue().logFolder(), file.name, file.bytes));
    m_window->refreshCatalogue();
    QVERIFY(waitForWork());
    // Without a click: the new entry's record, and only its.
    const QString pdf = m_window->catalogue().workDir() + QStringLiteral("/Archiv/2026/11/") +
                        QFileInfo(file.name).completeBaseName() + QStringLiteral(".pdf");
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(pdf), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(statusBar(*m_window)->currentMessage().contains(QStringLiteral("PDF-Archiv")),
                             30000);
    QCOMPARE(QDir(m_window->catalogue().workDir() + QStringLiteral("/Archiv"))
                 .entryList(QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("2026")});
    std::vector<JournalLine> lines;
    QVERIFY(Journal(m_window->catalogue().journalPath()).readLines(&lines));
    QCOMPARE(lines.back().act, QStringLiteral("pdf"));
    QCOMPARE(lines.back().object.value(QStringLiteral("file")).toString(), file.name);
}

QTEST_MAIN(TestTHauptReport)
#include "tst_thauptreport.moc"
