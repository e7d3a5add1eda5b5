#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

// The whole database (the catalogue file and the logs of the log folder) as
// one ZIP archive: the export writes it, the import checks it completely and
// only then replaces the database with its contents. Knows no window; the
// caller saves the catalogue before an export and, after an import, must not
// save its catalogue in memory over the imported file.
namespace DbArchive {

// Export and import run wholly on the thread that calls them, which may be a
// worker thread; they touch no GUI and no object of another thread.
struct Hooks
{
    // Members done of all members. Called on the thread that runs the export
    // or import, once per member: keep it cheap, and make whatever it touches
    // safe to reach from that thread (a queued signal to a window, say).
    std::function<void(int current, int total)> progress;
    // Asked before each rename of the import's final swap and of its undo;
    // false makes that rename fail as if the file system had refused it.
    // Empty: every rename is tried. Lets tests break the swap at any step.
    std::function<bool(const QString &from, const QString &to)> allowRename;
};

// "Corvanta-Printer_Export_" + date and time of `started` without leading
// zeros + ".zip", for example "Corvanta-Printer_Export_2021-4-20_9-5-7.zip".
QString exportFileName(const QDateTime &started);

// Writes the archive of the database in `workDir` into `folder`, named after
// `started`, replacing an archive of that name in one step. Members: every
// file directly in the log folder whose name ends in ".blg", in the order the
// file system lists them, then the journal "Journal.jsonl" when there is one,
// then "Logs.cds" (which keeps the journal's head). `logCount` receives the
// number of logs written. On success `archivePath` holds the
// archive's path; on failure nothing is left behind and `error` says why.
bool exportDatabase(const QString &workDir, const QString &folder, const QDateTime &started,
                    QString *archivePath = nullptr, QString *error = nullptr, const Hooks &hooks = {},
                    int *logCount = nullptr);

// What an import brought besides the database.
struct ImportResult
{
    int logs = 0; // log files of the archive
    QString
        archiveJournal; // where the archive's journal was put, beside the working directory's; empty: none
};

// Replaces the database in `workDir` with the archive's contents: "Logs.cds"
// becomes the catalogue file, every other member goes into the log folder
// (with the folders its name contains), except the archive's journal: it
// never replaces the working directory's journal, but is kept beside it as
// "Journal.ARCHIVE-NAME.jsonl". The archive is read completely into
// a staging folder beside `workDir` first; an unreadable or damaged archive,
// one without a catalogue, or one with a member name that leaves the log
// folder is refused and the old database stays exactly as it was. Should the
// swap fail and its undo fail too, nothing is deleted: the staging folder
// stays, and `error` names where the old log folder and catalogue are.
bool importDatabase(const QString &workDir, const QString &archivePath, QString *error = nullptr,
                    const Hooks &hooks = {}, ImportResult *result = nullptr);

} // namespace DbArchive
