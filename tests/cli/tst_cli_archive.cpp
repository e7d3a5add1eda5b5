/*
 * Tests the tool's backup and restore commands on one working folder that initTestCase creates
 * once with two generated logs. Slots run in order and share that folder: backupThenRestore leaves
 * it as it was, and the later cases rely on its "work" and "backup" folders. Each case checks the
 * exit status, that standard output stays empty on errors, what standard error names, and, for a
 * refused restore, that no file under the working folder changed.
 */
#include "clirun.h"
#include "logfile.h"
#include "loggen.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <map>

using namespace LogGen;

namespace {

// Maps each entry's path, relative to dir, to its bytes. Folders map to "<dir>" and unreadable
// files to empty bytes. The sorted map lets two snapshots be compared whatever order the iterator
// walked in.
std::map<QString, QByteArray> snapshot(const QString &dir)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        files[QDir(dir).relativeFilePath(path)] =
            it.fileInfo().isDir() ? QByteArray("<dir>")
                                  : (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
    }
    return files;
}

} // namespace

class TestCliArchive : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    // Writes one generated log for the given cycle, with one-minute cleaning and disinfection,
    // into folder under the name makeLogFile gives it.
    static void put(const QString &folder, std::uint32_t cycle)
    {
        ProcessPlan s;
        s.cycleNumber = cycle;
        s.cleaningMinutes = 1;
        s.disinfectionMinutes = 1;
        const LogFile file = makeLogFile(int(cycle), makeProcessLog(s));
        QVERIFY(writeLog(folder, file.name, file.bytes));
    }

private slots:
    void initTestCase();
    void backupThenRestore();
    void refusedRestoreLeavesDatabase_data();
    void refusedRestoreLeavesDatabase();
    void errorsAndUsage_data();
    void errorsAndUsage();
};

void TestCliArchive::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QCOMPARE(runCli({QStringLiteral("init"), path("work")}).status, 0);
    put(path("work/Logs"), 1);
    put(path("work/Logs"), 2);
    // The refresh output follows the number of logs put: 2 here, and 3 once a third is added.
    QCOMPARE(runCli({QStringLiteral("refresh"), path("work")}).out, QByteArray("2\n"));
    // The backup target must exist beforehand; the "backup into a missing folder" row shows that a
    // missing target fails with status 1.
    QVERIFY(QDir().mkpath(path("backup")));
}

void TestCliArchive::backupThenRestore()
{
    // The logs come back byte for byte and the catalogue's rows as they were;
    // the catalogue file itself is saved again with this directory's journal head.
    const auto database = [this] {
        std::map<QString, QByteArray> files = snapshot(path("work/Logs"));
        files[QStringLiteral("rows")] =
            runCli({QStringLiteral("list"), path("work"), QStringLiteral("--json")}).out;
        return files;
    };
    const std::map<QString, QByteArray> saved = database();
    CliOutput o = runCli({QStringLiteral("backup"), path("work"), path("backup")});
    QCOMPARE(o.status, 0);
    QVERIFY(o.err.isEmpty());
    // Standard output holds just the archive path plus a newline; separators are turned into
    // slashes so the pattern below also matches on Windows.
    const QString archive = QDir::fromNativeSeparators(QString::fromUtf8(o.out).trimmed());
    // The name must be a four-digit year, then month, day, hour, minute and second, each written
    // without a leading zero.
    QVERIFY2(
        QRegularExpression(
            QStringLiteral(
                "/backup/"
                "Corvanta-Printer_Export_\\d{4}(-[1-9]\\d?){2}_(\\d|[1-9]\\d)(-(\\d|[1-5]\\d)){2}\\.zip$"))
            .match(archive)
            .hasMatch(),
        qPrintable(archive));
    QVERIFY(QFileInfo(archive).isFile());

    // A third log after the backup shows that restore rolls the folder back rather than merging:
    // afterwards the snapshot, log files included, is the one saved and the list has two rows
    // again.
    put(path("work/Logs"), 3);
    QCOMPARE(runCli({QStringLiteral("refresh"), path("work")}).out, QByteArray("3\n"));
    o = runCli({QStringLiteral("restore"), path("work"), archive});
    QCOMPARE(o.status, 0);
    QVERIFY(o.err.isEmpty());
    QCOMPARE(database(), saved);
    QCOMPARE(runCli({QStringLiteral("list"), path("work"), QStringLiteral("--json")}).json().size(), 2);
    QCOMPARE(runCli({QStringLiteral("journal"), path("work"), QStringLiteral("--verify")}).status, 0);
}

void TestCliArchive::refusedRestoreLeavesDatabase_data()
{
    QTest::addColumn<QByteArray>("archive"); // empty: no such file
    QTest::newRow("missing file") << QByteArray();
    QTest::newRow("not a zip") << QByteArray("this is not an archive");
}

void TestCliArchive::refusedRestoreLeavesDatabase()
{
    QFETCH(QByteArray, archive);
    const QString file = path("refused.zip");
    // Clears what an earlier row wrote, so an empty row really restores from a file that does not
    // exist.
    QFile::remove(file);
    if (!archive.isEmpty())
        QVERIFY(writeLog(m_dir.path(), QStringLiteral("refused.zip"), archive));
    // The whole working folder is snapshotted, catalogue and journal included, not only the logs.
    const std::map<QString, QByteArray> before = snapshot(path("work"));
    const CliOutput o = runCli({QStringLiteral("restore"), path("work"), file});
    QCOMPARE(o.status, 1);
    QVERIFY(o.out.isEmpty());
    QVERIFY(o.err.contains("refused.zip"));
    QCOMPARE(snapshot(path("work")), before);
}

void TestCliArchive::errorsAndUsage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("message");
    // Wrong argument counts end with status 2 and usage text, while failures at run time, as in
    // the last two rows, end with status 1 and name the missing path or file.
    QTest::newRow("backup without folder") << QStringList{QStringLiteral("backup"), QStringLiteral("w")} << 2
                                           << QByteArray("Usage: corvanta-cli backup");
    QTest::newRow("backup, three arguments") << QStringList{QStringLiteral("backup"), QStringLiteral("w"),
                                                            QStringLiteral("f"), QStringLiteral("x")}
                                             << 2 << QByteArray("Usage: corvanta-cli backup");
    QTest::newRow("restore without archive") << QStringList{QStringLiteral("restore"), QStringLiteral("w")}
                                             << 2 << QByteArray("Usage: corvanta-cli restore");
    QTest::newRow("backup into a missing folder")
        << QStringList{QStringLiteral("backup"), m_dir.filePath(QStringLiteral("work")),
                       m_dir.filePath(QStringLiteral("nowhere"))}
        << 1 << QByteArray("nowhere");
    // This folder is never created, so there is no catalogue and the error names Logs.cds.
    QTest::newRow("backup of a missing catalogue")
        << QStringList{QStringLiteral("backup"), m_dir.filePath(QStringLiteral("empty")),
                       m_dir.filePath(QStringLiteral("backup"))}
        << 1 << QByteArray("Logs.cds");
}

void TestCliArchive::errorsAndUsage()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QByteArray, message);
    const CliOutput o = runCli(arguments);
    QCOMPARE(o.status, status);
    QVERIFY(o.out.isEmpty());
    // On failure the captured error text is shown as the message.
    QVERIFY2(o.err.contains(message), o.err.constData());
}

QTEST_GUILESS_MAIN(TestCliArchive)
#include "tst_cli_archive.moc"
