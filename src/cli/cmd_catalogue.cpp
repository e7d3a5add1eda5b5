/*
 * Implements the init, refresh, import and list subcommands. Each checks its arguments first; a
 * mistake puts its own usage line on standard error and returns `ExitUsage`. refresh and import
 * open the catalogue and take the working directory's turn with `beginChange`. They then change
 * the catalogue and save it with `commitChange`, journaling no acts, and print their count only
 * after the save succeeded. list only reads: it opens the catalogue, queries the entries by order
 * and optional month, and prints each one as an aligned text line or a JSON line.
 */
#include "catalogue.h"
#include "cli.h"
#include "datetime.h"
#include "import.h"
#include "jsonline.h"
#include "refresh.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace Cli {
namespace {

// Every failure message carries the same "corvanta-cli: " prefix and ends with a newline.
void fail(const Streams &streams, const QString &message)
{
    print(streams.err, QStringLiteral("corvanta-cli: ") + message + QLatin1Char('\n'));
}

// Usage errors print the command's own usage text and return status 2.
int usage(const Streams &streams, const char *text)
{
    std::fputs(text, streams.err);
    return ExitUsage;
}

// The working directory is made absolute against the current directory and cleaned before opening,
// so "w/../work" and "work" name the same catalogue. An opening error is printed here, and the
// caller just returns `ExitFailure`.
bool openCatalogue(Catalogue &catalogue, const QString &workDir, const Streams &streams)
{
    catalogue.setWorkDir(QDir::cleanPath(QDir::current().absoluteFilePath(workDir)));
    QString error;
    if (!catalogue.OpenCatalogue(&error)) {
        fail(streams, error);
        return false;
    }
    return true;
}

} // namespace

// init WORKDIR: a working directory with its log folder and an empty catalogue.
int init(const QStringList &arguments, const Streams &streams)
{
    // init takes exactly one argument and passes it to `initialiseWorkDir` unchanged, without
    // making it absolute first.
    if (arguments.size() != 1)
        return usage(streams, "Usage: corvanta-cli init WORKDIR\n");
    QString error;
    if (!Catalogue::initialiseWorkDir(arguments.first(), &error)) {
        fail(streams, error);
        return ExitFailure;
    }
    return ExitOk;
}

// refresh WORKDIR: open, refresh from the log folder, save; prints the entry count.
int refresh(const QStringList &arguments, const Streams &streams)
{
    if (arguments.size() != 1)
        return usage(streams, "Usage: corvanta-cli refresh WORKDIR\n");
    Catalogue catalogue;
    if (!openCatalogue(catalogue, arguments.first(), streams))
        return ExitFailure;
    // The change may wait up to `Catalogue::LongLockWaitMs` for another writer. While it waits,
    // `beginChange` prints whom it is waiting for.
    CatalogueChange change(catalogue, Catalogue::LongLockWaitMs);
    if (!beginChange(change, streams))
        return ExitFailure;
    // The refresh runs only after the lock is held, so it starts from the catalogue the last
    // writer saved.
    CatalogueRefresh(catalogue).RefreshCatalogue();
    if (!commitChange(change, {}, streams))
        return ExitFailure;
    // The count is read after the save, so it is the number of entries now stored.
    print(streams.out, QString::number(catalogue.entryCount()) + QLatin1Char('\n'));
    return ExitOk;
}

// import WORKDIR FOLDER: copy the folder's logs, refresh, save; prints the number copied.
int import(const QStringList &arguments, const Streams &streams)
{
    if (arguments.size() != 2)
        return usage(streams, "Usage: corvanta-cli import WORKDIR FOLDER\n");
    // The source folder is checked before the catalogue is opened or locked, so a wrong path fails
    // without waiting for any other writer.
    if (!QFileInfo(arguments.at(1)).isDir()) {
        fail(streams, QStringLiteral("\"%1\" is not a folder").arg(arguments.at(1)));
        return ExitFailure;
    }
    Catalogue catalogue;
    if (!openCatalogue(catalogue, arguments.first(), streams))
        return ExitFailure;
    // One writer at a time from here on: a second import waits its turn and
    // starts from the catalogue the first one saved.
    CatalogueChange change(catalogue, Catalogue::LongLockWaitMs);
    if (!beginChange(change, streams))
        return ExitFailure;
    // Only the chosen folder: no volumes are watched from the command line.
    TImport watcher(catalogue, [] { return QList<Platform::Volume>(); });
    // Only `outcome.copied` is reported; the entry count is not printed here.
    const ImportOutcome outcome = importFromFolder(watcher, catalogue, arguments.at(1));
    if (!commitChange(change, {}, streams))
        return ExitFailure;
    print(streams.out, QString::number(outcome.copied) + QLatin1Char('\n'));
    return ExitOk;
}

