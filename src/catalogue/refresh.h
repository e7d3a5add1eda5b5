#pragma once

#include "datetime.h"
#include "platform.h"
#include "table.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

struct JournalAct;

class Catalogue;

// What the catalogue needs of one log file: read by the quick read, without
// checking the checksum.
struct sctLogs
{
    QString fileName;
    std::uint32_t deviceNumber = 0;
    std::uint8_t machineType = 0;
    std::uint32_t cycleNumber = 0;
    bool resultOk = false;
    bool filterChange = false;
    bool cartridgeChange = false;
    bool serviceKit = false;
    bool endMarkSeen = false;
    bool processEnded = false;
    DateTime eventTime = 0;
    DateTime startTime = 0;
    std::uint8_t programKind = 0;
    // The fingerprint of the bytes read (lowercase hex).
    QByteArray sha256;
    // What the file system says of the file, and whether a row took the log
    // in with exactly that: then it is not read again.
    Platform::ListedFile file;
    bool inSubfolder = false;
    bool unchanged = false;
};

// "size/modification time/id" of a listed file, as rows keep it; empty for
// a log in a subfolder (it is read from the log folder by name).
QString fileStamp(const Platform::ListedFile &file);
QString fileStamp(const sctLogs &log);
// A row's stamp, read back for comparing with listed files.
struct FileStamp
{
    qint64 size = -1;
    qint64 modifiedNs = 0;
    bool hasId = false;
    quint64 device = 0;
    quint64 inode = 0;
    static FileStamp parse(const QString &text); // size -1: none
    bool matches(const Platform::ListedFile &file) const
    {
        return size == file.size && modifiedNs == file.modifiedNs && hasId == file.hasId &&
               (!hasId || (device == file.device && inode == file.inode));
    }
};

// The fingerprint of a log's bytes: SHA-256, lowercase hex.
QByteArray fingerprintOf(QByteArrayView bytes);
// Of a log file; empty with a reason when it cannot be read.
QByteArray fingerprintOfFile(const QString &path, QString *error = nullptr);

// The result code of a process row from its program kind and result.
QString processResultCode(std::uint8_t programKind, bool resultOk);

// Fills an entry from the records of a log (the quick read); the flags and
// machine type are cleared first, the other fields keep what they hold.
void readLogSummary(const char *data, std::size_t size, sctLogs &entry);

// How far a refresh has come: the status text and the progress (current of
// total). Called on the thread that runs the step.
struct RefreshReporter
{
    std::function<void(const QString &)> status;
    std::function<void(int current, int total)> progress;
    // Texts of the current language, taken before a worker starts.
    QString searching, reading, checking, of;
    // Set from outside to stop a worker early; nothing is applied then.
    const std::atomic<bool> *cancel = nullptr;
    bool cancelled() const { return cancel && cancel->load(std::memory_order_relaxed); }
    // The texts filled in, nothing connected yet.
    static RefreshReporter inCurrentLanguage();
};

// The rows a check decided on: new rows in column order, and new result
// codes for existing process rows.
struct RefreshPlan
{
    std::vector<std::vector<QVariant>> newRows;
    std::vector<std::pair<Bookmark, QString>> codeUpdates;
    // Fingerprints for rows that had none (a catalogue of an earlier version).
    struct Fingerprint
    {
        Bookmark id;
        QByteArray sha256;
    };
    std::vector<Fingerprint> fingerprints;
    // File stamps of rows whose log was read again.
    std::vector<std::pair<Bookmark, QString>> stampUpdates;
    DateTime takenAt = 0;                             // intake time of the new rows and the fingerprints
    QString lateSource = QStringLiteral("migration"); // of the fingerprints of rows that had none
    // What the journal is told: one intake per log that came in.
    std::vector<JournalAct> acts;
    bool isEmpty() const
    {
        return newRows.empty() && codeUpdates.empty() && fingerprints.empty() && stampUpdates.empty() &&
               acts.empty();
    }
};

