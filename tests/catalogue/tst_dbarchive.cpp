/*
 * Tests the export of a working directory (its Logs folder and the Logs.cds catalogue) into a zip
 * archive, and the import of such an archive back over it, using minizip directly to build bad
 * archives and to read the results. Before each test, init creates a fresh temporary root. Inside
 * it, makeDatabase builds a catalogued database of three logs in the work folder, and exportNow
 * writes an archive into a sibling backups folder. A test takes a snapshot of the whole root
 * before an import and another after it, to prove that the import either restores the exported
 * state or changes nothing. Hooks passed to DbArchive collect progress pairs, or refuse chosen
 * renames by their position in the order they are tried.
 */
#include "catalogue.h"
#include "dbarchive.h"
#include "logfile.h"
#include "loggen.h"
#include "refresh.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QtEndian>
#include <map>
#include <optional>
#include <unzip.h>
#include <zip.h>
#include <zlib.h>

using namespace LogGen;

namespace {

// One member of an archive built by a test.
struct Member
{
    QByteArray name;
    QByteArray data;
    // Written as given (method 8 or 0) with this CRC instead of the right one.
    std::optional<uLong> wrongCrc = {};
    // Compression method handed to minizip: 0 stores the bytes as they are, while Z_DEFLATED
    // deflates them. In raw mode, Z_DEFLATED only labels the bytes as a deflate stream.
    int method = Z_DEFLATED;
};
using Members = QList<Member>;

} // namespace

// Registers Member so that a QList of it can serve as a QTest data column.
Q_DECLARE_METATYPE(Member)

namespace {

// All bytes of the file, or an empty array when it can't be opened; callers that need real content
// check for emptiness themselves.
QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Builds an archive from the members in the given order. It returns false if any minizip step
// fails, though it still closes the archive.
bool writeZip(const QString &path, const Members &members)
{
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    bool ok = true;
    for (const Member &m : members) {
        zip_fileinfo info{};
        const bool raw = m.wrongCrc.has_value();
        // Raw mode (the argument derived from wrongCrc) writes the bytes unchanged under the given
        // method. A stored member keeps its content, and a "deflated" one may be an invalid
        // stream. Flag 0x800 is the zip marker for UTF-8 names.
        ok = ok && zipOpenNewFileInZip4_64(zip, m.name.constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                           m.method, Z_DEFAULT_COMPRESSION, raw ? 1 : 0, -MAX_WBITS, 8,
                                           Z_DEFAULT_STRATEGY, nullptr, 0, 0, 0x800, 0) == ZIP_OK;
        ok = ok && zipWriteInFileInZip(zip, m.data.constData(), unsigned(m.data.size())) == ZIP_OK;
        // In raw mode minizip computes neither the size nor the CRC. So the uncompressed size is
        // taken as the data length, and the deliberately wrong CRC is recorded.
        ok = ok && (raw ? zipCloseFileInZipRaw64(zip, ZPOS64_T(m.data.size()), *m.wrongCrc)
                        : zipCloseFileInZip(zip)) == ZIP_OK;
    }
    // zipClose runs before ok is checked, so the archive is finished even after a member failed.
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

// Every file below `dir` with its bytes, so that "untouched" can be compared.
std::map<QString, QByteArray> snapshot(const QString &dir)
{
    // Keys are paths relative to dir, and folders map to "<dir>". Adding or removing even an empty
    // or hidden folder therefore changes the snapshot.
    std::map<QString, QByteArray> files;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(dir).relativeFilePath(path)] =
            it.fileInfo().isDir() ? QByteArray("<dir>") : contents(path);
    }
    return files;
}

// The local file headers, walked one by one from the start of the archive.
struct LocalHeader
{
    QByteArray name;
    quint16 flag = 0;
    quint16 method = 0;
};

