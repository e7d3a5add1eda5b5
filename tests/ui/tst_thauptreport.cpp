#include "catalogue.h"
#include "dialogs.h"
#include "cataloguemodel.h"
#include "logfile.h"
#include "loggen.h"
#include "refresh.h"
#include "reportpreview.h"
#include "textcache.h"
#include "thaupt.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace LogGen;

class TestTHauptReport : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<THaupt> m_window;

    QPoint rowCentre(int row) const
    {
        return m_window->DBGrid1->visualRect(m_window->DBGrid1->model()->index(row, 0)).center();
    }

private slots:
    void initTestCase();
    void cleanupTestCase() { m_window.reset(); }
    void clicksWithin150msBuildOnce();
    void arrowKeysRebuildPageDownDoesNot();
    void deleteSingleEntry();
    void deleteWholeDatabase();
};

void TestTHauptReport::initTestCase()
{
    TextCache::instance().fill();
    const QString work = m_dir.filePath(QStringLiteral("work"));
    QVERIFY(Catalogue::initialiseWorkDir(work));
    for (int i = 0; i < 6; ++i) {
        ProcessPlan p;
        p.cycleNumber = std::uint32_t(100 + i);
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
    StartupEnvironment e;
    e.programFilePath = QCoreApplication::applicationDirPath() + QStringLiteral("/corvanta-printer");
    e.currentDir = m_dir.path();
    e.iniPath = m_dir.filePath(QStringLiteral("test.ini"));
    e.volumes = [] { return QList<Platform::Volume>(); };
    QFile ini(e.iniPath);
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[PATH]\nWORK=" + work.toUtf8() + "\n");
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

QTEST_MAIN(TestTHauptReport)
#include "tst_thauptreport.moc"