// The catalogue's duplicate keys at the moment a refresh starts, in the
// table's current order, so that the check can run apart from the table.
struct CatalogueKeys
{
    struct Row
    {
        Bookmark id;
        std::int32_t device;
        std::int32_t cycle;
        int machineType;
        QString code;
    };
    std::vector<Row> rows;
    // Rows without a fingerprint (an earlier version's catalogue).
    std::vector<std::pair<Bookmark, QString>> unfingerprinted;
    // The file stamp each log was last read with, by file name, and the
    // fingerprint its rows carry.
    std::unordered_map<QString, FileStamp> stamps;
    std::unordered_map<QString, QByteArray> fingerprints;
    std::vector<std::pair<Bookmark, QString>> rowFiles; // every row's log file name
    static CatalogueKeys take(const Table &table);
};

// The steps of a refresh as functions of their inputs; none of them touches
// the table except apply(), so all but apply() run on any thread.
namespace RefreshSteps {

// Every ".blg" file (case-sensitive) of the folder and its subfolders, with
// its file stamp.
std::vector<sctLogs> scan(const QString &folder, const RefreshReporter &report);
// Marks the logs that rows took in with the stamp they have now: they are
// neither read nor checked again (a log does not change after it is written;
// one that does has a new stamp, and its bytes meet their fingerprint).
void markUnchanged(const CatalogueKeys &keys, std::vector<sctLogs> &list);
// For tests: how many log files the reads have opened since the start.
int logsOpened();
// The quick read of every listed log not marked unchanged, looked for
// directly in the log folder, with the fingerprint of the bytes read.
// Reads on every core; the status texts come in order, from the caller's thread.
void readSummaries(const QString &logFolder, std::vector<sctLogs> &list, const RefreshReporter &report);
// The duplicate check against the keys: rows to insert, codes to update;
// new rows carry their fingerprint, the time and the source.
// `sources` says where logs that are about to come in come from (file name
// to source; others: "refresh").
RefreshPlan check(const CatalogueKeys &keys, const std::vector<sctLogs> &list, const RefreshReporter &report,
                  const std::map<QString, QString> &sources = {});
// Fingerprints that the read did not take: new rows of a log whose name was
// known, and rows of an earlier version's catalogue (source "migration").
void completeFingerprints(const QString &logFolder, const CatalogueKeys &keys, RefreshPlan &plan,
                          const std::map<QString, QString> &sources = {});
// Stores a plan in the table in one step.
bool apply(Table &table, const RefreshPlan &plan, QString *error = nullptr);

// Stores a plan a part at a time, so that a window can go on answering in
// between; with the table's controls disabled meanwhile, views see the rows
// arrive in one step all the same.
class PlanApplier
{
public:
    // Stores rows until about `budgetMs` have passed; true when all are in.
    bool step(Table &table, const RefreshPlan &plan, qint64 budgetMs);
    bool ok() const { return m_ok; }
    QString error() const { return m_error; }

private:
    size_t m_next = 0;
    size_t m_nextFingerprint = 0;
    bool m_ok = true;
    QString m_error;
};

} // namespace RefreshSteps

// Brings the catalogue up to date with the log folder: every ".blg" file
// (case-sensitive, subfolders too) is read quickly and checked against the
// table; a missing row is inserted, the result code of an existing process
// row is brought up to date. Runs on the calling thread; the window uses
// Catalogue::startRefresh, which runs the same steps on a worker.
class CatalogueRefresh
{
public:
    explicit CatalogueRefresh(Catalogue &catalogue);
    ~CatalogueRefresh();

    // False, doing nothing, when a refresh of this catalogue is running
    // already: a second refresh never starts inside the first.
    bool RefreshCatalogue();
    bool isRunning() const;

    // The steps, also used by the catalogue's migration.
    void ScanLogFolder(const QString &folder);
    void ReadLogSummaries();
    void CheckCatalogue();

    std::vector<sctLogs> &scanList() { return m_scanList; }

private:
    std::shared_ptr<const CatalogueKeys> m_keys;
    RefreshReporter reporter() const;
    void runSteps();

    Catalogue &m_catalogue;
    std::vector<sctLogs> m_scanList;
};
