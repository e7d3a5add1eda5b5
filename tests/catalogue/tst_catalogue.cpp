/*
 * Tests the log catalogue in a fresh temporary working directory for each test. init lays out the
 * directory and opens an empty catalogue; a test then writes generated logs into the log folder,
 * refreshes in place or on a worker, and reads the rows back through the table cursor. The helpers
 * build process and event logs from plans, so each test states only the numbers it cares about.
 * The tests cover which files become rows, duplicates and replaced files, status texts, saving,
 * migration of an older layout, deletions, and reading only changed logs.
 */
#include "catalogue.h"
#include "logfile.h"
#include "loggen.h"
#include "refresh.h"
#include "table.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#endif

using namespace LogGen;

namespace {

// The columns compared across refreshes. device and cycle are signed as read from the table, so
// generated numbers above the signed range come back negative.
struct Row
{
    qint32 device;
    qint32 cycle;
    int machineType;
    QString code;
    QString file;
};

} // namespace

class TestCatalogue : public QObject
{
    Q_OBJECT

private:
    // Recreated in init and released in cleanup, the catalogue before the directory it works in.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Catalogue> m_catalogue;

    QString logFolder() const { return m_dir->filePath(QStringLiteral("Logs")); }
    // The checksum is built from the file name as well as the records. QVERIFY2 returns only from
    // this helper, so the calling test continues after a failure, which is still recorded.
    void writeLog(const QString &name, const QByteArray &records, const QString &folder = {})
    {
        QString error;
        QVERIFY2(LogGen::writeLog(folder.isEmpty() ? logFolder() : folder, name, withChecksum(records, name),
                                  &error),
                 qPrintable(error));
    }
    // The defaults give machine type 0, program kind 1 and no error flags, which the tests expect
    // to show as OK; both durations are always filled in.
    static QByteArray process(std::uint32_t device, std::uint32_t cycle, int machineType = 0, int kind = 1,
                              std::uint32_t errors = 0)
    {
        ProcessPlan s;
        s.deviceNumber = device;
        s.cycleNumber = cycle;
        s.machineType = std::uint8_t(machineType);
        s.programKind = std::uint8_t(kind);
        s.errorFlags = errors;
        s.cleaningMinutes = 2;
        s.disinfectionMinutes = 1;
        return makeProcessLog(s);
    }
    static QByteArray event(EventKind kind, std::uint32_t device, std::uint32_t cycle)
    {
        EventPlan s;
        s.kind = kind;
        s.deviceNumber = device;
        s.cycleNumber = cycle;
        return makeEventLog(s);
    }
    // Runs one refresh on the calling thread and returns its result, which is false while a worker
    // refresh runs (see noRefreshInsideRefresh).
    bool refresh() { return CatalogueRefresh(*m_catalogue).RefreshCatalogue(); }
    // Walks the table with first and next in its current order, so comparing two such lists
    // depends on both tables sorting alike.
    QList<Row> rows()
    {
        QList<Row> result;
        Table &t = m_catalogue->table();
        for (bool more = t.first(); more; more = t.next()) {
            result.append({t.asInteger(Catalogue::Geraetenummer), t.asInteger(Catalogue::Zyklusnummer),
                           t.asInteger(Catalogue::Maschinentyp), t.asString(Catalogue::Reinigung),
                           t.asString(Catalogue::Dateiname)});
        }
        return result;
    }

private slots:
    void init();
    void cleanup();
    void insertsOneRowPerProcessAndEvent();
    void duplicateCheck();
    void lastFileDecides();
    void skippedFiles();
    void statusTexts();
    void noRefreshInsideRefresh();
    void backgroundEqualsInPlace();
    void saveAndReopen();
    void migration();
    void refusesMissingAndForeignFiles();
    void deletions();
    void logsThatStayKeepTheirRows();
    void entryCountUnderFilter();
    void unchangedLogsAreNotRead();
    void replacedLogIsReadAndChecked();
    void rowsEqualAFullRead();
};

namespace {

// The status texts and the progress's end of a refresh.
QStringList textsOf(const QSignalSpy &spy)
{
    QStringList seen;
    for (const QList<QVariant> &args : spy)
        seen << args.at(0).toString();
    return seen;
}

} // namespace