QList<LocalHeader> localHeaders(const QByteArray &zip)
{
    QList<LocalHeader> headers;
    qsizetype at = 0;
    // Stops at the first four bytes that aren't a local header signature, which in a well-formed
    // archive is the start of the central directory. A header cut short by the end of the data
    // also ends the walk.
    while (at + 30 <= zip.size() && qFromLittleEndian<quint32>(zip.constData() + at) == 0x04034b50u) {
        const char *h = zip.constData() + at;
        LocalHeader l;
        // The offsets follow the fixed 30-byte local header of the zip format: flags at 6, method
        // at 8, compressed size at 18, and name and extra-field lengths at 26 and 28.
        l.flag = qFromLittleEndian<quint16>(h + 6);
        l.method = qFromLittleEndian<quint16>(h + 8);
        const quint32 compressed = qFromLittleEndian<quint32>(h + 18);
        const quint16 nameLength = qFromLittleEndian<quint16>(h + 26);
        const quint16 extraLength = qFromLittleEndian<quint16>(h + 28);
        l.name = zip.mid(at + 30, nameLength);
        headers << l;
        // Skips the name, the extra field and the data. This relies on the compressed size being
        // stored in the local header; if it were zero, the walk would stop early and the count
        // check in the test would fail.
        at += 30 + nameLength + extraLength + qsizetype(compressed);
    }
    return headers;
}

// Central directory entries as minizip reads them, with each member's content.
struct Entry
{
    QByteArray name;
    unz_file_info64 info;
    QByteArray data;
};

// Members in central-directory order, each read to its end. The list is empty when minizip can't
// open the file.
QList<Entry> readZip(const QString &path)
{
    QList<Entry> entries;
    unzFile zip = unzOpen64(QFile::encodeName(path).constData());
    if (!zip)
        return entries;
    for (int s = unzGoToFirstFile(zip); s == UNZ_OK; s = unzGoToNextFile(zip)) {
        Entry e;
        char name[512];
        unzGetCurrentFileInfo64(zip, &e.info, name, sizeof name, nullptr, 0, nullptr, 0);
        e.name = QByteArray(name, qsizetype(e.info.size_filename));
        unzOpenCurrentFile(zip);
        char buf[4096];
        int n;
        while ((n = unzReadCurrentFile(zip, buf, sizeof buf)) > 0)
            e.data.append(buf, n);
        // minizip reports a CRC mismatch only when a fully read member is closed. The marker then
        // replaces the data, so any content comparison fails.
        if (unzCloseCurrentFile(zip) != UNZ_OK)
            e.data = "<crc error>";
        entries << e;
    }
    unzClose(zip);
    return entries;
}

} // namespace

class TestDbArchive : public QObject
{
    Q_OBJECT

private:
    // Recreated by init for every test function and data row, so each run starts from an empty
    // root. The work folder, the backups folder and test archives sit side by side in it.
    std::unique_ptr<QTemporaryDir> m_dir;

    QString work() const { return m_dir->filePath(QStringLiteral("work")); }
    QString logs() const { return work() + QStringLiteral("/Logs"); }
    // A name with non-ASCII characters, as the folders of German users have.
    QString backups() const { return m_dir->filePath(QStringLiteral("Sicherung \u00c4rger")); }

