/*
 * Tests Journal, a JSON-lines file in which each line carries seq, time, act, user, host and prev.
 * prev is the hex SHA-256 of the previous raw line, or 64 zeros on the first line. initTestCase
 * writes five intact lines once, and m_good and m_goodHead are the base for every damaged variant.
 * The tests cover append, readLines and readHead; chaining across separate Journal objects and
 * threads; refused acts and damaged tails leaving the file untouched; and verify and verifyFile
 * reporting the first broken line, a reason naming a number, and the head of the intact lines
 * before it. Each test writes in its own subdirectory.
 */
#include "journal.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

// toHex gives 64 lowercase characters. The "prev in capitals" case relies on lowercase being the
// only accepted form.
QByteArray sha256(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// A missing or unreadable file gives an empty array.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncates, then checks that every byte was written. A failing check only returns from this
// helper.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Hashes the number's text, so n = 3 hashes "3". The file name log-n.blg gives edited() a unique
// text to replace in each line.
QJsonObject fileFields(int n)
{
    return QJsonObject{{QStringLiteral("file"), QStringLiteral("log-%1.blg").arg(n)},
                       {QStringLiteral("sha256"), QString::fromLatin1(sha256(QByteArray::number(n)))}};
}

// Every line, including the last, ends with '\n', which is the form an intact journal has.
QByteArray joinLines(const QList<QByteArray> &lines)
{
    QByteArray out;
    for (const QByteArray &l : lines)
        out += l + '\n';
    return out;
}

} // namespace

// Lets optional JournalHead values be used as QTest data columns.
Q_DECLARE_METATYPE(std::optional<JournalHead>)

// The journal's chain: what an append writes, and that every kind of
// tampering or damage is found at the line where it happened.
class TestJournal : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QByteArray m_good; // five intact lines
    // The head reported by the fifth append in initTestCase.
    JournalHead m_goodHead;
    // Numbers the subdirectories j1, j2 and so on, so each journal file is new.
    int m_files = 0;

    // Does not create the directory. appendAndReadBack uses this to get a path with no file.
    QString newPath() { return m_dir.filePath(QStringLiteral("j%1/Journal.jsonl").arg(++m_files)); }
    QString newJournal()
    {
        const QString path = newPath();
        QDir().mkpath(QFileInfo(path).absolutePath());
        return path;
    }

private slots:
    void initTestCase();
    void appendAndReadBack();
    void chainAcrossAppendsAndObjects();
    void appendsFromTwoThreads();
    void longLastLine();
    void refusedActs_data();
    void refusedActs();
    void damagedTailRefusesAppend_data();
    void damagedTailRefusesAppend();
    void appendFailureLeavesFile();
    void intact_data();
    void intact();
    void broken_data();
    void broken();
};

void TestJournal::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString path = newJournal();
    // Five intake acts, n = 1 to 5, so m_good holds exactly five line breaks.
    Journal j(path);
    for (int n = 1; n <= 5; ++n)
        QVERIFY(j.append(QStringLiteral("intake"), fileFields(n), &m_goodHead));
    m_good = readAll(path);
    QCOMPARE(m_good.count('\n'), 5);
}

