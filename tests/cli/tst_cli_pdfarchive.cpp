/*
 * Tests the tool's archive command from start to finish. workDir builds a fresh working directory
 * with three logs under the one temporary folder, and each test gets its own. Most tests run the
 * tool in-process through runCli and check its status, standard output and standard error.
 * theBuiltTool starts the built executable as a separate process instead. filesUnder takes a
 * byte-for-byte snapshot of a folder, so a later run can be shown to have left earlier PDFs
 * untouched.
 */
#include "clirun.h"
#include "workdirfixture.h"

#include <QApplication>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace WorkDirFixture;

// corvanta-cli archive: the number written, nothing twice, a changed log
// named on standard error with status 1.
class TestCliPdfArchive : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Raised by workDir for each new directory, giving work1, work2 and so on; theBuiltTool also
    // reads it to name its own output file.
    int m_workDirs = 0;

    QString workDir()
    {
        // Two process logs in different months and one filter log; archivesWhatIsMissingOnce
        // expects them filed under year/month folders, the filter log with an "f" before ".pdf".
        return make(m_dir.path(), QStringLiteral("work%1").arg(++m_workDirs),
                    {processLog(QDateTime(QDate(2026, 2, 27), QTime(8, 0)), 31),
                     processLog(QDateTime(QDate(2026, 3, 2), QTime(8, 0)), 32),
                     filterLog(QDateTime(QDate(2026, 3, 3), QTime(7, 0)), 33)});
    }
    // Every file under `dir` with its bytes.
    static QMap<QString, QByteArray> filesUnder(const QString &dir)
    {
        QMap<QString, QByteArray> files;
        // Subdirectories walks the year/month folders, and Hidden makes a stray hidden file show
        // up as a difference too.
        QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // Keys are relative to dir so snapshots of one folder from separate runs compare
            // equal, and QMap's sorted keys give the fixed order checked in QCOMPARE of keys.
            files.insert(QDir(dir).relativeFilePath(path), fileBytes(path));
        }
        return files;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void archivesWhatIsMissingOnce();
    void otherFolder();
    void changedLogIsNamed();
    void usage_data();
    void usage();
    void theBuiltTool_data();
    void theBuiltTool();
};

void TestCliPdfArchive::archivesWhatIsMissingOnce()
{
    const QString work = workDir();
    QVERIFY(!work.isEmpty());
    CliOutput o = runCli({QStringLiteral("archive"), work});
    QVERIFY2(o.status == 0, o.err.constData());
    // Standard output carries the number of PDFs written: three logs, three PDFs.
    QCOMPARE(o.out, QByteArray("3\n"));
    QVERIFY(o.err.isEmpty());
    const QMap<QString, QByteArray> first = filesUnder(work + QStringLiteral("/Archiv"));
    QCOMPARE(first.keys(), QStringList({QStringLiteral("2026/02/031_000002100_002_00031.pdf"),
                                        QStringLiteral("2026/03/032_000002100_002_00032.pdf"),
                                        QStringLiteral("2026/03/033_000002100_002_00033f.pdf")}));

    // A log that arrives later is archived alone; the others stay as they are.
    const LogGen::LogFile later = processLog(QDateTime(QDate(2026, 3, 9), QTime(8, 0)), 34);
    QVERIFY(LogGen::writeLog(work + QStringLiteral("/Logs"), later.name, later.bytes));
    // The new log must enter the catalogue by a refresh before archive can see it.
    QCOMPARE(runCli({QStringLiteral("refresh"), work}).status, 0);
    o = runCli({QStringLiteral("archive"), work});
    QCOMPARE(o.status, 0);
    QCOMPARE(o.out, QByteArray("1\n"));
    // A second run straight after finds nothing missing and writes nothing.
    o = runCli({QStringLiteral("archive"), work});
    QCOMPARE(o.status, 0);
    QCOMPARE(o.out, QByteArray("0\n"));
    QMap<QString, QByteArray> after = filesUnder(work + QStringLiteral("/Archiv"));
    // remove returns how many entries it took out, so 1 proves the new PDF exists; what is left
    // must then equal the first snapshot, bytes included.
    QVERIFY(after.remove(QStringLiteral("2026/03/034_000002100_002_00034.pdf")) == 1);
    QCOMPARE(after, first);
}

void TestCliPdfArchive::otherFolder()
{
    const QString work = workDir();
    QVERIFY(!work.isEmpty());
    const QString out = m_dir.filePath(QStringLiteral("elsewhere"));
    // With --out the PDFs go to the given folder instead of the working directory.
    const CliOutput o = runCli({QStringLiteral("archive"), work, QStringLiteral("--out"), out});
    QCOMPARE(o.status, 0);
    QCOMPARE(o.out, QByteArray("3\n"));
    QCOMPARE(filesUnder(out).size(), 3);
    // No default Archiv folder is created when --out is given.
    QVERIFY(!QFileInfo::exists(work + QStringLiteral("/Archiv")));
}