    // A minimal process log for the given cycle number, with one-minute cleaning and disinfection
    // phases.
    static QByteArray process(std::uint32_t cycle)
    {
        ProcessPlan s;
        s.cycleNumber = cycle;
        s.cleaningMinutes = 1;
        s.disinfectionMinutes = 1;
        return makeProcessLog(s);
    }
    // A log file named `name` in `folder`, modified at `modified`.
    static void put(const QString &folder, const QString &name, std::uint32_t cycle,
                    const QDateTime &modified)
    {
        // The modification time is set only after writing, because the write itself stamps the
        // current time. Qt needs the file open to change its times.
        QVERIFY(writeLog(folder, name, withChecksum(process(cycle), name)));
        QFile f(QDir(folder).filePath(name));
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    // A working directory with three logs catalogued, one of them printed.
    void makeDatabase()
    {
        QVERIFY(Catalogue::initialiseWorkDir(work()));
        // Each log gets a time with even seconds, because zip timestamps keep seconds in steps of
        // two and the export test compares them exactly.
        for (std::uint32_t c = 1; c <= 3; ++c)
            put(logs(), QStringLiteral("log%1.blg").arg(c), c,
                QDateTime(QDate(2020, 1, int(c)), QTime(10, 20, 30)));
        Catalogue catalogue;
        catalogue.setWorkDir(work());
        QVERIFY(catalogue.OpenCatalogue());
        // After the refresh catalogues the three logs, the first row gets a print date. A restore
        // can then be checked for row data, not just for row counts.
        QVERIFY(CatalogueRefresh(catalogue).RefreshCatalogue());
        Table &t = catalogue.table();
        QVERIFY(t.first());
        QVERIFY(t.edit());
        QVERIFY(t.setValue(Catalogue::Druckdatum, QStringLiteral("01.02.2021")));
        QVERIFY(t.post());
        QVERIFY(catalogue.SaveCatalogue());
    }
    // The default start time yields the archive name checked in the first row of archiveName.
    QString exportNow(const QDateTime &when = QDateTime(QDate(2021, 4, 20), QTime(9, 5, 7)))
    {
        QDir().mkpath(backups());
        QString path;
        QString error;
        const bool ok = DbArchive::exportDatabase(work(), backups(), when, &path, &error);
        if (!ok)
            qWarning("%s", qPrintable(error));
        // An empty path on failure lets callers check the result with isEmpty.
        return ok ? path : QString();
    }

private slots:
    void init();
    void cleanup();
    void archiveName_data();
    void archiveName();
    void exportWritesLogsThenCatalogue();
    void exportReplacesArchiveOfSameName();
    void roundTripRestoresDatabase();
    void refusedArchiveLeavesDatabase_data();
    void refusedArchiveLeavesDatabase();
    void membersArePlacedByName();
    void failedSwapKeepsOldDatabase_data();
    void failedSwapKeepsOldDatabase();
    void runsOnAWorkerThread();
};

void TestDbArchive::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestDbArchive::cleanup()
{
    m_dir.reset();
}

void TestDbArchive::archiveName_data()
{
    QTest::addColumn<QDateTime>("started");
    QTest::addColumn<QString>("name");
    // Fields have no zero padding and use the 24-hour clock: for example, hour 9, minute 5 and
    // second 7 become "9-5-7".
    QTest::newRow("no leading zeros") << QDateTime(QDate(2021, 4, 20), QTime(9, 5, 7))
                                      << QStringLiteral("Corvanta-Printer_Export_2021-4-20_9-5-7.zip");
    QTest::newRow("two digits, 24 h") << QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58))
                                      << QStringLiteral("Corvanta-Printer_Export_2024-12-31_23-59-58.zip");
    QTest::newRow("midnight") << QDateTime(QDate(2030, 1, 1), QTime(0, 0, 0))
                              << QStringLiteral("Corvanta-Printer_Export_2030-1-1_0-0-0.zip");
}

void TestDbArchive::archiveName()
{
    QFETCH(QDateTime, started);
    QFETCH(QString, name);
    QCOMPARE(DbArchive::exportFileName(started), name);
}

