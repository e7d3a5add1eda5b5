#pragma once

#include "catalogue.h"
#include "dbarchive.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// How a log stands against the fingerprint its entry took at intake.
enum class LogState
{
    Intact,   // the bytes are those of the intake
    Changed,  // the bytes differ
    Missing,  // the log is gone or cannot be read
    NotTaken, // the entry has no fingerprint yet (an earlier version's catalogue)
    Unlisted, // a log in the log folder that no entry names
};

// "intact", "changed", "missing", "unlisted" (and "unverified" for NotTaken).
QString logStateName(LogState state);

struct LogCheck
{
    LogState state = LogState::NotTaken;
    QByteArray expected; // lowercase hex
    QByteArray found;    // lowercase hex; empty when the log cannot be read
};

// Checks an entry's log against its fingerprint.
LogCheck checkLog(const QString &logFolder, const CatalogueEntry &entry);

// One line of a working directory's check.
struct VerifiedLog
{
    QString file;
    LogCheck check;
};
// Every entry (in date order) and then every log of the log folder that no
// entry names.
std::vector<VerifiedLog> verifyWorkDir(Catalogue &catalogue);

// The fingerprints an earlier version's entries lack, taken from their logs
// as they are now (source "migration"), ready to apply and journal.
struct RefreshPlan;
RefreshPlan lateFingerprints(const Catalogue &catalogue, const QString &source = IntakeSource::Migration);

// The database export and import with their record, for any thread; each
// holds the working directory's lock meanwhile.
//
// The export first checks every entry's log against its fingerprint (each
// change journaled as a mismatch and named in `changed`), then writes the
// archive (the journal and its head inside) and journals the export.
struct ArchiveRecord
{
    QString archivePath;
    QStringList changed;    // logs whose bytes differ from their intake
    QString archiveJournal; // import: where the archive's journal was kept
    QString journalProblem; // import: why the archive's journal does not hold; empty when it does
    int count = 0;          // logs exported or imported
};
bool exportWithRecord(const QString &workDir, const QString &folder, const QDateTime &started,
                      ArchiveRecord *record, QString *error, const DbArchive::Hooks &hooks = {});
// The import keeps this working directory's journal: it appends an import,
// keeps the archive's journal (checked against the head the archive's
// catalogue keeps) beside it, takes the fingerprints the archive's entries
// lack (source "archive"), and leaves the catalogue with this journal's head.
bool importWithRecord(const QString &workDir, const QString &archivePath, ArchiveRecord *record,
                      QString *error, const DbArchive::Hooks &hooks = {});

// The journal's acts about records.
JournalAct mismatchAct(const QString &file, const QByteArray &expected, const QByteArray &found);
JournalAct recordAct(const QString &act, const QString &file, const QByteArray &sha256);

// The fingerprint in groups of eight for reading ("1a2b3c4d 5e6f…").
QString groupedFingerprint(const QByteArray &sha256);
