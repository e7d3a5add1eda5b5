/*
 * Lists or verifies a working directory's journal of acts. `journal` parses its flags, makes the
 * folder absolute and hands the journal's path to one of two paths. `listJournal` streams the file
 * line by line, either exactly as stored or through `readable`, which with `valueText` renders
 * each entry as "seq time act user@host" followed by its other fields as key=value.
 * `verifyJournal` takes the working-directory lock, reads the head the catalogue keeps, checks the
 * whole chain against it and releases the lock before reporting. Both paths write failures to
 * standard error and return `ExitFailure`.
 */
#include "catalogue.h"
#include "cli.h"
#include "datetime.h"
#include "journal.h"
#include "jsonline.h"
#include "workdirlock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>

namespace Cli {
namespace {

// Shared by every usage error of this command.
const char Usage[] = "Usage: corvanta-cli journal WORKDIR [--verify] [--json]\n";

void fail(const Streams &streams, const QString &message)
{
    print(streams.err, QStringLiteral("corvanta-cli: ") + message + QLatin1Char('\n'));
}

int usage(const Streams &streams)
{
    std::fputs(Usage, streams.err);
    return ExitUsage;
}

// A field's value for reading: text as it is unless it would blur the
// "key=value" layout, everything else as compact JSON.
QString valueText(const QJsonValue &value)
{
    // Text counts as plain only when it is non-empty and has no space, quote, equals sign or
    // control character below 0x20. Anything else goes through `JsonLine::quoted`.
    if (value.isString()) {
        const QString text = value.toString();
        const bool plain = !text.isEmpty() && !text.contains(QLatin1Char(' ')) &&
                           !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('=')) &&
                           std::none_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20; });
        return plain ? text : JsonLine::quoted(text);
    }
    // `QJsonDocument` cannot hold a bare scalar, so the value is wrapped in an array and the
    // brackets are cut off. A number 3 gives "[3]" and then "3".
    const QByteArray json = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

QString readable(const JournalLine &line)
{
    // An empty object or a sequence number of 0 means the line did not parse as an entry. Its line
    // number and raw text are shown instead.
    if (line.object.isEmpty() || line.seq == 0)
        return QStringLiteral("line %1 is not a journal entry: %2")
            .arg(line.lineNumber)
            .arg(QString::fromUtf8(line.raw));
    // A time that parses as ISO with milliseconds is shown in local time in the tool's date
    // format. Otherwise the stored string is shown as it is.
    const QDateTime time = QDateTime::fromString(line.time, Qt::ISODateWithMs);
    QString text =
        QStringLiteral("%1  %2  %3  %4@%5")
            .arg(line.seq)
            .arg(time.isValid() ? Formats::formatDateTime(DateTimes::fromQDateTime(time.toLocalTime()))
                                : line.time,
                 line.act, line.user, line.host);
    // These keys are already in the line's head, or are left out as with "prev". The other keys
    // follow in `QJsonObject`'s sorted key order.
    static const QStringList common = {QStringLiteral("seq"),  QStringLiteral("time"),
                                       QStringLiteral("act"),  QStringLiteral("user"),
                                       QStringLiteral("host"), QStringLiteral("prev")};
    for (auto it = line.object.begin(); it != line.object.end(); ++it) {
        if (!common.contains(it.key()))
            text += QLatin1String("  ") + it.key() + QLatin1Char('=') + valueText(it.value());
    }
    return text;
}