void TestDbArchive::exportWritesLogsThenCatalogue()
{
    makeDatabase();
    // Not exported: other endings (".blg" is case-sensitive), subfolders and their logs.
    put(logs(), QStringLiteral("upper.BLG"), 7, QDateTime(QDate(2020, 5, 5), QTime(5, 5, 6)));
    put(logs(), QStringLiteral("log.blg.bak"), 8, QDateTime(QDate(2020, 5, 5), QTime(5, 5, 6)));
    put(logs() + QStringLiteral("/sub"), QStringLiteral("deep.blg"), 9,
        QDateTime(QDate(2020, 5, 5), QTime(5, 5, 6)));
    QVERIFY(QDir().mkpath(logs() + QStringLiteral("/folder.blg")));
    // The catalogue gets its own modification time, also on even seconds, so its zip timestamp
    // can't be confused with those of the logs.
    QFile catalogueFile(work() + QStringLiteral("/Logs.cds"));
    QVERIFY(catalogueFile.open(QIODevice::ReadWrite));
    QVERIFY(catalogueFile.setFileTime(QDateTime(QDate(2021, 4, 20), QTime(9, 0, 2)),
                                      QFileDevice::FileModificationTime));
    catalogueFile.close();

    QList<int> progress;
    QDir().mkpath(backups());
    QString path;
    QString error;
    DbArchive::Hooks hooks;
    hooks.progress = [&](int current, int total) { progress << current << total; };
    QVERIFY2(DbArchive::exportDatabase(work(), backups(), QDateTime(QDate(2021, 4, 20), QTime(9, 5, 7)),
                                       &path, &error, hooks),
             qPrintable(error));
    QCOMPARE(path, backups() + QStringLiteral("/Corvanta-Printer_Export_2021-4-20_9-5-7.zip"));
    // The Hidden filter means any temporary file left beside the archive would fail this check.
    QCOMPARE(QDir(backups()).entryList(QDir::Files | QDir::Hidden), {QFileInfo(path).fileName()});
    // Pairs of current step and total: three logs, then the catalogue, four steps in all. The
    // files skipped above don't count towards the total.
    QCOMPARE(progress, QList<int>({1, 4, 2, 4, 3, 4, 4, 4}));

    QStringList expected; // the file system's own order
    // The archive must list the logs in this unsorted order with the catalogue last, so the export
    // neither sorts nor reorders.
    for (const QString &name : QDir(logs()).entryList(QDir::Files, QDir::Unsorted)) {
        if (name.endsWith(QLatin1String(".blg")))
            expected << name;
    }
    expected << QStringLiteral("Logs.cds");
    const QList<Entry> entries = readZip(path);
    QStringList names;
    for (const Entry &e : entries) {
        names << QString::fromUtf8(e.name);
        const QString source = e.name == "Logs.cds" ? catalogueFile.fileName()
                                                    : QDir(logs()).filePath(QString::fromUtf8(e.name));
        QVERIFY2(e.info.flag & 0x800, e.name.constData());
        QCOMPARE(e.info.compression_method, uLong(Z_DEFLATED));
        QCOMPARE(e.data, contents(source));
        const tm_unz &t = e.info.tmu_date;
        // tm_mon is zero-based in minizip's date struct, hence the +1. The result is compared as
        // local time with the source file's modification time.
        QCOMPARE(QDateTime(QDate(int(t.tm_year), int(t.tm_mon) + 1, int(t.tm_mday)),
                           QTime(int(t.tm_hour), int(t.tm_min), int(t.tm_sec))),
                 QFileInfo(source).lastModified());
    }
    QCOMPARE(names, expected);

    // The local headers carry their own flags and method, so they are checked apart from the
    // central directory. A flag value of 1 would mark an encrypted member.
    const QList<LocalHeader> local = localHeaders(contents(path));
    QCOMPARE(local.size(), expected.size());
    for (const LocalHeader &l : local) {
        QVERIFY2(l.flag & 0x800, l.name.constData());
        QVERIFY2(!(l.flag & 1), l.name.constData());
        QCOMPARE(l.method, quint16(Z_DEFLATED));
    }
}

void TestDbArchive::exportReplacesArchiveOfSameName()
{
    makeDatabase();
    QDir().mkpath(backups());
    const QString target = backups() + QStringLiteral("/Corvanta-Printer_Export_2021-4-20_9-5-7.zip");
    // A plain non-archive file already sits at the target name and must be replaced, not refused.
    QVERIFY(writeLog(backups(), QFileInfo(target).fileName(), "an older archive"));
    QCOMPARE(exportNow(), target);
    // Three logs and the catalogue, so nothing of the earlier file is left.
    QCOMPARE(readZip(target).size(), 4);

    // A missing target folder fails and leaves nothing behind.
    QString error;
    // A null path output is passed: the export must work without being asked for the archive's
    // path.
    QVERIFY(!DbArchive::exportDatabase(work(), m_dir->filePath(QStringLiteral("nowhere")),
                                       QDateTime::currentDateTime(), nullptr, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("nowhere"))));
}