void TestJournal::appendAndReadBack()
{
    const QString path = newJournal();
    Journal j(path);
    // Non-ASCII text, quotes, an ampersand, an embedded newline, a number, a bool and an array.
    // The newline must be escaped, since the file still splits into exactly three lines.
    const QJsonObject first{{QStringLiteral("file"), QStringLiteral("Jürgen & Söhne \"A\".blg")},
                            {QStringLiteral("note"), QStringLiteral("zwei\nZeilen")},
                            {QStringLiteral("count"), 42},
                            {QStringLiteral("printed"), true},
                            {QStringLiteral("pages"), QJsonArray{1, 2}}};
    JournalHead head;
    QString error;
    QVERIFY2(j.append({{QStringLiteral("intake"), first}, {QStringLiteral("print"), QJsonObject()}}, &head,
                      &error),
             qPrintable(error));
    QVERIFY(j.append(QStringLiteral("remove"), fileFields(1), &head));

    const QByteArray content = readAll(path);
    QVERIFY(content.endsWith('\n'));
    // chopped(1) drops the final newline so split yields exactly the lines.
    const QList<QByteArray> raw = content.chopped(1).split('\n');
    QCOMPARE(raw.size(), 3);

    std::vector<JournalLine> lines;
    QVERIFY(j.readLines(&lines, &error));
    QCOMPARE(lines.size(), size_t(3));
    const QStringList acts{QStringLiteral("intake"), QStringLiteral("print"), QStringLiteral("remove")};
    // The first line's prev is 64 '0' characters. Each later prev is the hash of the previous raw
    // line, updated at the end of the loop.
    QByteArray prev(64, '0');
    for (int i = 0; i < 3; ++i) {
        const JournalLine &l = lines[size_t(i)];
        QCOMPARE(l.lineNumber, i + 1);
        QCOMPARE(l.raw, raw.at(i));
        QCOMPARE(l.seq, qint64(i + 1));
        QCOMPARE(l.act, acts.at(i));
        QCOMPARE(l.user, Journal::currentUser());
        QCOMPARE(l.host, Journal::currentHost());
        QCOMPARE(l.prev, prev);
        // The common fields first, in their order, then the act's own.
        const QRegularExpression common(
            QStringLiteral(
                "^\\{\"seq\":%1,\"time\":\"\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d(\\.\\d{3})?Z\","
                "\"act\":\"%2\",\"user\":\"[^\"]*\",\"host\":\"[^\"]*\",\"prev\":\"%3\"[,}]")
                .arg(i + 1)
                .arg(acts.at(i), QString::fromLatin1(prev)));
        QVERIFY2(common.match(QString::fromUtf8(l.raw)).hasMatch(), l.raw.constData());
        QVERIFY(QDateTime::fromString(l.time, Qt::ISODateWithMs).isValid());
        prev = sha256(l.raw);
    }
    for (auto it = first.begin(); it != first.end(); ++it)
        QCOMPARE(lines[0].object.value(it.key()), it.value());
    QVERIFY(raw.at(0).contains("J\xc3\xbcrgen")); // UTF-8 as it is, not escaped
    QCOMPARE(lines[2].object.value(QStringLiteral("file")).toString(), QStringLiteral("log-1.blg"));

    // The head is the seq of the last line with the hash of its raw bytes.
    QCOMPARE(head, (JournalHead{3, sha256(raw.at(2))}));
    JournalHead read;
    QVERIFY(j.readHead(&read));
    QCOMPARE(read, head);
    QVERIFY(j.verifyFile(head).ok);

    // A missing file is an empty journal.
    Journal none(newPath());
    QVERIFY(none.readHead(&read));
    QCOMPARE(read, JournalHead());
    QVERIFY(none.readLines(&lines));
    QVERIFY(lines.empty());
    QVERIFY(none.verifyFile().ok);
}

void TestJournal::chainAcrossAppendsAndObjects()
{
    const QString path = newJournal();
    JournalHead head;
    for (int n = 1; n <= 4; ++n) {
        // seq still counts 1 to 4, so each new object takes its position from the file.
        Journal j(path); // as a second program would, knowing nothing of the first
        QVERIFY(j.append(QStringLiteral("intake"), fileFields(n), &head));
        QCOMPARE(head.seq, qint64(n));
    }
    const JournalCheck check = Journal(path).verifyFile(head);
    QVERIFY2(check.ok, qPrintable(check.reason));
    QCOMPARE(check.head, head);
    // An empty list of acts changes nothing and reports the head.
    JournalHead same;
    QVERIFY(Journal(path).append(std::vector<JournalAct>(), &same));
    QCOMPARE(same, head);
}