// The working directory is laid out before a catalogue opens it, because OpenCatalogue fails where
// Logs.cds is missing.
void TestCatalogue::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QString error;
    QVERIFY2(Catalogue::initialiseWorkDir(m_dir->path(), &error), qPrintable(error));
    m_catalogue = std::make_unique<Catalogue>();
    m_catalogue->setWorkDir(m_dir->path());
    QVERIFY2(m_catalogue->OpenCatalogue(&error), qPrintable(error));
    QCOMPARE(m_catalogue->entryCount(), 0);
}

void TestCatalogue::cleanup()
{
    m_catalogue.reset();
    m_dir.reset();
}

// Codes follow from the content: machine type 2 with kind 1 gives OK, kind 2 with error flags 8
// gives QZ_PRUEF_ERR, kind 3 gives QZ_SERVICE_OK, and each event kind has its own code.
void TestCatalogue::insertsOneRowPerProcessAndEvent()
{
    writeLog(QStringLiteral("a.blg"), process(100, 1, 2, 1));
    writeLog(QStringLiteral("b.blg"), process(100, 2, 2, 2, 8));
    writeLog(QStringLiteral("c.blg"), process(100, 3, 2, 3));
    writeLog(QStringLiteral("f.blg"), event(EventKind::FilterCleaning, 100, 3));
    writeLog(QStringLiteral("v.blg"), event(EventKind::CartridgeChange, 100, 3));
    writeLog(QStringLiteral("s.blg"), event(EventKind::ServiceKit, 100, 3));
    QVERIFY(refresh());
    QCOMPARE(m_catalogue->entryCount(), 6);
    QMap<QString, QString> codes;
    for (const Row &r : rows())
        codes[r.file] = r.code;
    QCOMPARE(codes.value(QStringLiteral("a.blg")), QStringLiteral("OK"));
    QCOMPARE(codes.value(QStringLiteral("b.blg")), QStringLiteral("QZ_PRUEF_ERR"));
    QCOMPARE(codes.value(QStringLiteral("c.blg")), QStringLiteral("QZ_SERVICE_OK"));
    QCOMPARE(codes.value(QStringLiteral("f.blg")), QStringLiteral("FILTERWECHSEL"));
    QCOMPARE(codes.value(QStringLiteral("v.blg")), QStringLiteral("VE-PATRONE"));
    QCOMPARE(codes.value(QStringLiteral("s.blg")), QStringLiteral("SERVICE-KIT"));

    // The rows of a refresh are filled from the file: start, numbers, empty print date.
    Table &t = m_catalogue->table();
    QVERIFY(t.first());
    QVERIFY(t.asDateTime(Catalogue::Start) > 0);
    QVERIFY(t.asString(Catalogue::Druckdatum).isEmpty());
    // A refresh leaves the filter off.
    QVERIFY(!t.isFiltered());

    // A second refresh adds nothing.
    QVERIFY(refresh());
    QCOMPARE(m_catalogue->entryCount(), 6);
}

// Processes that share device, cycle and machine type make one row, so p2 adds nothing while p3,
// p4 and n add rows: four in all. f2 carries the filter's numbers at another time, and the counts
// expect one filter cleaning and one cartridge change.
void TestCatalogue::duplicateCheck()
{
    writeLog(QStringLiteral("p1.blg"), process(7, 42, 1));
    writeLog(QStringLiteral("p2.blg"), process(7, 42, 1)); // same machine, type and cycle
    writeLog(QStringLiteral("p3.blg"), process(7, 42, 2)); // another machine type
    writeLog(QStringLiteral("p4.blg"), process(8, 42, 1)); // another device
    writeLog(QStringLiteral("f1.blg"), event(EventKind::FilterCleaning, 7, 42));
    EventPlan later;
    later.deviceNumber = 7;
    later.cycleNumber = 42;
    later.time = later.time.addDays(3);
    writeLog(QStringLiteral("f2.blg"), makeEventLog(later)); // same event numbers, another time
    writeLog(QStringLiteral("v1.blg"), event(EventKind::CartridgeChange, 7, 42));
    // Negative numbers as signed 32-bit values.
    writeLog(QStringLiteral("n.blg"), process(0xfffffffbu, 0xffffffffu, 0));
    QVERIFY(refresh());
    int processes = 0;
    int filters = 0;
    int cartridges = 0;
    bool negative = false;
    for (const Row &r : rows()) {
        processes += Catalogue::isProcessCode(r.code);
        filters += r.code == QLatin1String("FILTERWECHSEL");
        cartridges += r.code == QLatin1String("VE-PATRONE");
        // 0xfffffffb and 0xffffffff read as signed 32-bit values become -5 and -1.
        negative |= r.device == -5 && r.cycle == -1;
    }
    QCOMPARE(processes, 4);
    QCOMPARE(filters, 1);
    QCOMPARE(cartridges, 1);
    QVERIFY(negative);
}