void TestDbArchive::roundTripRestoresDatabase()
{
    makeDatabase();
    const std::map<QString, QByteArray> before = snapshot(work());
    std::map<QString, QDateTime> times;
    // Modification times are kept apart because a snapshot compares only names and bytes.
    for (const QString &name : QDir(logs()).entryList(QDir::Files))
        times[name] = QFileInfo(QDir(logs()).filePath(name)).lastModified();
    const QString archive = exportNow();
    QVERIFY(!archive.isEmpty());

    // The database changes after the backup: a log gone, another new, the catalogue empty.
    QVERIFY(QFile::remove(logs() + QStringLiteral("/log2.blg")));
    put(logs(), QStringLiteral("later.blg"), 40, QDateTime::currentDateTime());
    {
        Catalogue c;
        c.setWorkDir(work());
        QVERIFY(c.OpenCatalogue());
        c.DeleteAllLogs(false);
        QVERIFY(c.SaveCatalogue());
    }
    // Confirms the database really changed, so the equality after the import proves that the
    // import did the restoring.
    QVERIFY(snapshot(work()) != before);

    QList<int> progress;
    QString error;
    DbArchive::Hooks hooks;
    hooks.progress = [&](int current, int total) { progress << current << total; };
    // The working directory's journal is its own history: an import restores
    // the database beside it and leaves it as it was.
    const QByteArray journal = contents(work() + QStringLiteral("/Journal.jsonl"));
    QVERIFY(!journal.isEmpty());
    QVERIFY2(DbArchive::importDatabase(work(), archive, &error, hooks), qPrintable(error));
    std::map<QString, QByteArray> after = snapshot(work());
    // The journal must be untouched; it is then dropped so that the rest can be compared with the
    // exported state.
    QCOMPARE(after[QStringLiteral("Journal.jsonl")], journal);
    after.erase(QStringLiteral("Journal.jsonl"));
    QCOMPARE(after, before);
    // Only the final progress pair is fixed, at four of four; earlier pairs may come from other
    // phases.
    QCOMPARE(progress.mid(progress.size() - 2), QList<int>({4, 4}));
    for (const auto &[name, time] : times)
        QCOMPARE(QFileInfo(QDir(logs()).filePath(name)).lastModified(), time);
    // Nothing of the staging is left beside the working directory.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({QFileInfo(backups()).fileName(), QStringLiteral("work")}));

    Catalogue restored;
    restored.setWorkDir(work());
    QVERIFY(restored.OpenCatalogue());
    QCOMPARE(restored.entryCount(), 3);
    QStringList printed;
    // Collects the print date of every restored row; exactly one should carry the date that
    // makeDatabase set.
    for (bool more = restored.table().first(); more; more = restored.table().next())
        printed << restored.table().asString(Catalogue::Druckdatum);
    QCOMPARE(printed.count(QStringLiteral("01.02.2021")), 1);
}

void TestDbArchive::refusedArchiveLeavesDatabase_data()
{
    QTemporaryDir scratch;
    const QString cds = scratch.filePath(QStringLiteral("Logs.cds"));
    // Gives an empty catalogue of the right format. Rows that include it are then refused only for
    // their one named defect.
    QVERIFY(Catalogue::initialiseWorkDir(scratch.path()));
    const QByteArray catalogue = contents(cds);
    QVERIFY(!catalogue.isEmpty());
    const QByteArray log = withChecksum(process(5), QStringLiteral("a.blg"));
    const Member cat{"Logs.cds", catalogue};
    const Member good{"a.blg", log};

    QTest::addColumn<Members>("members"); // empty: `raw` is the archive file
    QTest::addColumn<QByteArray>("raw");
    QTest::newRow("no catalogue") << Members{good} << QByteArray();
    // Only an exact, case-sensitive Logs.cds at the top level may count as the catalogue.
    QTest::newRow("catalogue in lower case only") << Members{good, {"logs.cds", catalogue}} << QByteArray();
    QTest::newRow("catalogue in a folder only")
        << Members{good, {"Logs/Logs.cds", catalogue}} << QByteArray();
    // The catalogue's content is checked as well as its name: foreign text or a log under that
    // name is refused.
    QTest::newRow("foreign file as catalogue")
        << Members{good, {"Logs.cds", "just some text"}} << QByteArray();
    QTest::newRow("log as catalogue") << Members{good, {"Logs.cds", log}} << QByteArray();
    // Stored (method 0) in raw mode with a recorded CRC that doesn't belong to the content.
    // minizip reports the mismatch only after the full read.
    QTest::newRow("wrong CRC") << Members{{"a.blg", log, crc32(0, nullptr, 0) + 1, 0}, cat} << QByteArray();
    QTest::newRow("wrong CRC of catalogue")
        << Members{good, {"Logs.cds", catalogue, 12345, 0}} << QByteArray();
    // The 0 only switches writeZip into raw mode. Bytes labelled as deflated here must fail to
    // inflate.
    QTest::newRow("broken deflate stream")
        << Members{good, {"b.blg", QByteArray(64, '\xff'), 0, Z_DEFLATED}, cat} << QByteArray();
    // Names that would lead outside the target by "..", by an absolute path, by a drive letter or
    // by backslashes.
    QTest::newRow("climbs out") << Members{cat, {"../evil.blg", log}} << QByteArray();
    QTest::newRow("climbs out from a folder") << Members{cat, {"sub/../../evil.blg", log}} << QByteArray();
    QTest::newRow("absolute") << Members{cat, {"/abs.blg", log}} << QByteArray();
    QTest::newRow("drive letter, backslash") << Members{cat, {"C:\\x.blg", log}} << QByteArray();
    QTest::newRow("drive letter, slash") << Members{cat, {"C:/x.blg", log}} << QByteArray();
    QTest::newRow("backslash") << Members{cat, {"sub\\..\\..\\x.blg", log}} << QByteArray();
    QTest::newRow("not a zip") << Members{} << QByteArray("PK\x03\x04 this is no archive at all", 34);
    QTest::newRow("empty file") << Members{} << QByteArray("");
}