void TestJournal::appendsFromTwoThreads()
{
    const QString path = newJournal();
    // Each append uses a fresh Journal and its result is ignored. The final seq of 80 with an
    // intact chain shows that none of the 80 appends was lost or interleaved.
    const auto writer = [&path] {
        for (int n = 0; n < 40; ++n)
            Journal(path).append(QStringLiteral("print"), fileFields(n));
    };
    QThread *a = QThread::create(writer);
    QThread *b = QThread::create(writer);
    a->start();
    b->start();
    QVERIFY(a->wait(60000) && b->wait(60000));
    delete a;
    delete b;
    const JournalCheck check = Journal(path).verifyFile();
    QVERIFY2(check.ok, qPrintable(check.reason));
    QCOMPARE(check.head.seq, qint64(80));
}

void TestJournal::longLastLine()
{
    // The head is read backwards from the end; a line longer than one piece
    // of that read must still be found whole.
    const QString path = newJournal();
    Journal j(path);
    QVERIFY(j.append(QStringLiteral("intake"), fileFields(1)));
    // A 50000-character note sits between two short lines.
    QVERIFY(j.append(QStringLiteral("note"), {{QStringLiteral("text"), QString(50000, QLatin1Char('x'))}}));
    QVERIFY(j.append(QStringLiteral("intake"), fileFields(2)));
    const JournalCheck check = j.verifyFile();
    QVERIFY2(check.ok, qPrintable(check.reason));
    QCOMPARE(check.head.seq, qint64(3));

    // A file of one long line.
    const QString single = newJournal();
    Journal s(single);
    QVERIFY(s.append(QStringLiteral("note"), {{QStringLiteral("text"), QString(20000, QLatin1Char('y'))}}));
    JournalHead head;
    QVERIFY(s.readHead(&head));
    // The head hash covers the whole 20000-character line without its line break.
    QCOMPARE(head, (JournalHead{1, sha256(readAll(single).chopped(1))}));
}

// An empty act name, plus each of the six common field names used as an act's own field.
void TestJournal::refusedActs_data()
{
    QTest::addColumn<QString>("act");
    QTest::addColumn<QJsonObject>("fields");
    QTest::newRow("no name") << QString() << fileFields(1);
    for (const char *key : {"seq", "time", "act", "user", "host", "prev"})
        QTest::newRow(key) << QStringLiteral("intake") << QJsonObject{{QLatin1String(key), 1}};
}