// When a file of the same name holds new content, a refresh takes the result code from it, yet
// keeps the row's start time and file name, although the new start lies a day later.
void TestCatalogue::lastFileDecides()
{
    writeLog(QStringLiteral("run.blg"), process(5, 9, 0, 1, 0));
    QVERIFY(refresh());
    QCOMPARE(rows().value(0).code, QStringLiteral("OK"));
    // The comma expression moves the cursor to the first row before its start is read.
    const double start = (m_catalogue->table().first(), m_catalogue->table().asDateTime(Catalogue::Start));
    // The file is replaced by one saying the run failed: the code follows, start and name stay.
    ProcessPlan s;
    s.deviceNumber = 5;
    s.cycleNumber = 9;
    s.errorFlags = 2;
    s.start = s.start.addDays(1);
    s.cleaningMinutes = 2;
    s.disinfectionMinutes = 1;
    writeLog(QStringLiteral("run.blg"), makeProcessLog(s));
    QVERIFY(refresh());
    QCOMPARE(rows().size(), 1);
    QCOMPARE(rows().value(0).code, QStringLiteral("FEHLER"));
    QCOMPARE(rows().value(0).file, QStringLiteral("run.blg"));
    m_catalogue->table().first();
    QCOMPARE(m_catalogue->table().asDateTime(Catalogue::Start), start);
}

void TestCatalogue::skippedFiles()
{
    // Every file here except the root twin.blg is passed over: an upper-case extension, machine
    // type 5, a run without a result, logs found only in a subfolder, a directory named like a
    // log, and on Unix a pipe and a link to a device.
    writeLog(QStringLiteral("upper.BLG"), process(1, 1));
    writeLog(QStringLiteral("type5.blg"), process(1, 2, 5));
    ProcessPlan unfinished;
    unfinished.cycleNumber = 3;
    unfinished.withResult = false;
    unfinished.cleaningMinutes = 2;
    writeLog(QStringLiteral("unfinished.blg"), makeProcessLog(unfinished));
    // Found in a subfolder, but read from the log folder by its name.
    writeLog(QStringLiteral("deep.blg"), process(1, 4), logFolder() + QStringLiteral("/sub"));
    writeLog(QStringLiteral("twin.blg"), process(1, 5), logFolder() + QStringLiteral("/sub"));
    // The root twin.blg is the one read, so the single row has cycle 6.
    writeLog(QStringLiteral("twin.blg"), process(1, 6));
    QDir(logFolder()).mkdir(QStringLiteral("dir.blg"));
#ifdef Q_OS_UNIX
    // A pipe named like a log would block a read for ever, a link may lead anywhere.
    QVERIFY(::mkfifo(QFile::encodeName(logFolder() + QStringLiteral("/pipe.blg")).constData(), 0644) == 0);
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), logFolder() + QStringLiteral("/zero.blg")));
#endif
    QVERIFY(refresh());
    const QList<Row> found = rows();
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().cycle, 6);
    QCOMPARE(found.first().file, QStringLiteral("twin.blg"));
}