int listJournal(const QString &path, bool json, const Streams &streams)
{
    QFile file(path);
    // A missing journal file means no act has been recorded yet. It prints nothing and succeeds.
    if (!file.exists())
        return ExitOk; // no act yet
    if (!file.open(QIODevice::ReadOnly)) {
        fail(streams, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
        return ExitFailure;
    }
    // A line at a time: a journal grows for years.
    for (int number = 1;; ++number) {
        // `readLine` returns nothing at the end of the file and on a read error alike. The check
        // after the loop tells the two apart.
        QByteArray raw = file.readLine();
        if (raw.isEmpty())
            break;
        if (json) {
            // JSON mode copies each line's bytes unchanged, including its newline.
            std::fwrite(raw.constData(), 1, size_t(raw.size()), streams.out); // exactly as stored
            continue;
        }
        // The newline is dropped before parsing, and the printed line gets one back.
        if (raw.endsWith('\n'))
            raw.chop(1);
        // Numbering starts at 1, so a message names the journal line a reader would count.
        print(streams.out, readable(Journal::parseLine(raw, number)) + QLatin1Char('\n'));
    }
    if (file.error() != QFileDevice::NoError) {
        fail(streams, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
        return ExitFailure;
    }
    return ExitOk;
}

int verifyJournal(const QString &workDir, const QString &path, bool json, const Streams &streams)
{
    // Under the lock, the journal and the head kept in the catalogue belong
    // together; between a writer's append and its save they would not. A
    // folder this run may not write into (a copy on read-only media) is
    // checked as it is.
    WorkDirLock lock(workDir);
    QString error;
    const auto waiting = [&streams](const LockHolder &holder) {
        print(streams.err, QCoreApplication::translate("Catalogue", "Warte auf %1 …").arg(holder.describe()) +
                               QLatin1Char('\n'));
    };
    // A failed lock is fatal only while some other holder has it. With no holder, the check goes
    // on without the lock.
    if (!lock.lock(Catalogue::LongLockWaitMs, &error, waiting) && WorkDirLock::holder(workDir)) {
        fail(streams, error);
        return ExitFailure;
    }
    error.clear();
    // No head with no error means the catalogue keeps no head, and the chain is checked on its
    // own. No head together with an error stops the check.
    const std::optional<JournalHead> kept = Catalogue::readJournalHead(workDir, &error);
    if (!kept && !error.isEmpty()) {
        fail(streams, error);
        return ExitFailure;
    }
    const JournalCheck check = Journal(path).verifyFile(kept);
    // The lock is released before any output, so a slow reader of standard output does not hold up
    // writers.
    lock.unlock();

    if (json) {
        JsonLine line;
        // "lines" reports the sequence number of the last entry checked.
        line.add("intact", check.ok).add("lines", std::int64_t(check.head.seq));
        if (!check.ok)
            line.add("brokenLine", std::int64_t(check.brokenLine)).add("reason", check.reason);
        print(streams.out, line.text() + QLatin1Char('\n'));
    }
    // A broken chain is reported on standard error even in JSON mode, after the JSON line, and the
    // status is 1.
    if (!check.ok) {
        fail(streams, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), check.reason));
        return ExitFailure;
    }
    if (!json)
        print(streams.out, QStringLiteral("Journal intact: %1 lines.\n").arg(check.head.seq));
    return ExitOk;
}

} // namespace

// journal WORKDIR [--verify] [--json]: the acts of the working directory, one
// readable line each or each line as stored; --verify checks the chain and
// the head the catalogue keeps instead.
int journal(const QStringList &arguments, const Streams &streams)
{
    QString workDir;
    bool verifyChain = false;
    bool json = false;
    for (const QString &a : arguments) {
        // Both flags only switch things on, so their order and any repetition make no difference.
        if (a == QLatin1String("--verify"))
            verifyChain = true;
        else if (a == QLatin1String("--json"))
            json = true;
        else if (a.startsWith(QLatin1String("--")) || !workDir.isEmpty())
            return usage(streams);
        else
            workDir = a;
    }
    if (workDir.isEmpty())
        return usage(streams);
    // The folder is checked before its path is made absolute. A relative name is resolved against
    // the current directory either way.
    if (!QFileInfo(workDir).isDir()) {
        fail(streams, QStringLiteral("\"%1\" is not a folder").arg(workDir));
        return ExitFailure;
    }
    workDir = QDir::cleanPath(QDir::current().absoluteFilePath(workDir));
    const QString path = QDir(workDir).filePath(Journal::FileName);
    // "--verify" replaces the listing; together with "--json", it prints the check's result as
    // JSON instead.
    return verifyChain ? verifyJournal(workDir, path, json, streams) : listJournal(path, json, streams);
}

} // namespace Cli
