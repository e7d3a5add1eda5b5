/*
 * Checks a working directory's logs against the SHA-256 fingerprints their catalogue entries took,
 * and wraps the database export and import so that each leaves acts in the journal. checkLog
 * judges one entry's file, and verifyWorkDir runs it over every entry before adding the folder's
 * files that no entry names. exportWithRecord and importWithRecord open the catalogue, begin a
 * CatalogueChange and commit acts built by mismatchAct and their own field objects. The import
 * first takes the working directory's lock, runs the import, then checks the archive's journal
 * against the head the imported catalogue keeps.
 */
#include "records.h"

#include "journal.h"
#include "refresh.h"
#include "workdirlock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <set>

QString logStateName(LogState state)
{
    switch (state) {
    case LogState::Intact:
        return QStringLiteral("intact");
    case LogState::Changed:
        return QStringLiteral("changed");
    case LogState::Missing:
        return QStringLiteral("missing");
    case LogState::NotTaken:
        return QStringLiteral("unverified");
    case LogState::Unlisted:
        return QStringLiteral("unlisted");
    }
    // Reached only for a value outside the enumerators listed above.
    return QString();
}

LogCheck checkLog(const QString &logFolder, const CatalogueEntry &entry)
{
    LogCheck check;
    check.expected = entry.sha256;
    check.found = fingerprintOfFile(QDir(logFolder).filePath(entry.fileName));
    // An empty fingerprint means the file could not be read, and it is tested first, so a vanished
    // log is Missing even when its entry never took a fingerprint.
    if (check.found.isEmpty())
        check.state = LogState::Missing;
    else if (check.expected.isEmpty())
        check.state = LogState::NotTaken;
    else
        check.state = check.found == check.expected ? LogState::Intact : LogState::Changed;
    return check;
}

std::vector<VerifiedLog> verifyWorkDir(Catalogue &catalogue)
{
    std::vector<VerifiedLog> lines;
    std::set<QString> listed;
    const QString folder = catalogue.logFolder();
    for (const CatalogueEntry &e : catalogue.entries({})) {
        listed.insert(e.fileName);
        lines.push_back({e.fileName, checkLog(folder, e)});
    }
    RefreshReporter quiet;
    std::vector<QString> unlisted;
    for (const sctLogs &log : RefreshSteps::scan(folder, quiet)) {
        // Only the first Catalogue::FileNameLength characters of a scanned name are looked up, so
        // a file whose prefix matches an entry's name counts as listed.
        if (listed.count(log.fileName.left(Catalogue::FileNameLength)) == 0)
            unlisted.push_back(log.fileName);
    }
    // Sorted so the unlisted files follow the entries in name order, whatever order the scan
    // returned.
    std::sort(unlisted.begin(), unlisted.end());
    for (const QString &name : unlisted) {
        LogCheck check;
        check.state = LogState::Unlisted;
        lines.push_back({name, check});
    }
    return lines;
}

RefreshPlan lateFingerprints(const Catalogue &catalogue, const QString &source)
{
    // The plan is only built here; callers apply it to the table and journal its acts, as
    // importWithRecord does.
    CatalogueKeys keys = CatalogueKeys::take(catalogue.table());
    RefreshPlan plan;
    plan.takenAt = DateTimes::now();
    plan.lateSource = source;
    RefreshSteps::completeFingerprints(catalogue.logFolder(), keys, plan);
    return plan;
}

bool exportWithRecord(const QString &workDir, const QString &folder, const QDateTime &started,
                      ArchiveRecord *record, QString *error, const DbArchive::Hooks &hooks)
{
    Catalogue catalogue;
    catalogue.setWorkDir(workDir);
    if (!catalogue.OpenCatalogue(error))
        return false;
    CatalogueChange change(catalogue, Catalogue::LongLockWaitMs);
    if (!change.begin(error))
        return false;
    // Only Changed logs are journaled and named; Missing and NotTaken entries pass without a
    // record.
    std::vector<JournalAct> mismatches;
    for (const CatalogueEntry &e : catalogue.entries({})) {
        const LogCheck check = checkLog(catalogue.logFolder(), e);
        if (check.state == LogState::Changed) {
            record->changed << e.fileName;
            mismatches.push_back(mismatchAct(e.fileName, check.expected, check.found));
        }
    }
    // On record before the archive is written, so that the archive holds them.
    if (!mismatches.empty() && !change.commit(std::move(mismatches), false, error))
        return false;
    // If the export fails here, the mismatches already committed stay in the journal with no
    // export act after them.
    if (!DbArchive::exportDatabase(workDir, folder, started, &record->archivePath, error, hooks,
                                   &record->count))
        return false;
    const QJsonObject fields{
        {QStringLiteral("path"), QDir::toNativeSeparators(record->archivePath)},
        {QStringLiteral("archiveSha256"), QString::fromLatin1(fingerprintOfFile(record->archivePath))},
        {QStringLiteral("count"), record->count}};
    // The fingerprint is taken from the archive as written, after the mismatch acts it contains.
    return change.commit({{QStringLiteral("export"), fields}}, false, error);
}