// Three new logs give this exact sequence: a search text, an empty text, reading counts 0 to 2,
// checking counts 0 to 2, then the entry count. The last progress signal carries 0 as its second
// argument.
void TestCatalogue::statusTexts()
{
    writeLog(QStringLiteral("1.blg"), process(1, 1));
    writeLog(QStringLiteral("2.blg"), process(1, 2));
    writeLog(QStringLiteral("3.blg"), process(1, 3));
    QSignalSpy texts(m_catalogue.get(), &Catalogue::statusText);
    QSignalSpy progress(m_catalogue.get(), &Catalogue::progress);
    QVERIFY(refresh());
    QStringList seen;
    for (const QList<QVariant> &args : texts)
        seen << args.at(0).toString();
    QCOMPARE(seen,
             QStringList({QStringLiteral("Suche Dateien..."), QString(), QStringLiteral("Lese 0 von 3"),
                          QStringLiteral("Lese 1 von 3"), QStringLiteral("Lese 2 von 3"),
                          QStringLiteral("Prüfe 0 von 3"), QStringLiteral("Prüfe 1 von 3"),
                          QStringLiteral("Prüfe 2 von 3"), QStringLiteral("Anzahl der Logeinträge: 3")}));
    QVERIFY(!progress.isEmpty());
    QCOMPARE(progress.last().at(1).toInt(), 0); // the end of the progress
}

void TestCatalogue::noRefreshInsideRefresh()
{
    for (int i = 0; i < 5; ++i)
        writeLog(QStringLiteral("%1.blg").arg(i), process(1, std::uint32_t(i)));
    QSignalSpy finished(m_catalogue.get(), &Catalogue::refreshFinished);
    // startRefresh returns at once with the work on a worker, so isRefreshing is already true.
    m_catalogue->startRefresh();
    QVERIFY(m_catalogue->isRefreshing());
    // Requests while it runs, one bringing a new log: neither runs inside
    // the first, and the running refresh goes round once more.
    writeLog(QStringLiteral("late.blg"), process(1, 99));
    // An in-place refresh is refused while the worker runs, and the second startRefresh starts no
    // second worker: exactly one refreshFinished arrives.
    QVERIFY(!refresh());
    m_catalogue->startRefresh();
    QVERIFY(finished.wait(20000));
    // The short wait gives any further finished signal time to arrive before the count is checked.
    QTest::qWait(50);
    QCOMPARE(finished.size(), 1);
    QVERIFY(!m_catalogue->isRefreshing());
    const QList<Row> found = rows();
    // Six rows: the five logs plus late.blg.
    QCOMPARE(found.size(), 6);
    QStringList files;
    for (const Row &r : found) {
        QCOMPARE(r.device, 1);
        QCOMPARE(r.code, QStringLiteral("OK"));
        files << r.file;
    }
    QVERIFY(files.contains(QStringLiteral("late.blg")));
}

void TestCatalogue::backgroundEqualsInPlace()
{
    // Processes, events, a result that changes for an existing row, a twin
    // log of one process, a log that does not read: the rows of a refresh on
    // a worker are those of a refresh in place.
    writeLog(QStringLiteral("a.blg"), process(1, 1));
    writeLog(QStringLiteral("f.blg"), event(EventKind::FilterCleaning, 1, 1));
    writeLog(QStringLiteral("junk.blg"), QByteArray("not a log"));
    QVERIFY(refresh());
    writeLog(QStringLiteral("a2.blg"), process(1, 1, 0, 1, 1)); // the same run, now failed
    writeLog(QStringLiteral("b.blg"), process(2, 7));
    writeLog(QStringLiteral("b-twin.blg"), process(2, 7, 0, 1, 1));
    writeLog(QStringLiteral("k.blg"), event(EventKind::ServiceKit, 2, 3));
    // Saved before any refresh has read the new logs, so the copy starts from the same catalogue
    // state as the original.
    QVERIFY(m_catalogue->SaveCatalogue());

    // The same working directory twice.
    const QString copy = m_dir->filePath(QStringLiteral("copy"));
    QVERIFY(QDir().mkpath(QDir(copy).filePath(QStringLiteral("Logs"))));
    QVERIFY(QFile::copy(m_catalogue->catalogueFilePath(), QDir(copy).filePath(QStringLiteral("Logs.cds"))));
    // Only top-level files of the log folder are copied, which are all this test writes.
    for (const QFileInfo &f : QDir(logFolder()).entryInfoList(QDir::Files))
        QVERIFY(QFile::copy(f.filePath(), QDir(copy).filePath(QStringLiteral("Logs/") + f.fileName())));

    QVERIFY(refresh());
    const QList<Row> inPlace = rows();
    QCOMPARE(inPlace.size(), 4); // a (now failed), f, b, k

    // This one refreshes on a worker. Rows are compared by position, so both tables must come back
    // in the same order.
    Catalogue other;
    other.setWorkDir(copy);
    QVERIFY(other.OpenCatalogue());
    QSignalSpy finished(&other, &Catalogue::refreshFinished);
    other.startRefresh();
    QVERIFY(finished.wait(20000));
    QList<Row> background;
    Table &t = other.table();
    for (bool more = t.first(); more; more = t.next())
        background.append({t.asInteger(Catalogue::Geraetenummer), t.asInteger(Catalogue::Zyklusnummer),
                           t.asInteger(Catalogue::Maschinentyp), t.asString(Catalogue::Reinigung),
                           t.asString(Catalogue::Dateiname)});
    QCOMPARE(background.size(), inPlace.size());
    for (int i = 0; i < inPlace.size(); ++i) {
        QCOMPARE(background[i].file, inPlace[i].file);
        QCOMPARE(background[i].code, inPlace[i].code);
        QCOMPARE(background[i].device, inPlace[i].device);
        QCOMPARE(background[i].cycle, inPlace[i].cycle);
    }
}