void TestDbArchive::refusedArchiveLeavesDatabase()
{
    QFETCH(Members, members);
    QFETCH(QByteArray, raw);
    makeDatabase();
    const QString archive = m_dir->filePath(QStringLiteral("in.zip"));
    // With no members, the raw bytes themselves become the archive file.
    if (members.isEmpty())
        QVERIFY(writeLog(m_dir->path(), QStringLiteral("in.zip"), raw));
    else
        QVERIFY(writeZip(archive, members));
    // Taken over the whole root, including in.zip and the work folder, so a staging folder left
    // beside work would also show.
    const std::map<QString, QByteArray> before = snapshot(m_dir->path());

    QString error;
    QVERIFY(!DbArchive::importDatabase(work(), archive, &error));
    // The message must name the archive in the platform's own path separators.
    QVERIFY2(error.contains(QDir::toNativeSeparators(archive)), qPrintable(error));
    QCOMPARE(snapshot(m_dir->path()), before);
}

void TestDbArchive::membersArePlacedByName()
{
    makeDatabase();
    QTemporaryDir scratch;
    QVERIFY(Catalogue::initialiseWorkDir(scratch.path()));
    const QByteArray catalogue = contents(scratch.filePath(QStringLiteral("Logs.cds")));
    const QString archive = m_dir->filePath(QStringLiteral("in.zip"));
    // The second and third members have their names and data only; the later ones test the layout
    // rules.
    QVERIFY(writeZip(archive, {{"Logs/abc.blg", "abc"},
                               {"logs.cds", "lower case"},
                               {"x.blg", "x"},
                               {"folder/", {}},
                               {"Logs.cds", catalogue}}));
    QString error;
    QVERIFY2(DbArchive::importDatabase(work(), archive, &error), qPrintable(error));
    // The import replaces the old logs entirely. Only the exact top-level Logs.cds becomes the
    // catalogue; every other member lands under Logs by its own relative path, and a folder entry
    // becomes an empty folder.
    std::map<QString, QByteArray> expected = {
        {QStringLiteral("Logs"), "<dir>"},
        {QStringLiteral("Logs/Logs"), "<dir>"},
        {QStringLiteral("Logs/Logs/abc.blg"), "abc"},
        {QStringLiteral("Logs/logs.cds"), "lower case"},
        {QStringLiteral("Logs/x.blg"), "x"},
        {QStringLiteral("Logs/folder"), "<dir>"},
        {QStringLiteral("Logs.cds"), catalogue},
    };
    QCOMPARE(snapshot(work()), expected);
}

void TestDbArchive::failedSwapKeepsOldDatabase_data()
{
    // The renames of the swap, counted from 1 in the order they are tried:
    // logs aside, staged logs in, catalogue replaced, then the undo of the
    // last step that worked (imported logs back, old logs back).
    QTest::addColumn<QList<int>>("refused");
    QTest::addColumn<bool>("undone");
    // When undone is true, the whole root ends up as before. Refusing rename 1 stops the swap
    // before anything has moved.
    QTest::newRow("old logs stay") << QList<int>{1} << true;
    QTest::newRow("staged logs refused, undone") << QList<int>{2} << true;
    QTest::newRow("catalogue refused, undone") << QList<int>{3} << true;
    // Rename 3 is here the undo of step 2, putting the old logs back. Refusing it as well leaves
    // the old logs in staging.
    QTest::newRow("staged logs refused, old logs stuck") << QList<int>{2, 3} << false;
    // When the catalogue step fails, the undo takes two renames: 4 puts the imported logs back and
    // 5 the old logs.
    QTest::newRow("catalogue refused, imported logs stuck") << QList<int>{3, 4} << false;
    QTest::newRow("catalogue refused, old logs stuck") << QList<int>{3, 5} << false;
}