void TestCliPdfArchive::changedLogIsNamed()
{
    const QString work = workDir();
    QVERIFY(!work.isEmpty());
    const LogGen::LogFile original = processLog(QDateTime(QDate(2026, 3, 2), QTime(8, 0)), 32);
    // Same cycle, an hour later: different bytes under the same name, written over the imported
    // log so its fingerprint no longer matches.
    const LogGen::LogFile forged = processLog(QDateTime(QDate(2026, 3, 2), QTime(9, 0)), 32);
    QVERIFY(LogGen::writeLog(work + QStringLiteral("/Logs"), original.name, forged.bytes));

    const CliOutput o = runCli({QStringLiteral("archive"), work});
    // Status 1 for the changed log while the other two are still archived, hence "2".
    QCOMPARE(o.status, 1);
    QCOMPARE(o.out, QByteArray("2\n"));
    QVERIFY2(o.err.contains(original.name.toUtf8()), o.err.constData());
    QVERIFY(!QFileInfo::exists(work + QStringLiteral("/Archiv/2026/03/032_000002100_002_00032.pdf")));
    bool mismatch = false;
    // The refusal must also be on record as a mismatch naming the file.
    for (const JournalLine &line : journalOf(work))
        mismatch |= line.act == QLatin1String("mismatch") &&
                    line.object.value(QStringLiteral("file")).toString() == original.name;
    QVERIFY(mismatch);
}

void TestCliPdfArchive::usage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no folder") << QStringList();
    // --out with no value after it.
    QTest::newRow("--out without folder") << QStringList({QStringLiteral("w"), QStringLiteral("--out")});
    QTest::newRow("two folders") << QStringList({QStringLiteral("w"), QStringLiteral("v")});
    QTest::newRow("unknown option") << QStringList({QStringLiteral("w"), QStringLiteral("--all")});
}

void TestCliPdfArchive::usage()
{
    QFETCH(QStringList, arguments);
    const CliOutput o = runCli(QStringList{QStringLiteral("archive")} + arguments);
    // Usage errors exit with status 2 and print the usage text first on standard error.
    QCOMPARE(o.status, 2);
    QVERIFY(o.err.startsWith("Usage: corvanta-cli archive"));
}

void TestCliPdfArchive::theBuiltTool_data()
{
    QTest::addColumn<QStringList>("arguments"); // WORK and OUT stand for the working directory and a file
    QTest::addColumn<QByteArray>("output");
    QTest::newRow("archive") << QStringList{QStringLiteral("archive"), QStringLiteral("WORK")}
                             << QByteArray("3\n");
    // overview --pdf prints nothing on success, so the empty expected output makes the test check
    // the PDF header instead.
    QTest::newRow("overview --pdf") << QStringList{QStringLiteral("overview"), QStringLiteral("WORK"),
                                                   QStringLiteral("--month"),  QStringLiteral("2026-03"),
                                                   QStringLiteral("--pdf"),    QStringLiteral("OUT")}
                                    << QByteArray();
}

// Records and overviews lay out pages in a process of its own too, started
// as from a shell without a desktop session, and say nothing on success.
void TestCliPdfArchive::theBuiltTool()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, output);
    const QString work = workDir();
    QVERIFY(!work.isEmpty());
    // The name carries the directory counter, so each data row writes its own file.
    const QString out = m_dir.filePath(QStringLiteral("overview-%1.pdf").arg(m_workDirs));
    arguments.replaceInStrings(QStringLiteral("WORK"), work);
    arguments.replaceInStrings(QStringLiteral("OUT"), out);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without these variables the tool sees no display, no Wayland session, no runtime folder and
    // no chosen platform.
    for (const char *name : {"XDG_RUNTIME_DIR", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    // Files that would go below the system temporary folder land inside m_dir, which is removed
    // with the test.
    environment.insert(QStringLiteral("TMPDIR"), m_dir.path());

    QProcess cli;
    cli.setProcessEnvironment(environment);
    cli.start(QStringLiteral(CORVANTA_CLI_PATH), arguments);
    // -1 waits with no timeout; a failure to start or a crash is reported with the process error
    // text.
    QVERIFY2(cli.waitForFinished(-1), qPrintable(cli.errorString()));
    const QByteArray err = cli.readAllStandardError();
    // Any warning, from the tool or from Qt, fails the row.
    QVERIFY2(err.isEmpty(), err.constData());
    QCOMPARE(cli.exitCode(), 0);
    QCOMPARE(cli.readAllStandardOutput(), output);
    if (output.isEmpty())
        QCOMPARE(fileBytes(out).left(5), QByteArray("%PDF-"));
}

QTEST_MAIN(TestCliPdfArchive)
#include "tst_cli_pdfarchive.moc"