// A print date set by hand survives saving and reopening, and the reopened table is ordered by its
// date index.
void TestCatalogue::saveAndReopen()
{
    writeLog(QStringLiteral("a.blg"), process(1, 1));
    writeLog(QStringLiteral("f.blg"), event(EventKind::FilterCleaning, 1, 1));
    QVERIFY(refresh());
    Table &t = m_catalogue->table();
    QVERIFY(t.first());
    t.edit();
    t.setValue(Catalogue::Druckdatum, QStringLiteral("12.12.2026"));
    QVERIFY(t.post());
    QString error;
    QVERIFY2(m_catalogue->SaveCatalogue(&error), qPrintable(error));

    Catalogue again;
    again.setWorkDir(m_dir->path());
    QVERIFY2(again.OpenCatalogue(&error), qPrintable(error));
    QCOMPARE(again.entryCount(), 2);
    QVERIFY(again.table().first());
    QCOMPARE(again.table().asString(Catalogue::Druckdatum), QStringLiteral("12.12.2026"));
    QCOMPARE(again.table().currentIndex(), Catalogue::ixSortByDate);
}

// Opening a file with only the first six field definitions rebuilds the rows from the logs: both
// logs appear with machine type 4, and the print date set on a.blg is gone.
void TestCatalogue::migration()
{
    writeLog(QStringLiteral("a.blg"), process(3, 1, 4));
    writeLog(QStringLiteral("b.blg"), process(3, 2, 4));
    // A catalogue of the older layout, without the machine type, with a print date.
    Table old;
    std::vector<FieldDef> six = Catalogue::fieldDefs();
    six.resize(6);
    old.setFieldDefs(six);
    QVERIFY(old.createDataSet());
    old.insert();
    old.setValue(Catalogue::Dateiname, QStringLiteral("a.blg"));
    old.setValue(Catalogue::Druckdatum, QStringLiteral("01.01.2020"));
    old.setValue(Catalogue::Reinigung, QStringLiteral("OK"));
    QVERIFY(old.post());
    const QString path = m_dir->filePath(QStringLiteral("Logs.cds"));
    QVERIFY(old.saveToFile(path));

    Catalogue migrated;
    migrated.setWorkDir(m_dir->path());
    QString error;
    QVERIFY2(migrated.OpenCatalogue(&error), qPrintable(error));
    QCOMPARE(migrated.entryCount(), 2);
    for (bool more = migrated.table().first(); more; more = migrated.table().next()) {
        QCOMPARE(migrated.table().asInteger(Catalogue::Maschinentyp), 4);
        QVERIFY(migrated.table().asString(Catalogue::Druckdatum).isEmpty());
    }
    // The file now has seven columns and the rebuilt rows, so a run that
    // ends without saving (the command-line list) leaves no empty catalogue.
    Table onDisk;
    QVERIFY(onDisk.loadFromFile(path));
    QCOMPARE(onDisk.fieldDefs(), Catalogue::fieldDefs());
    QCOMPARE(onDisk.recordCount(), 2);
}