void TestDbArchive::failedSwapKeepsOldDatabase()
{
    QFETCH(QList<int>, refused);
    QFETCH(bool, undone);
    makeDatabase();
    const QString archive = exportNow();
    QVERIFY(!archive.isEmpty());
    // The database moves on after the backup, so that old and imported differ.
    QVERIFY(QFile::remove(logs() + QStringLiteral("/log2.blg")));
    put(logs(), QStringLiteral("later.blg"), 40, QDateTime(QDate(2022, 3, 4), QTime(5, 6, 7)));
    const std::map<QString, QByteArray> before = snapshot(m_dir->path());
    const std::map<QString, QByteArray> oldLogs = snapshot(logs());
    const QByteArray oldCatalogue = contents(work() + QStringLiteral("/Logs.cds"));

    int renames = 0;
    DbArchive::Hooks hooks;
    // Every rename attempt advances the counter, so each number in refused denies exactly that
    // attempt.
    hooks.allowRename = [&](const QString &, const QString &) { return !refused.contains(++renames); };
    QString error;
    QVERIFY(!DbArchive::importDatabase(work(), archive, &error, hooks));
    QVERIFY2(error.contains(QDir::toNativeSeparators(archive)), qPrintable(error));
    // Proves that the last refused rename was actually attempted, so the row exercises the path it
    // names.
    QVERIFY(renames >= refused.last());
    // The catalogue was never replaced.
    QCOMPARE(contents(work() + QStringLiteral("/Logs.cds")), oldCatalogue);

    // Staging folders sit beside the working directory, named after it with an import- suffix.
    const QStringList staging =
        QDir(m_dir->path()).entryList({QStringLiteral("work.import-*")}, QDir::Dirs | QDir::Hidden);
    // When everything was undone, even the staging folder must be gone, and the message must not
    // point to kept copies.
    if (undone) {
        QVERIFY2(!error.contains(QLatin1String("previous-")), qPrintable(error));
        QCOMPARE(snapshot(m_dir->path()), before);
        return;
    }
    // The old data lies where the message says, and nothing removes it.
    QCOMPARE(staging.size(), 1);
    // The kept folder must hold the old logs and the old catalogue, and the error must quote both
    // paths.
    const QDir kept(m_dir->filePath(staging.first()));
    const QString keptLogs = kept.filePath(QStringLiteral("previous-logs"));
    const QString keptCatalogue = kept.filePath(QStringLiteral("previous-Logs.cds"));
    QVERIFY2(error.contains(QLatin1Char('"') + QDir::toNativeSeparators(keptLogs) + QLatin1Char('"')),
             qPrintable(error));
    QVERIFY2(error.contains(QLatin1Char('"') + QDir::toNativeSeparators(keptCatalogue) + QLatin1Char('"')),
             qPrintable(error));
    QCOMPARE(snapshot(keptLogs), oldLogs);
    QCOMPARE(contents(keptCatalogue), oldCatalogue);
}

void TestDbArchive::runsOnAWorkerThread()
{
    // Nothing of it may need the main thread: no warning about objects of
    // another thread, progress reported on the worker.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    makeDatabase();
    QDir().mkpath(backups());
    QList<QThread *> reporters;
    DbArchive::Hooks hooks;
    hooks.progress = [&](int, int) {
        if (!reporters.contains(QThread::currentThread()))
            reporters << QThread::currentThread();
    };
    QString path;
    QString error;
    bool ok = false;
    // The import runs only if the export succeeded. The lambda captures by reference, and the test
    // waits for the thread before those variables go out of scope.
    std::unique_ptr<QThread> worker(QThread::create([&] {
        ok = DbArchive::exportDatabase(work(), backups(), QDateTime::currentDateTime(), &path, &error,
                                       hooks) &&
             DbArchive::importDatabase(work(), path, &error, hooks);
    }));
    worker->start();
    QVERIFY(worker->wait());
    QVERIFY2(ok, qPrintable(error));
    // The thread made by QThread::create is itself the current thread inside the lambda. Progress
    // must therefore come only from this worker.
    QCOMPARE(reporters, QList<QThread *>{worker.get()});
    Catalogue restored;
    restored.setWorkDir(work());
    QVERIFY(restored.OpenCatalogue());
    QCOMPARE(restored.entryCount(), 3);
}

QTEST_GUILESS_MAIN(TestDbArchive)
#include "tst_dbarchive.moc"
