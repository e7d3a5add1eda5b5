/*
 * Tests corvanta-cli journal, which lists the working directory's journal as readable lines,
 * passes it through unchanged with --json and checks it with --verify. initTestCase builds one
 * working directory, imports three generated logs through the tool, appends one act of its own
 * through Journal, and keeps the resulting bytes in m_journal. init writes those bytes back before
 * every test function, so the edits made by jsonAsStored and verify never reach the next test. The
 * listing is compared with Journal::readLines, Journal's own parse of the same file.
 */
#include "clirun.h"
#include "journal.h"
#include "logfile.h"
#include "loggen.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace LogGen;

// corvanta-cli journal on a working directory whose logs came in through the
// tool itself, so that the catalogue keeps the journal's head.
class TestCliJournal : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_work;
    QByteArray m_journal; // as the working directory's acts left it

    // Journal::FileName is resolved inside the working directory.
    QString journalPath() const { return QDir(m_work).filePath(Journal::FileName); }
    // Returns an empty array when the journal cannot be read.
    QByteArray readJournal() const
    {
        QFile f(journalPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeJournal(const QByteArray &bytes)
    {
        QFile f(journalPath());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Truncate matters here: writing a shorter journal must not leave the tail of a longer one
        // behind.
        QCOMPARE(f.write(bytes), bytes.size());
    }

private slots:
    void initTestCase();
    void init() { writeJournal(m_journal); }
    void listing();
    void jsonAsStored();
    void verify_data();
    void verify();
    void freshWorkingDirectory();
    void usage_data();
    void usage();
};

void TestCliJournal::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_work = m_dir.filePath(QStringLiteral("work"));
    QCOMPARE(runCli({QStringLiteral("init"), m_work}).status, 0);
    const QString source = m_dir.filePath(QStringLiteral("stick/LOG"));
    for (std::uint32_t cycle = 1; cycle <= 3; ++cycle) {
        ProcessPlan plan;
        plan.deviceNumber = 2100;
        plan.cycleNumber = cycle;
        // One log per day, 1 to 3 June 2018, all from device 2100.
        plan.start = QDateTime(QDate(2018, 6, int(cycle)), QTime(9, 0));
        plan.cleaningMinutes = 1;
        plan.disinfectionMinutes = 1;
        const LogFile file = makeLogFile(int(cycle), makeProcessLog(plan));
        QVERIFY(writeLog(source, file.name, file.bytes));
    }
    const CliOutput o = runCli({QStringLiteral("import"), m_work, source});
    QCOMPARE(o.status, 0);
    // An act of our own with fields that need quoting in the listing.
    QVERIFY(Journal(journalPath())
                .append(QStringLiteral("print"), {{QStringLiteral("file"), QStringLiteral("a b.blg")},
                                                  {QStringLiteral("pages"), 2},
                                                  {QStringLiteral("printer"), QStringLiteral("PDF")}}));
    m_journal = readJournal();
    // The snapshot must hold lines the tool wrote as well as the appended one before any test uses
    // it.
    QVERIFY(m_journal.count('\n') >= 4);
}

void TestCliJournal::listing()
{
    const CliOutput o = runCli({QStringLiteral("journal"), m_work});
    QCOMPARE(o.status, 0);
    QVERIFY(o.err.isEmpty());
    // chopped(1) drops the final newline, so split yields no empty last entry.
    const QList<QByteArray> out = o.out.chopped(1).split('\n');
    std::vector<JournalLine> lines;
    QVERIFY(Journal(journalPath()).readLines(&lines));
    QCOMPARE(size_t(out.size()), lines.size());
    for (const JournalLine &l : lines) {
        // seq, local time, act, user@host, then the act's own fields.
        const QString text = QString::fromUtf8(out.at(l.lineNumber - 1));
        const QString start = QStringLiteral("%1  ").arg(l.seq);
        const QString who = QStringLiteral("  %1  %2@%3").arg(l.act, l.user, l.host);
        QVERIFY2(text.startsWith(start) && text.contains(who), qPrintable(text));
        // The prev field never shows in the listing, neither by its name nor by its value.
        QVERIFY2(!text.contains(QLatin1String("prev=")) && !text.contains(QString::fromLatin1(l.prev)),
                 qPrintable(text));
    }
    // The last line is the appended act, with a seq equal to the line count. Fields are separated
    // by two spaces, and only the value containing a space is quoted.
    const QRegularExpression own(
        QStringLiteral("^%1  \\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d  print  \\S+@\\S+  "
                       "file=\"a b.blg\"  pages=2  printer=PDF$")
            .arg(lines.size()));
    QVERIFY2(own.match(QString::fromUtf8(out.last())).hasMatch(), out.last().constData());
}