// OpenCatalogue fails both for a missing Logs.cds and for a table file with other fields, and its
// error names the file.
void TestCatalogue::refusesMissingAndForeignFiles()
{
    QTemporaryDir other;
    Catalogue c;
    c.setWorkDir(other.path());
    QString error;
    QVERIFY(!c.OpenCatalogue(&error));
    QVERIFY2(error.contains(QStringLiteral("Logs.cds")), qPrintable(error));

    // A table file of another shape is not a catalogue.
    Table foreign;
    foreign.setFieldDefs({{QStringLiteral("Name"), FieldType::Text, 10}});
    QVERIFY(foreign.createDataSet());
    QVERIFY(foreign.saveToFile(other.filePath(QStringLiteral("Logs.cds"))));
    error.clear();
    QVERIFY(!c.OpenCatalogue(&error));
    QVERIFY2(error.contains(QStringLiteral("Logs.cds")), qPrintable(error));
}

void TestCatalogue::deletions()
{
    writeLog(QStringLiteral("a.blg"), process(1, 1));
    writeLog(QStringLiteral("b.blg"), process(1, 2));
    QVERIFY(refresh());
    QString error;
    // Reopening after the deletion shows one entry, so deleteEntry itself updates the saved file.
    QVERIFY(m_catalogue->SaveCatalogue(&error));

    // A single deletion removes the file and the row and keeps a usable catalogue file.
    const CatalogueEntry first = m_catalogue->entries({}).front();
    const DeleteOutcome outcome = m_catalogue->deleteEntry(first.id);
    QVERIFY2(outcome.ok(), qPrintable(outcome.error));
    QCOMPARE(outcome.rowsDeleted, 1);
    QVERIFY(!m_catalogue->entry(first.id));
    QVERIFY(!QFileInfo::exists(QDir(logFolder()).filePath(first.fileName)));
    Catalogue reopened;
    reopened.setWorkDir(m_dir->path());
    QVERIFY(reopened.OpenCatalogue(&error));
    QCOMPARE(reopened.entryCount(), 1);

    // A row never names a file outside the log folder.
    m_catalogue->DeleteLogFile(QStringLiteral("../Logs.cds"));
    // Logs.cds is the file that path would reach, and it is still there.
    QVERIFY(QFileInfo::exists(m_dir->filePath(QStringLiteral("Logs.cds"))));

    // Everything, also what the month filter hides.
    m_catalogue->setView({QDate(1999, 1, 1), EntryOrder::ByDate});
    // The 1999 view hides the last row, yet DeleteAllLogs(false) still deletes it and the log
    // folder while keeping the catalogue file.
    QCOMPARE(m_catalogue->DeleteAllLogs(false).rowsDeleted, 1);
    m_catalogue->setView({});
    QCOMPARE(m_catalogue->entryCount(), 0);
    QVERIFY(!QFileInfo::exists(logFolder()));
    QVERIFY(QFileInfo::exists(m_dir->filePath(QStringLiteral("Logs.cds"))));
    // Passing true also removes Logs.cds.
    QVERIFY(m_catalogue->DeleteAllLogs(true).ok());
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("Logs.cds"))));
}

