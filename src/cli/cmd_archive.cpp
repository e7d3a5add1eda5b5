#include "catalogue.h"
#include "cli.h"
#include "dbarchive.h"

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
    Catalogue catalogue;
    catalogue.setWorkDir(absolute(arguments.first()));
    QString error;
    if (!catalogue.OpenCatalogue(&error) || !catalogue.SaveCatalogue(&error)) {
        fail(streams, error);
        return ExitFailure;
    }
    QString archive;
    if (!DbArchive::exportDatabase(catalogue.workDir(), folder, started, &archive, &error)) {
        fail(streams, error);
        return ExitFailure;
    }
    print(streams.out, QDir::toNativeSeparators(archive) + QLatin1Char('\n'));
    return ExitOk;
}

// restore WORKDIR ARCHIVE: replace the database with the archive's contents,
// checked completely first; a refused archive leaves the database untouched.
int restore(const QStringList &arguments, const Streams &streams)
{
    if (arguments.size() != 2)
        return usage(streams, "Usage: corvanta-cli restore WORKDIR ARCHIVE\n");
    QString error;
    if (!DbArchive::importDatabase(absolute(arguments.first()), arguments.at(1), &error)) {
        fail(streams, error);
        return ExitFailure;
    }
    return ExitOk;
}

} // namespace Cli
