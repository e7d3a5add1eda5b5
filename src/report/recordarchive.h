#pragma once

#include "catalogue.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// Why an entry's record was not archived.
enum class ArchiveRefusal
{
    LogChanged, // its bytes are not those taken in (journaled as a mismatch)
    LogMissing, // its log is gone or cannot be read
    LogDamaged, // its log fails its own checksum
    Failed,     // the report project, the PDF or the archive folder failed
};

struct ArchivedRecord
{
    QString file;         // the log's file name
    QString path;         // the PDF written
    QByteArray sha256;    // of the log embedded, lowercase hex
    QByteArray pdfSha256; // of the PDF written, lowercase hex
};

struct RefusedRecord
{
    QString file;
    ArchiveRefusal why = ArchiveRefusal::Failed;
    QString reason; // translated, names the file
};

// What a run of the archive did, entry by entry.
struct ArchiveOutcome
{
    std::vector<ArchivedRecord> written;
    QStringList alreadyThere; // logs whose PDF the archive holds already
    std::vector<RefusedRecord> refused;
    // Why the run stopped before its end (the working directory, its lock or
    // its journal failed); the entries after that were not looked at.
    QString error;
    bool stopped = false; // stopRequested said so; the rest was not looked at

    bool ok() const { return refused.empty() && error.isEmpty(); }
};

struct ArchiveOptions
{
    // The report project; empty: "Protokoll.rav" beside the program.
    QString projectFile;
    // How long to wait for another writer of the working directory.
    int lockWaitMs = Catalogue::LongLockWaitMs;
    // Called after each entry with the entries done and their total.
    std::function<void(int done, int total)> progress;
    // Asked before each entry; true ends the run there.
    std::function<bool()> stopRequested;
};

// Where an entry's record lies in an archive folder:
// "YYYY/MM/<log file name without .blg>.pdf" by the entry's start.
QString archiveRelativePath(const CatalogueEntry &entry);

// Archives the records of entries as PDF/A-3b, each with its log embedded as
// the associated file it was made from (relationship Source), under
// archiveRelativePath in `archiveDir`. The record is the one printing makes,
// with its fingerprint, built from the very bytes that are checked against
// the entry's fingerprint and embedded. A PDF that exists already is left as
// it is; a new one is written beside it and renamed into place, never over
// another file. A log changed since its intake is refused and journaled as a
// mismatch; every PDF written is journaled ("pdf": file, sha256, path,
// pdfSha256) before the next entry, and one that cannot be journaled is
// removed again. Runs on any thread with a GUI application (text layout and
// charts); the text cache and formats must be set up (TextCache,
// Formats::setProcessWide).
ArchiveOutcome archiveEntries(const QString &workDir, const QString &archiveDir,
                              const std::vector<CatalogueEntry> &entries, const ArchiveOptions &options = {});

// The texts of this module.
class RecordArchive
{
    Q_DECLARE_TR_FUNCTIONS(RecordArchive)
};