void TestCatalogue::logsThatStayKeepTheirRows()
{
    writeLog(QStringLiteral("a.blg"), process(1, 1));
    writeLog(QStringLiteral("busy.blg"), process(1, 2));
    writeLog(QStringLiteral("c.blg"), process(1, 3));
    QVERIFY(refresh());
    // A log in use cannot be deleted; the platform says so by leaving it.
    const QString busy = QDir(logFolder()).filePath(QStringLiteral("busy.blg"));
    // The installed remover refuses busy.blg. For a directory it removes every other file and then
    // the directory, and it reports success when the path is gone.
    m_catalogue->setFileRemover([busy](const QString &path) {
        if (path == busy)
            return false;
        if (QFileInfo(path).isDir()) {
            for (const QFileInfo &f : QDir(path).entryInfoList(QDir::Files))
                if (f.filePath() != busy)
                    QFile::remove(f.filePath());
            // rmdir fails while busy.blg is still inside, so the folder stays.
            return QDir(path).rmdir(path) || !QFileInfo::exists(path);
        }
        return QFile::remove(path) || !QFileInfo::exists(path);
    });
    // Gives NoBookmark when no entry has that file name.
    const auto idOf = [&](const QString &file) {
        for (const CatalogueEntry &e : m_catalogue->entries({}))
            if (e.fileName == file)
                return e.id;
        return NoBookmark;
    };

    const EntryId busyEntry = idOf(QStringLiteral("busy.blg"));
    DeleteOutcome one = m_catalogue->deleteEntry(busyEntry);
    // A file that is kept keeps its row: rowsDeleted is 0 and the entry still exists.
    QCOMPARE(one.filesKept, QStringList({QStringLiteral("busy.blg")}));
    QCOMPARE(one.rowsDeleted, 0);
    QVERIFY(m_catalogue->entry(busyEntry));

    DeleteOutcome all = m_catalogue->DeleteAllLogs(false);
    QCOMPARE(all.filesKept, QStringList({QStringLiteral("busy.blg")}));
    // The two other rows go, busy.blg is reported as kept, and one entry remains.
    QCOMPARE(all.rowsDeleted, 2);
    QCOMPARE(m_catalogue->entryCount(), 1);
    QVERIFY(m_catalogue->entry(busyEntry));
    // The next refresh finds exactly what is on disk: nothing comes back unannounced.
    QVERIFY(refresh());
    QCOMPARE(m_catalogue->entryCount(), 1);
}

void TestCatalogue::entryCountUnderFilter()
{
    // 30 June 23:59 still falls in June, so with the filter on ShowEntryCount counts 1 of the 2
    // rows.
    ProcessPlan june;
    june.start = QDateTime(QDate(2018, 6, 30), QTime(23, 59));
    june.cleaningMinutes = 2;
    june.disinfectionMinutes = 1;
    writeLog(QStringLiteral("june.blg"), makeProcessLog(june));
    writeLog(QStringLiteral("other.blg"), process(1, 2));
    QVERIFY(refresh());
    QSignalSpy texts(m_catalogue.get(), &Catalogue::statusText);
    Table &t = m_catalogue->table();
    QVERIFY(t.setFilter(QStringLiteral("(Year(Start) IN (2018)) and (Month(Start) IN (6))")));
    t.setFiltered(true);
    m_catalogue->ShowEntryCount();
    QCOMPARE(texts.last().at(0).toString(), QStringLiteral("Anzahl der Logeinträge: 1"));
}

void TestCatalogue::unchangedLogsAreNotRead()
{
    for (int i = 0; i < 40; ++i)
        writeLog(QStringLiteral("%1.blg").arg(i), process(1, std::uint32_t(i)));
    QSignalSpy first(m_catalogue.get(), &Catalogue::statusText);
    QVERIFY(refresh());
    const QStringList firstTexts = textsOf(first);
    const QList<Row> before = rows();
    // logsOpened is a running counter, so the test compares differences: none after an untouched
    // refresh, one after a new log.
    const int opened = RefreshSteps::logsOpened();
    // Nothing touched: no log is opened, and the user sees the same refresh.
    QSignalSpy second(m_catalogue.get(), &Catalogue::statusText);
    QVERIFY(refresh());
    QCOMPARE(RefreshSteps::logsOpened(), opened);
    // A refresh that reads nothing still reports reading and checking every one of the 40 logs.
    QCOMPARE(textsOf(second), firstTexts);
    QCOMPARE(rows().size(), before.size());
    // A new log is the only one read.
    writeLog(QStringLiteral("new.blg"), process(1, 77));
    QVERIFY(refresh());
    QCOMPARE(RefreshSteps::logsOpened(), opened + 1);
    QCOMPARE(m_catalogue->entryCount(), 41);
}

