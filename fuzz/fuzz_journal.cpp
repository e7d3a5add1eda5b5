// Reads arbitrary bytes as a journal: the chain check, the line reader and
// the head read from the end of the file must agree with one another, name
// the first broken line truly, and append only where the chain holds.
// With an empty corpus folder the harness first writes a few journals of its
// own into it, so that the run starts from lines the program writes.

#include "journal.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

void check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

QByteArray hashOf(const QByteArray &raw)
{
    return QCryptographicHash::hash(raw, QCryptographicHash::Sha256).toHex();
}

std::unique_ptr<QTemporaryDir> workDir;

QString scratch()
{
    return workDir->filePath(QStringLiteral("Journal.jsonl"));
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    check(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size(),
          "scratch file");
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Journals as the program writes them, for an empty corpus.
void writeSeeds(const QString &corpus)
{
    QDir dir(corpus);
    if (!dir.exists() || !dir.entryList(QDir::Files).isEmpty())
        return;
    QFile::remove(scratch());
    Journal j(scratch());
    j.append(QStringLiteral("intake"),
             {{QStringLiteral("file"), QStringLiteral("000_000123456_001_00042.blg")},
              {QStringLiteral("sha256"), QString(64, QLatin1Char('a'))}});
    j.append({{QStringLiteral("print"), {{QStringLiteral("pages"), 2}, {QStringLiteral("pdf"), true}}},
              {QStringLiteral("note"), {{QStringLiteral("text"), QStringLiteral("J\u00fcrgen \"\\\n\t")}}},
              {QStringLiteral("remove"), {{QStringLiteral("files"), QJsonArray{1, QStringLiteral("x")}}}}});
    const QByteArray good = readFile(scratch());
    const auto seed = [&dir](const char *name, const QByteArray &bytes) {
        writeFile(dir.filePath(QLatin1String(name)), bytes);
    };
    seed("good", good);
    seed("torn", good.chopped(7));
    seed("empty-line", good.left(good.indexOf('\n') + 1) + '\n' + good.mid(good.indexOf('\n') + 1));
    seed("edited", QByteArray(good).replace("pages", "Pages"));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Every append flushes to disk; in memory that costs nothing.
    workDir = QDir(QStringLiteral("/dev/shm")).exists()
                  ? std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/fuzz_journal-XXXXXX"))
                  : std::make_unique<QTemporaryDir>();
    check(workDir->isValid(), "temporary folder");
    for (int i = 1; i < *argc; ++i) {
        if ((*argv)[i][0] != '-') {
            writeSeeds(QString::fromLocal8Bit((*argv)[i]));
            break;
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray content(reinterpret_cast<const char *>(data), qsizetype(size));
    const JournalCheck c = Journal::verify(content);
    const std::vector<JournalLine> lines = Journal::parseLines(content);

    check(c.ok == (c.brokenLine == 0), "a broken line exactly when broken");
    check(c.ok || !c.reason.isEmpty(), "a reason for every break");
    if (c.ok) {
        check(content.isEmpty() || content.endsWith('\n'), "an intact journal ends with a line break");
        check(c.head.seq == qint64(lines.size()), "the head counts the lines");
        QByteArray prev(64, '0');
        for (size_t i = 0; i < lines.size(); ++i) {
            check(lines[i].seq == qint64(i + 1) && lines[i].prev == prev, "an intact chain as read");
            prev = hashOf(lines[i].raw);
        }
        check(c.head.hash == prev, "the head's hash is the last line's");
        // A head that claims one line more finds the journal cut off.
        const JournalCheck longer = Journal::verify(content, JournalHead{c.head.seq + 1, c.head.hash});
        check(!longer.ok && longer.brokenLine == int(c.head.seq) + 1, "cut off after the last line");
    } else {
        check(c.brokenLine >= 1 && size_t(c.brokenLine) <= lines.size(), "the broken line exists");
        check(c.head.seq == c.brokenLine - 1, "the head is that of the lines before");
        // Everything before the broken line is intact on its own.
        QByteArray before;
        for (int i = 0; i < c.brokenLine - 1; ++i)
            before += lines[size_t(i)].raw + '\n';
        const JournalCheck prefix = Journal::verify(before);
        check(prefix.ok && prefix.head == c.head, "the lines before the broken one are intact");
    }
    // The head found is the one the journal keeps: checking against it changes nothing.
    const JournalCheck again = Journal::verify(content, c.head);
    check(again.ok == c.ok && again.brokenLine == c.brokenLine && again.reason == c.reason,
          "own head accepted");

    // The file gives the same answers as the bytes.
    writeFile(scratch(), content);
    Journal journal(scratch());
    const JournalCheck fromFile = journal.verifyFile();
    check(fromFile.ok == c.ok && fromFile.brokenLine == c.brokenLine && fromFile.reason == c.reason &&
              fromFile.head == c.head,
          "file and bytes agree");
    std::vector<JournalLine> read;
    check(journal.readLines(&read), "lines read");
    check(read.size() == lines.size(), "as many lines from the file");
    for (size_t i = 0; i < read.size(); ++i)
        check(read[i].raw == lines[i].raw && read[i].seq == lines[i].seq &&
                  read[i].lineNumber == int(i + 1) && read[i].object == lines[i].object,
              "the same lines from the file");

    JournalHead head;
    const bool headRead = journal.readHead(&head);
    if (c.ok)
        check(headRead && head == c.head, "the head from the end is the chain's");
    if (headRead && !lines.empty())
        check(head.hash == hashOf(lines.back().raw) && head.seq == lines.back().seq,
              "the head is the last line");

    // Appending continues an intact chain and refuses a damaged end.
    JournalHead appended;
    const bool didAppend =
        journal.append(QStringLiteral("fuzz"), {{QStringLiteral("n"), int(size)}}, &appended);
    check(didAppend == headRead, "append exactly where the head can be read");
    const QByteArray after = readFile(scratch());
    if (didAppend) {
        check(after.startsWith(content) && after.size() > content.size(), "append only adds");
        check(appended.seq == head.seq + 1, "the next number");
        if (c.ok) {
            const JournalCheck grown = journal.verifyFile();
            check(grown.ok && grown.head == appended, "an intact journal stays intact");
        }
    } else {
        check(after == content, "a refused append leaves the file");
    }
    return 0;
}
