#include "catalogue.h"
#include "dialogs.h"
#include "fakeprinters.h"
#include "cataloguemodel.h"
#include "logfile.h"
#include "loggen.h"
#include "refresh.h"
#include "reportpreview.h"
#include "textcache.h"
#include "texts.h"
#include "thaupt.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace LogGen;

class TestTHauptReport : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    StartupEnvironment m_environment;
    FakePrinters m_printers;
    std::unique_ptr<THaupt> m_window;
    QString m_archive;
    int m_stampedAtExport = -1;

    QString cell(int row, int column) const
    {
        return m_window->DBGrid1->model()->index(row, column).data().toString();
    }

    QPoint rowCentre(int row) const
    {
        return m_window->DBGrid1->visualRect(m_window->DBGrid1->model()->index(row, 0)).center();
    }

private slots:
    void initTestCase();
    void cleanupTestCase() { m_window.reset(); }
    void clicksWithin150msBuildOnce();
    void arrowKeysRebuildPageDownDoesNot();
    void printMarkedRowsSkipsDamagedLog();
    void printWithoutPrinterSaysSo();
    void printStampsEntryHiddenByFilter();
    void printStopsWhenReportCannotBeBuilt();
    void deleteSingleEntry();
    void exportDatabase();
    void deleteWholeDatabase();
    void importRestoresCatalogueAndLogs();
};

void TestTHauptReport::initTestCase()
{
    TextCache::instance().fill();
    const QString work = m_dir.filePath(QStringLiteral("work"));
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
    m_printers.existing = {QStringLiteral("Recorder")};
    m_environment.printerSelection = &m_printers;
    StartupEnvironment &e = m_environment;
    e.programFilePath = QCoreApplication::applicationDirPath() + QStringLiteral("/corvanta-printer");
    e.currentDir = m_dir.path();
    e.iniPath = m_dir.filePath(QStringLiteral("test.ini"));
    e.volumes = [] { return QList<Platform::Volume>(); };
    QFile ini(e.iniPath);
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[PATH]\nWORK=" + work.toUtf8() + "\n[PRINTER]\nDEVICE=Recorder\n");
    ini.close();
    m_window = std::make_unique<THaupt>(e);
    QString error;
    QVERIFY2(m_window->initialise(&error), qPrintable(error));
    m_window->closeWithoutSave = true;
    m_window->resize(1180, 760);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QCOMPARE(m_window->DBGrid1->model()->rowCount(), 6);
}

void TestTHauptReport::clicksWithin150msBuildOnce()
{
    QVERIFY(!m_window->tbPrint->isEnabled());
    QWidget *viewport = m_window->DBGrid1->viewport();
    for (int row : {0, 1, 3})
        QTest::mouseClick(viewport, Qt::LeftButton, {}, rowCentre(row));
    QVERIFY(m_window->tmrCreateReport.isActive());
    QCOMPARE(m_window->shownEntry(), NoBookmark); // nothing built yet
    QTRY_VERIFY_WITH_TIMEOUT(m_window->shownEntry() != NoBookmark, 2000);
    QCOMPARE(m_window->shownEntry(), m_window->catalogueModel().bookmarkAt(3));
    QVERIFY(m_window->tbPrint->isEnabled());
    QVERIFY(m_window->sbBericht->pageCount() == 1);
    QVERIFY(m_window->previewShown);
    const QString shot = qEnvironmentVariable("CORVANTA_SCREENSHOT");
    if (!shot.isEmpty())
        m_window->grab().save(shot);
}

void TestTHauptReport::arrowKeysRebuildPageDownDoesNot()
{
    QTableView *grid = m_window->DBGrid1;
    grid->setFocus();
    const Bookmark before = m_window->shownEntry();
    QTest::keyClick(grid, Qt::Key_PageDown);
    QVERIFY(!m_window->tmrCreateReport.isActive());
    QTest::qWait(250);
    QCOMPARE(m_window->shownEntry(), before);
    QTest::keyClick(grid, Qt::Key_Up);
    QVERIFY(m_window->tmrCreateReport.isActive());
    QTRY_VERIFY_WITH_TIMEOUT(m_window->shownEntry() != before, 2000);
    QCOMPARE(m_window->shownEntry(), m_window->catalogueModel().bookmarkAt(grid->currentIndex().row()));
}