bool importWithRecord(const QString &workDir, const QString &archivePath, ArchiveRecord *record,
                      QString *error, const DbArchive::Hooks &hooks)
{
    WorkDirLock lock(workDir);
    if (!lock.lock(Catalogue::LongLockWaitMs, error))
        return false;
    // Taken before the import, so the journaled hash is that of the archive as it was read.
    const QByteArray archiveSha = fingerprintOfFile(archivePath);
    DbArchive::ImportResult result;
    if (!DbArchive::importDatabase(workDir, archivePath, error, hooks, &result))
        return false;
    record->archivePath = archivePath;
    record->count = result.logs;
    record->archiveJournal = result.archiveJournal;

    // The imported catalogue keeps the archive's head: its journal is checked against it.
    const std::optional<JournalHead> archiveHead = Catalogue::readJournalHead(workDir);
    // Three cases: a kept journal is verified against the head, which may be absent; no journal
    // but a head counts as a problem; neither leaves journalProblem empty.
    if (!result.archiveJournal.isEmpty()) {
        const JournalCheck check = Journal(result.archiveJournal).verifyFile(archiveHead);
        if (!check.ok)
            record->journalProblem = check.reason;
    } else if (archiveHead) {
        record->journalProblem = QCoreApplication::translate(
            "Records", "Das Archiv enthält kein Journal, sein Katalog nennt aber eines.");
    }

    Catalogue catalogue;
    catalogue.setWorkDir(workDir);
    if (!catalogue.OpenCatalogue(error))
        return false;
    CatalogueChange change(catalogue, Catalogue::LongLockWaitMs);
    if (!change.begin(error))
        return false;
    // Entries from the archive that lack fingerprints get them from their logs as they are now;
    // the table changes before the commit that journals them.
    RefreshPlan plan = lateFingerprints(catalogue, IntakeSource::Archive);
    if (!RefreshSteps::apply(catalogue.table(), plan, error))
        return false;
    QJsonObject fields{
        {QStringLiteral("path"), QDir::toNativeSeparators(QFileInfo(archivePath).absoluteFilePath())},
        {QStringLiteral("archiveSha256"), QString::fromLatin1(archiveSha)},
        {QStringLiteral("count"), record->count}};
    // archiveJournalIntact is true exactly when the check above found no problem.
    if (!record->archiveJournal.isEmpty()) {
        fields.insert(QStringLiteral("archiveJournal"), QFileInfo(record->archiveJournal).fileName());
        fields.insert(QStringLiteral("archiveJournalIntact"), record->journalProblem.isEmpty());
    }
    std::vector<JournalAct> acts{{QStringLiteral("import"), fields}};
    // The import act comes first, followed by the plan's fingerprint acts in their own order.
    acts.insert(acts.end(), plan.acts.begin(), plan.acts.end());
    // Saved with this journal's head and a new generation: the catalogue is this working directory's now.
    return change.commit(std::move(acts), true, error);
}

JournalAct mismatchAct(const QString &file, const QByteArray &expected, const QByteArray &found)
{
    return {QStringLiteral("mismatch"),
            QJsonObject{{QStringLiteral("file"), file},
                        {QStringLiteral("expected"), QString::fromLatin1(expected)},
                        {QStringLiteral("found"), QString::fromLatin1(found)}}};
}

JournalAct recordAct(const QString &act, const QString &file, const QByteArray &sha256)
{
    return {act, QJsonObject{{QStringLiteral("file"), file},
                             {QStringLiteral("sha256"), QString::fromLatin1(sha256)}}};
}

QString groupedFingerprint(const QByteArray &sha256)
{
    QString text;
    // A 64-character hash gives eight groups joined by seven spaces, 71 characters in all; a
    // length that is not a multiple of eight leaves a shorter last group, and empty input gives
    // empty text.
    for (int i = 0; i < sha256.size(); i += 8) {
        if (i)
            text += QLatin1Char(' ');
        text += QString::fromLatin1(sha256.mid(i, 8));
    }
    return text;
}