void TestCliJournal::jsonAsStored()
{
    const CliOutput o = runCli({QStringLiteral("journal"), m_work, QStringLiteral("--json")});
    QCOMPARE(o.status, 0);
    // --json prints the journal file byte for byte.
    QCOMPARE(o.out, m_journal);
    // Also a damaged journal, torn last line included.
    const QByteArray damaged = QByteArray(m_journal).replace("\"seq\":2", "\"seq\":7").chopped(5);
    writeJournal(damaged);
    QCOMPARE(runCli({QStringLiteral("journal"), m_work, QStringLiteral("--json")}).out, damaged);
}

void TestCliJournal::verify_data()
{
    QTest::addColumn<QByteArray>("journal");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("named"); // in the message on standard error

    // Runs after initTestCase, so m_journal is already filled here.
    QList<QByteArray> lines = m_journal.chopped(1).split('\n');
    QTest::newRow("intact") << m_journal << 0 << QString();
    QList<QByteArray> edited = lines;
    // The second line's act gets an x prefix, so the message must name Zeile 2.
    edited[1].replace("\"act\":\"", "\"act\":\"x");
    QByteArray bytes;
    for (const QByteArray &l : edited)
        bytes += l + '\n';
    QTest::newRow("edited line") << bytes << 1 << QStringLiteral("Zeile 2 ");
    // Only the first line survives, and the message names Zeile 1 followed by a comma.
    QTest::newRow("cut off") << lines.at(0) + '\n' << 1 << QStringLiteral("Zeile 1,");
    // Cutting ten bytes tears the last line, which the message must name by its number.
    QTest::newRow("torn last line") << m_journal.chopped(10) << 1
                                    << QStringLiteral("Zeile %1 ").arg(lines.size());
}

void TestCliJournal::verify()
{
    QFETCH(QByteArray, journal);
    QFETCH(int, status);
    QFETCH(QString, named);
    writeJournal(journal);
    const CliOutput o = runCli({QStringLiteral("journal"), m_work, QStringLiteral("--verify")});
    QCOMPARE(o.status, status);
    if (status == 0) {
        // The count in the message is the number of newline-terminated lines.
        QCOMPARE(o.out, QStringLiteral("Journal intact: %1 lines.\n").arg(journal.count('\n')).toUtf8());
        QVERIFY(o.err.isEmpty());
    } else {
        QVERIFY(o.out.isEmpty());
        QVERIFY2(QString::fromUtf8(o.err).contains(named), o.err.constData());
    }
    const CliOutput j =
        runCli({QStringLiteral("journal"), m_work, QStringLiteral("--verify"), QStringLiteral("--json")});
    QCOMPARE(j.status, status);
    QCOMPARE(j.json().size(), 1);
    // With --json the result is a single object whose intact member matches the exit status.
    QCOMPARE(j.json().first().value(QStringLiteral("intact")).toBool(), status == 0);
    // The journal was only read.
    QCOMPARE(readJournal(), journal);
}

void TestCliJournal::freshWorkingDirectory()
{
    // A journal just made by init must already verify and list without error.
    const QString fresh = m_dir.filePath(QStringLiteral("fresh"));
    QCOMPARE(runCli({QStringLiteral("init"), fresh}).status, 0);
    const CliOutput o = runCli({QStringLiteral("journal"), fresh, QStringLiteral("--verify")});
    QCOMPARE(o.status, 0);
    QVERIFY(o.out.startsWith("Journal intact: "));
    QCOMPARE(runCli({QStringLiteral("journal"), fresh}).status, 0);
}

void TestCliJournal::usage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::newRow("no folder") << QStringList() << 2;
    QTest::newRow("two folders") << QStringList{m_work, m_work} << 2;
    QTest::newRow("unknown option") << QStringList{m_work, QStringLiteral("--all")} << 2;
    // Usage mistakes give 2, and a folder that does not exist gives 1. Every row writes to
    // standard error and nothing to standard output.
    QTest::newRow("not a folder") << QStringList{m_dir.filePath(QStringLiteral("missing"))} << 1;
}

void TestCliJournal::usage()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    const CliOutput o = runCli(QStringList{QStringLiteral("journal")} + arguments);
    QCOMPARE(o.status, status);
    QVERIFY(o.out.isEmpty());
    QVERIFY(!o.err.isEmpty());
}

QTEST_GUILESS_MAIN(TestCliJournal)
#include "tst_cli_journal.moc"