void TestTHauptReport::printMarkedRowsSkipsDamagedLog()
{
    QTableView *grid = m_window->DBGrid1;
    const Table &table = m_window->catalogue().table();
    const QString logs = m_window->catalogue().logFolder();
    const auto cycle = [&](int row) { return table.valueAt(row, table.fieldIndex(Catalogue::Zyklusnummer)).toString(); };
    // The middle one of three marked rows has a damaged log.
    const QString damagedPath =
        QDir(logs).filePath(table.valueAt(1, table.fieldIndex(Catalogue::Dateiname)).toString());
    QFile file(damagedPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray intact = file.readAll();
    file.close();
    QVERIFY(LogGen::writeLog(logs, QFileInfo(damagedPath).fileName(), damaged(intact, Damage::Checksum)));

    grid->clearSelection();
    for (int row : {0, 1, 2})
        grid->selectionModel()->select(grid->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    m_printers.printed.clear();
    Dialogs::clearShownTexts();
    Dialogs::answerNext({QMessageBox::Ok, QMessageBox::Ok});
    m_window->mnuPrintClick();
    QCOMPARE(Dialogs::shownTexts(), (QStringList{QStringLiteral("Alle markierten Einträge drucken? (3)"),
                                                 QStringLiteral("Die Logdatei ist fehlerhaft")}));
    QCOMPARE(m_printers.printed.size(), 2);
    QVERIFY(m_printers.printed[0].contains(cycle(0)));
    QVERIFY(m_printers.printed[1].contains(cycle(2)));
    const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    QCOMPARE(cell(0, 3), today);
    QCOMPARE(cell(1, 3), QString());
    QCOMPARE(cell(2, 3), today);
    // The preview shows the last printed entry.
    QCOMPARE(m_window->shownEntry(), m_window->catalogueModel().bookmarkAt(2));
    QVERIFY(LogGen::writeLog(logs, QFileInfo(damagedPath).fileName(), intact));

    // Cancelling the question prints nothing.
    Dialogs::answerNext({QMessageBox::Cancel});
    m_window->mnuPrintClick();
    QCOMPARE(m_printers.printed.size(), 2);
}

void TestTHauptReport::printWithoutPrinterSaysSo()
{
    QTableView *grid = m_window->DBGrid1;
    grid->clearSelection();
    grid->selectRow(4);
    m_printers.existing.clear();
    m_printers.printed.clear();
    Dialogs::clearShownTexts();
    Dialogs::answerNext({QMessageBox::Ok});
    m_window->mnuPrintClick();
    // Nothing printed, nothing stamped, and the user is told which printer is missing.
    QCOMPARE(Dialogs::shownTexts().size(), 1);
    QVERIFY(Dialogs::shownTexts().constFirst().contains(QStringLiteral("\"Recorder\"")));
    QVERIFY(m_printers.printed.isEmpty());
    QCOMPARE(cell(4, 3), QString());
    m_printers.existing = {QStringLiteral("Recorder")};
}

void TestTHauptReport::printStampsEntryHiddenByFilter()
{
    // The preview shows row 4 (not yet stamped); a month without any entry hides it.
    const Bookmark shown = m_window->shownEntry();
    QCOMPARE(shown, m_window->catalogueModel().bookmarkAt(4));
    m_window->dtpFilter->setDate(QDate(2018, 6, 1));
    m_window->tbFilterClick();
    QCOMPARE(m_window->DBGrid1->model()->rowCount(), 0);
    m_printers.printed.clear();
    Dialogs::clearShownTexts();
    m_window->mnuPrintClick();
    QCOMPARE(m_printers.printed.size(), 1);
    QVERIFY(Dialogs::shownTexts().isEmpty());
    // Still filtered; the printed entry carries today's date.
    QCOMPARE(m_window->DBGrid1->model()->rowCount(), 0);
    m_window->tbFilterClick();
    QCOMPARE(cell(4, 3), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
}

void TestTHauptReport::printStopsWhenReportCannotBeBuilt()
{
    QTableView *grid = m_window->DBGrid1;
    grid->clearSelection();
    for (int row : {0, 2})
        grid->selectionModel()->select(grid->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    m_window->reportBuilder().setProjectFile(m_dir.filePath(QStringLiteral("missing.rav")));
    m_printers.printed.clear();
    Dialogs::clearShownTexts();
    Dialogs::answerNext({QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok});
    m_window->mnuPrintClick();
    // The question, then one message naming the project; nothing printed, the run stopped.
    QCOMPARE(Dialogs::shownTexts().size(), 2);
    QVERIFY(Dialogs::shownTexts().at(1).contains(QStringLiteral("missing.rav")));
    QVERIFY(m_printers.printed.isEmpty());
    Dialogs::answerNext({});
    m_window->reportBuilder().setProjectFile(
        QDir(m_window->settings.programDir).filePath(QStringLiteral("Protokoll.rav")));
}

void TestTHauptReport::deleteSingleEntry()
{
    QTableView *grid = m_window->DBGrid1;
    const int before = grid->model()->rowCount();
    const QString logs = m_window->catalogue().logFolder();
    const int filesBefore = QDir(logs).entryList(QDir::Files).size();

    // Two marked rows: refused, nothing deleted, the button disabled.
    grid->selectRow(0);
    grid->selectionModel()->select(grid->model()->index(1, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    Dialogs::clearShownTexts();
    Dialogs::answerNext({QMessageBox::Ok});
    m_window->tbDeleteClick();
    QCOMPARE(Dialogs::shownTexts(), QStringList{QStringLiteral("Es können nur einzelne Einträge gelöscht werden")});
    QCOMPARE(grid->model()->rowCount(), before);
    QVERIFY(!m_window->tbDelete->isEnabled());

    // Cancel changes nothing.
    grid->clearSelection();
    grid->setCurrentIndex(grid->model()->index(2, 0));
    Dialogs::answerNext({QMessageBox::Cancel});
    m_window->tbDeleteClick();
    QCOMPARE(grid->model()->rowCount(), before);

    // OK: the current row, its log and the catalogue file at once.
    const QString name = m_window->catalogue().table().asString(Catalogue::Dateiname);
    Dialogs::answerNext({QMessageBox::Ok});
    m_window->tbDeleteClick();
    QCOMPARE(grid->model()->rowCount(), before - 1);
    QVERIFY(!QFileInfo::exists(QDir(logs).filePath(name)));
    QCOMPARE(QDir(logs).entryList(QDir::Files).size(), filesBefore - 1);
    QCOMPARE(m_window->sbBericht->pageCount(), 0);
    QVERIFY(!m_window->tbPrint->isEnabled());
    Catalogue onDisk;
    onDisk.setWorkDir(m_window->settings.workDir);
    QVERIFY(onDisk.OpenCatalogue());
    QCOMPARE(onDisk.entryCount(), before - 1);
}

void TestTHauptReport::deleteWholeDatabase()
{
    m_window->dtpFilter->setDate(QDate(2024, 3, 1));
    m_window->tbFilterClick(); // the month filter on: every row goes all the same
    Dialogs::answerNext({QMessageBox::Ok});
    m_window->mnuLoeschenClick();
    QCOMPARE(m_window->DBGrid1->model()->rowCount(), 0);
    QCOMPARE(m_window->findChild<QLabel *>(QStringLiteral("statusPanel"))->text(),
             QStringLiteral("Anzahl der Logeinträge: 0"));
    QVERIFY(QFileInfo(m_window->catalogue().logFolder()).isDir());
    QVERIFY(QDir(m_window->catalogue().logFolder()).isEmpty());
    QVERIFY(!m_window->tbPrint->isEnabled() && !m_window->tbDelete->isEnabled());
}

void TestTHauptReport::exportDatabase()
{
    const QString folder = m_dir.filePath(QStringLiteral("backup"));
    QVERIFY(QDir().mkpath(folder));
    Dialogs::clearShownTexts();
    Dialogs::answerNextPaths({folder});
    Dialogs::answerNext({QMessageBox::Ok});
    m_window->mnuExportClick();
    QCOMPARE(Dialogs::shownTexts(), QStringList{tx(TextId::_SDieDatenbankWurdeErfolgreich)});
    const QStringList archives = QDir(folder).entryList({QStringLiteral("*.zip")});
    QCOMPARE(archives.size(), 1);
    m_archive = QDir(folder).filePath(archives.constFirst());
    QCOMPARE(m_window->settings.backupPath, QDir::toNativeSeparators(folder));
    QVERIFY(m_window->pbProgress->isHidden());
    const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    m_stampedAtExport = 0;
    for (int row = 0; row < m_window->DBGrid1->model()->rowCount(); ++row)
        m_stampedAtExport += cell(row, 3) == today;
    QVERIFY(m_stampedAtExport > 0);

    // A refused archive changes nothing and says why.
    const int rows = m_window->DBGrid1->model()->rowCount();
    const QString bogus = m_dir.filePath(QStringLiteral("bogus.zip"));
    QVERIFY(LogGen::writeLog(m_dir.path(), QStringLiteral("bogus.zip"), "PK not an archive"));
    Dialogs::clearShownTexts();
    Dialogs::answerNextPaths({bogus});
    Dialogs::answerNext({QMessageBox::Ok, QMessageBox::Ok});
    m_window->mnuImportClick();
    QCOMPARE(Dialogs::shownTexts().size(), 2);
    QVERIFY(m_window->isVisible());
    QCOMPARE(m_window->DBGrid1->model()->rowCount(), rows);
    QCOMPARE(QDir(m_window->catalogue().logFolder()).entryList(QDir::Files).size(), rows);
}

void TestTHauptReport::importRestoresCatalogueAndLogs()
{
    QVERIFY(!m_archive.isEmpty());
    QCOMPARE(m_window->DBGrid1->model()->rowCount(), 0);
    // The export comes back whole; the program ends and starts again on it.
    Dialogs::answerNextPaths({m_archive});
    Dialogs::answerNext({QMessageBox::Ok, QMessageBox::Ok});
    m_window->mnuImportClick();
    QVERIFY(m_window->closeWithoutSave);
    QVERIFY(!m_window->isVisible());
    m_window.reset();
    m_window = std::make_unique<THaupt>(m_environment);
    QString error;
    QVERIFY2(m_window->initialise(&error), qPrintable(error));
    m_window->closeWithoutSave = true;
    QCOMPARE(m_window->DBGrid1->model()->rowCount(), 5);
    const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    int stamped = 0;
    for (int row = 0; row < 5; ++row)
        stamped += cell(row, 3) == today;
    QCOMPARE(stamped, m_stampedAtExport);
    QCOMPARE(QDir(m_window->catalogue().logFolder()).entryList(QDir::Files).size(), 5);
}

QTEST_MAIN(TestTHauptReport)
#include "tst_thauptreport.moc"