void TestJournal::refusedActs()
{
    QFETCH(QString, act);
    QFETCH(QJsonObject, fields);
    const QString path = newJournal();
    writeAll(path, m_good);
    QString error;
    QVERIFY(
        !Journal(path).append({{QStringLiteral("intake"), fileFields(6)}, {act, fields}}, nullptr, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(readAll(path), m_good);
}

void TestJournal::damagedTailRefusesAppend_data()
{
    QTest::addColumn<QByteArray>("content");
    // Cutting 30 bytes leaves the fifth line partial and without its line break.
    QTest::newRow("torn last line") << m_good.left(m_good.size() - 30);
    QTest::newRow("last line without its line break") << m_good.chopped(1);
    QTest::newRow("last line not JSON") << m_good + "{\"seq\":6,\"time\n";
    QTest::newRow("last line without seq") << m_good + "{\"act\":\"x\"}\n";
    QTest::newRow("only a line break") << QByteArray("\n");
}

void TestJournal::damagedTailRefusesAppend()
{
    // Chaining to a damaged line would hide the damage: nothing is added
    // until someone has looked at it.
    QFETCH(QByteArray, content);
    const QString path = newJournal();
    writeAll(path, content);
    Journal j(path);
    QString error;
    JournalHead head;
    QVERIFY(!j.readHead(&head, &error));
    // The error names the file using native separators.
    QVERIFY(error.contains(QDir::toNativeSeparators(path)));
    error.clear();
    QVERIFY(!j.append(QStringLiteral("intake"), fileFields(6), nullptr, &error));
    QVERIFY(error.contains(QDir::toNativeSeparators(path)));
    QCOMPARE(readAll(path), content);
}

void TestJournal::appendFailureLeavesFile()
{
#ifdef Q_OS_LINUX
    // A file size limit makes the write stop part of the way, as a full disk would.
    const QString path = newJournal();
    writeAll(path, m_good);
    // SIGXFSZ is ignored so that going over the limit makes the write fail instead of ending the
    // process.
    rlimit old{};
    QVERIFY(getrlimit(RLIMIT_FSIZE, &old) == 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = old;
    // The limit allows 100 bytes beyond m_good, less than the 5000-character note, so the write
    // stops partway.
    limited.rlim_cur = rlim_t(m_good.size() + 100);
    QVERIFY(setrlimit(RLIMIT_FSIZE, &limited) == 0);
    QString error;
    const bool appended = Journal(path).append(
        {{QStringLiteral("intake"), fileFields(6)},
         {QStringLiteral("note"), {{QStringLiteral("text"), QString(5000, QLatin1Char('z'))}}}},
        nullptr, &error);
    // The limit and handler are restored before any check, so a failing QVERIFY cannot leave them
    // in force.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    QVERIFY(!appended);
    QVERIFY(error.contains(QDir::toNativeSeparators(path)));
    QCOMPARE(readAll(path), m_good);
    // And the journal goes on from where it was.
    JournalHead head;
    // The next append gets seq 6, so the failed call left no counted line behind.
    QVERIFY(Journal(path).append(QStringLiteral("intake"), fileFields(6), &head));
    QCOMPARE(head.seq, qint64(6));
    QVERIFY(Journal(path).verifyFile().ok);
#else
    QSKIP("needs a file size limit");
#endif
}

// An empty optional means no head is compared. A kept head may equal the last line or an earlier
// one in the chain.
void TestJournal::intact_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<std::optional<JournalHead>>("expected");
    QTest::addColumn<qint64>("lines");
    const QList<QByteArray> good = m_good.chopped(1).split('\n');
    QTest::newRow("empty") << QByteArray() << std::optional<JournalHead>() << qint64(0);
    QTest::newRow("empty, empty head kept")
        << QByteArray() << std::optional<JournalHead>(JournalHead()) << qint64(0);
    QTest::newRow("five lines") << m_good << std::optional<JournalHead>() << qint64(5);
    QTest::newRow("five lines, head kept") << m_good << std::optional<JournalHead>(m_goodHead) << qint64(5);
    // The head was kept at line 3; two acts came later.
    QTest::newRow("five lines, older head kept")
        << m_good << std::optional<JournalHead>(JournalHead{3, sha256(good.at(2))}) << qint64(5);
}

void TestJournal::intact()
{
    QFETCH(QByteArray, content);
    QFETCH(std::optional<JournalHead>, expected);
    QFETCH(qint64, lines);
    const JournalCheck check = Journal::verify(content, expected);
    QVERIFY2(check.ok, qPrintable(check.reason));
    QCOMPARE(check.brokenLine, 0);
    QCOMPARE(check.head.seq, lines);
    // The head hash is that of the last line, or 64 zeros when there are no lines.
    QCOMPARE(check.head.hash, lines ? sha256(content.chopped(1).split('\n').last()) : QByteArray(64, '0'));
}

void TestJournal::broken_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<std::optional<JournalHead>>("expected");
    QTest::addColumn<int>("brokenLine");
    QTest::addColumn<int>("named"); // the number the reason must give

    const QList<QByteArray> good = m_good.chopped(1).split('\n');
    const std::optional<JournalHead> none;
    const std::optional<JournalHead> kept = m_goodHead;
    // Replaces text in one 1-based line of the good lines and rejoins them.
    const auto edited = [&good](int line, const QByteArray &from, const QByteArray &to) {
        QList<QByteArray> lines = good;
        lines[line - 1].replace(from, to);
        return joinLines(lines);
    };
    QList<QByteArray> lines;

    QTest::newRow("edited line") << edited(3, "log-3.blg", "log-9.blg") << none << 3 << 3;
    QTest::newRow("edited first line") << edited(1, "log-1.blg", "log-9.blg") << none << 1 << 1;
    // Without a kept head, an edit to the last line could be caught by no later prev. The kept
    // head's hash is what exposes it.
    QTest::newRow("edited last line, head kept") << edited(5, "log-5.blg", "log-9.blg") << kept << 5 << 5;
    QTest::newRow("edited time") << edited(2, "\"time\":\"2", "\"time\":\"1") << none << 2 << 2;
    lines = good;
    lines.removeAt(2);
    QTest::newRow("removed line") << joinLines(lines) << none << 3 << 3;
    lines = good;
    lines.removeFirst();
    QTest::newRow("removed first line") << joinLines(lines) << none << 1 << 1;
    lines = good;
    lines.swapItemsAt(2, 3);
    QTest::newRow("reordered lines") << joinLines(lines) << none << 3 << 3;
    lines = good;
    lines.insert(2, good.at(1));
    QTest::newRow("repeated line") << joinLines(lines) << none << 3 << 3;
    QTest::newRow("cut-off tail") << joinLines(good.mid(0, 3)) << kept << 4 << 3;
    QTest::newRow("cut off completely") << QByteArray() << kept << 1 << 5;
    QTest::newRow("last line removed, head kept") << joinLines(good.mid(0, 4)) << kept << 5 << 4;
    QTest::newRow("other journal's head")
        << m_good << std::optional<JournalHead>(JournalHead{5, QByteArray(64, 'f')}) << 5 << 5;
    QTest::newRow("torn last line") << m_good.left(m_good.size() - 30) << none << 5 << 5;
    QTest::newRow("last line break missing") << m_good.chopped(1) << none << 5 << 5;
    lines = good;
    lines[1] = "Hallo";
    QTest::newRow("not-JSON line") << joinLines(lines) << none << 2 << 2;
    lines = good;
    lines[3] = "[1,2]";
    QTest::newRow("array line") << joinLines(lines) << none << 4 << 4;
    lines = good;
    lines.insert(2, QByteArray());
    QTest::newRow("empty line") << joinLines(lines) << none << 3 << 3;
    QTest::newRow("CRLF line ends") << QByteArray(m_good).replace("\n", "\r\n") << none << 1 << 1;
    QTest::newRow("seq as text") << edited(4, "\"seq\":4", "\"seq\":\"4\"") << none << 4 << 4;
    QTest::newRow("seq 2.5") << edited(2, "\"seq\":2", "\"seq\":2.5") << none << 2 << 2;
    lines = good;
    const qsizetype prevAt = lines[1].indexOf("\"prev\":\"") + 8;
    lines[1].replace(prevAt, 64, lines[1].mid(prevAt, 64).toUpper());
    QTest::newRow("prev in capitals") << joinLines(lines) << none << 2 << 2;
    QTest::newRow("user missing") << edited(3, "\"user\":", "\"nutzer\":") << none << 3 << 3;
    QTest::newRow("act empty") << edited(2, "\"act\":\"intake\"", "\"act\":\"\"") << none << 2 << 2;
    QTest::newRow("time without zone") << edited(2, "Z\",\"act\"", "\",\"act\"") << none << 2 << 2;
}

void TestJournal::broken()
{
    QFETCH(QByteArray, content);
    QFETCH(std::optional<JournalHead>, expected);
    QFETCH(int, brokenLine);
    QFETCH(int, named);
    const JournalCheck check = Journal::verify(content, expected);
    QVERIFY(!check.ok);
    QCOMPARE(check.brokenLine, brokenLine);
    QVERIFY2(check.reason.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(named))),
             qPrintable(check.reason));
    // The head given is that of the intact lines before the broken one.
    QCOMPARE(check.head.seq, qint64(brokenLine - 1));
    // Example: for brokenLine 3, the expected head hash is that of the second line, at index 1.
    const QList<QByteArray> lines = content.split('\n');
    QCOMPARE(check.head.hash, brokenLine > 1 ? sha256(lines.at(brokenLine - 2)) : QByteArray(64, '0'));

    // The file gives the same answer as its bytes.
    const QString path = newJournal();
    writeAll(path, content);
    // The same bytes read from a file must give the same broken line and word-for-word reason.
    const JournalCheck fromFile = Journal(path).verifyFile(expected);
    QCOMPARE(fromFile.brokenLine, check.brokenLine);
    QCOMPARE(fromFile.reason, check.reason);
}

QTEST_GUILESS_MAIN(TestJournal)
#include "tst_journal.moc"