void TestCatalogue::replacedLogIsReadAndChecked()
{
#ifndef Q_OS_UNIX
    QSKIP("file ids are kept where the platform has them");
#else
    writeLog(QStringLiteral("run.blg"), process(5, 9, 0, 1, 0));
    QVERIFY(refresh());
    // Clears acts left from the first refresh, so only the replacement's acts are counted later.
    m_catalogue->takePendingActs();
    const QString path = QDir(logFolder()).filePath(QStringLiteral("run.blg"));
    // Another log of the same size under the same name, with the same
    // modification time: only the file id tells it apart.
    const QByteArray other = withChecksum(process(5, 9, 0, 1, 2), QStringLiteral("run.blg"));
    QCOMPARE(other.size(), QFileInfo(path).size());
    const QString temp = QDir(logFolder()).filePath(QStringLiteral("run.tmp"));
    {
        QFile f(temp);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(other);
    }
    struct stat original;
    QVERIFY(::stat(QFile::encodeName(path).constData(), &original) == 0);
    // The temporary file gets the original's access and modification times before rename puts it
    // in place, so name, size and time all match.
    const struct timespec times[2] = {original.st_atim, original.st_mtim};
    QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(temp).constData(), times, 0) == 0);
    QVERIFY(::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) == 0);

    const int opened = RefreshSteps::logsOpened();
    QVERIFY(refresh());
    QCOMPARE(RefreshSteps::logsOpened(), opened + 1);
    QCOMPARE(rows().value(0).code, QStringLiteral("FEHLER"));
    // The change is on record, once: the next refresh does not read it again.
    const std::vector<JournalAct> acts = m_catalogue->takePendingActs();
    QCOMPARE(acts.size(), size_t(1));
    // The replacement is recorded as a single mismatch act; the next refresh opens no log and
    // records nothing.
    QCOMPARE(acts[0].act, QStringLiteral("mismatch"));
    QVERIFY(refresh());
    QCOMPARE(RefreshSteps::logsOpened(), opened + 1);
    QVERIFY(m_catalogue->takePendingActs().empty());
#endif
}

// Refreshes the changed folder twice: incrementally from the saved file stamps, and in a second
// catalogue whose Dateistand values are cleared so every log is read. Both must list the same
// entries.
void TestCatalogue::rowsEqualAFullRead()
{
    for (int i = 0; i < 12; ++i)
        writeLog(QStringLiteral("%1.blg").arg(i), process(2, std::uint32_t(i), i % 5));
    writeLog(QStringLiteral("filter.blg"), event(EventKind::FilterCleaning, 2, 3));
    QVERIFY(refresh());
    QVERIFY(m_catalogue->SaveCatalogue());
    // Added, removed, replaced (result changed), and one moved into a subfolder.
    writeLog(QStringLiteral("added.blg"), process(2, 40));
    QVERIFY(QFile::remove(QDir(logFolder()).filePath(QStringLiteral("3.blg"))));
    writeLog(QStringLiteral("5.blg"), process(2, 5, 0, 1, 4));
    writeLog(QStringLiteral("7.blg"), process(2, 7, 2, 1, 0),
             QDir(logFolder()).filePath(QStringLiteral("sub")));
    writeLog(QStringLiteral("sub.blg"), process(2, 41), QDir(logFolder()).filePath(QStringLiteral("sub")));

    // The same catalogue read in full: its rows forget their file stamps.
    Catalogue full;
    full.setWorkDir(m_dir->path());
    QVERIFY(full.OpenCatalogue());
    std::vector<Bookmark> ids;
    // Bookmarks are gathered first and changed afterwards, so no row is changed while forEachRow
    // walks them.
    full.table().forEachRow([&](Bookmark id, const std::vector<QVariant> &) { ids.push_back(id); });
    for (Bookmark id : ids)
        QVERIFY(full.table().setValueOf(id, Catalogue::Dateistand, QString()));
    QVERIFY(CatalogueRefresh(full).RefreshCatalogue());
    QVERIFY(refresh());

    const auto key = [](const CatalogueEntry &e) {
        // Start is printed to six decimals, so both refreshes must agree on start times to that
        // precision.
        return QStringLiteral("%1 %2 %3 %4 %5 %6")
            .arg(e.start, 0, 'f', 6)
            .arg(e.deviceNumber)
            .arg(e.cycle)
            .arg(e.machineType)
            .arg(e.resultCode, e.fileName);
    };
    QStringList incremental, whole;
    for (const CatalogueEntry &e : m_catalogue->entries({}))
        incremental << key(e);
    for (const CatalogueEntry &e : full.entries({}))
        whole << key(e);
    QCOMPARE(incremental, whole);
    // The removed log keeps its row; a log only in a subfolder is looked for
    // in the log folder itself and gives none.
    QCOMPARE(incremental.size(), 14);
}

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