// list WORKDIR [--month YYYY-MM] [--sort date|device] [--json]
int list(const QStringList &arguments, const Streams &streams)
{
    static const char Usage[] =
        "Usage: corvanta-cli list WORKDIR [--month YYYY-MM] [--sort date|device] [--json]\n";
    QString workDir;
    QString month;
    QString sort = QStringLiteral("date");
    bool json = false;
    // Options may come in any order around the single working directory. For example, "W --sort
    // device --json" and "--json W --sort device" parse alike. An unknown "--" option or a second
    // positional argument is a usage error.
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == QLatin1String("--json")) {
            json = true;
        } else if (a == QLatin1String("--month") || a == QLatin1String("--sort")) {
            // "--month" or "--sort" as the last argument has no value to take.
            if (i + 1 >= arguments.size())
                return usage(streams, Usage);
            (a == QLatin1String("--month") ? month : sort) = arguments.at(++i);
        } else if (a.startsWith(QLatin1String("--")) || !workDir.isEmpty()) {
            return usage(streams, Usage);
        } else {
            workDir = a;
        }
    }
    // Without a working directory there is nothing to list. Any sort key other than "date" or
    // "device" is refused.
    if (workDir.isEmpty() || (sort != QLatin1String("date") && sort != QLatin1String("device")))
        return usage(streams, Usage);
    int year = 0;
    int monthNumber = 0;
    if (!month.isEmpty()) {
        // The pattern needs four digits, a dash and two digits, so a one-digit month fails it. The
        // range check then refuses months 00 and 13.
        const auto match = QRegularExpression(QStringLiteral("^(\\d{4})-(\\d{2})$")).match(month);
        if (!match.hasMatch() || match.captured(2).toInt() < 1 || match.captured(2).toInt() > 12)
            return usage(streams, Usage);
        year = match.captured(1).toInt();
        monthNumber = match.captured(2).toInt();
    }

    Catalogue catalogue;
    if (!openCatalogue(catalogue, workDir, streams))
        return ExitFailure;
    EntryQuery query;
    // Entries come sorted by date unless "device" was chosen.
    query.order = sort == QLatin1String("device") ? EntryOrder::ByDevice : EntryOrder::ByDate;
    if (!month.isEmpty())
        query.month = QDate(year, monthNumber, 1);
    for (const CatalogueEntry &e : catalogue.entries(query)) {
        // The print date as the catalogue keeps it: "dd.mm.yyyy", empty until printed.
        const QString printed = e.printed() ? e.printDate.toString(QStringLiteral("dd.MM.yyyy")) : QString();
        if (json) {
            JsonLine line;
            // The JSON keys keep their fixed names and order. The device and cycle numbers are
            // written as signed integers after passing through `qint32`.
            line.add("Start", Formats::formatIso(e.start))
                .add("Geraetenummer", std::int64_t(qint32(e.deviceNumber)))
                .add("Zyklusnummer", std::int64_t(qint32(e.cycle)))
                .add("Dateiname", e.fileName)
                .add("Druckdatum", printed)
                .add("Reinigung", e.resultCode)
                .add("Maschinentyp", std::int64_t(e.machineType));
            print(streams.out, line.text() + QLatin1Char('\n'));
        } else {
            // Columns, in order: start; device right-aligned in 10; cycle zero-padded to 4 (7
            // becomes "0007"); result left-aligned in 14; print date left-aligned in 10; then the
            // file name, unpadded.
            print(streams.out, QStringLiteral("%1  %2  %3  %4  %5  %6\n")
                                   .arg(Formats::formatDateTime(e.start))
                                   .arg(qint32(e.deviceNumber), 10)
                                   .arg(qint32(e.cycle), 4, 10, QLatin1Char('0'))
                                   .arg(e.resultCode, -14)
                                   .arg(printed, -10)
                                   .arg(e.fileName));
        }
    }
    // An empty result prints nothing and still succeeds.
    return ExitOk;
}

} // namespace Cli
