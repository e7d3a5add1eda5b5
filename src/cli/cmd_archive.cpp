#include "catalogue.h"
#include "cli.h"
#include "dbarchive.h"
#include "records.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace Cli {
namespace {

void fail(const Streams &streams, const QString &message)
{
    print(streams.err, QStringLiteral("corvanta-cli: ") + message + QLatin1Char('\n'));
}

int usage(const Streams &streams, const char *text)
{
    std::fputs(text, streams.err);
    return ExitUsage;
}

QString absolute(const QString &path)
{
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

} // namespace

// backup WORKDIR FOLDER: open and save the catalogue, write the export archive
// into FOLDER; prints the archive's path.
int backup(const QStringList &arguments, const Streams &streams)
{
    if (arguments.size() != 2)
        return usage(streams, "Usage: corvanta-cli backup WORKDIR FOLDER\n");
    // The archive is named after the moment the command started.
    const QDateTime started = QDateTime::currentDateTime();
    const QString folder = absolute(arguments.at(1));
    if (!QFileInfo(folder).isDir()) {
        fail(streams, QStringLiteral("\"%1\" is not a folder").arg(arguments.at(1)));
        return ExitFailure;
    }
    QString error;
    ArchiveRecord record;
    if (!exportWithRecord(absolute(arguments.first()), folder, started, &record, &error)) {
        fail(streams, error);
        return ExitFailure;
    }
    print(streams.out, QDir::toNativeSeparators(record.archivePath) + QLatin1Char('\n'));
    // Written all the same (a backup is not held back), but never silently.
    for (const QString &name : std::as_const(record.changed))
        fail(streams,
             QStringLiteral("%1 was changed after its intake (its fingerprint does not match)").arg(name));
    return record.changed.isEmpty() ? ExitOk : ExitFailure;
}

// restore WORKDIR ARCHIVE: replace the database with the archive's contents,
// checked completely first; a refused archive leaves the database untouched.
int restore(const QStringList &arguments, const Streams &streams)
{
    if (arguments.size() != 2)
        return usage(streams, "Usage: corvanta-cli restore WORKDIR ARCHIVE\n");
    QString error;
    ArchiveRecord record;
    if (!importWithRecord(absolute(arguments.first()), arguments.at(1), &record, &error)) {
        fail(streams, error);
        return ExitFailure;
    }
    if (!record.archiveJournal.isEmpty()) {
        print(streams.out, QStringLiteral("archive's journal kept as %1\n")
                               .arg(QDir::toNativeSeparators(record.archiveJournal)));
    }
    if (!record.journalProblem.isEmpty())
        fail(streams, QStringLiteral("the archive's journal does not hold: ") + record.journalProblem);
    return ExitOk;
}

} // namespace Cli
