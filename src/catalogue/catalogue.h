#pragma once

#include "datetime.h"
#include "journal.h"
#include "table.h"

#include <QDate>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QThread;

// What a catalogue entry records of its run or event.
enum class EntryResult
{
    Ok,
    Error,
    TestOk,
    TestError,
    ServiceOk,
    ServiceError,
    FilterChange,
    CartridgeChange,
    ServiceKit,
    Unknown, // a code this program does not know
};

// An entry's identity for as long as it exists, whatever is filtered,
// sorted, inserted or deleted meanwhile.
using EntryId = Bookmark;

// One catalogue entry, typed.
struct CatalogueEntry
{
    EntryId id = NoBookmark;
    DateTime start = 0; // process start or event time
    std::uint32_t deviceNumber = 0;
    std::uint32_t cycle = 0;
    QString fileName;
    QDate printDate; // invalid until printed
    EntryResult result = EntryResult::Unknown;
    QString resultCode; // as stored, also for codes this program does not know
    std::uint8_t machineType = 0;
    // The fingerprint of the log's bytes (SHA-256, lowercase hex), when and
    // from where the log came in; empty until taken.
    QByteArray sha256;
    DateTime intakeTime = 0;
    QString source; // an IntakeSource, for a download followed by the controller's address

    bool printed() const { return printDate.isValid(); }
};

enum class EntryOrder
{
    ByDate,   // newest first
    ByDevice, // highest device number first
};

// Which entries, in which order.
struct EntryQuery
{
    QDate month; // any day of the month; invalid: every month
    EntryOrder order = EntryOrder::ByDate;
};

// What a deletion did.
struct DeleteOutcome
{
    int rowsDeleted = 0;
    QStringList filesKept; // logs that could not be deleted; their rows stay
    QString error;         // anything else that failed (saving the catalogue)
    bool ok() const { return filesKept.isEmpty() && error.isEmpty(); }
};

// Where a log came from when it entered the catalogue.
namespace IntakeSource {
extern const QString Refresh;   // found in the log folder by a refresh
extern const QString Drive;     // imported from a drive's log folder
extern const QString Folder;    // imported from a folder
extern const QString Download;  // downloaded from a controller ("download ADDRESS")
extern const QString Archive;   // came with a database archive
extern const QString Migration; // in the catalogue before fingerprints were kept: taken later
// The kind of a stored source ("download" of "download 127.0.0.5") and its address.
QString kindOf(const QString &source);
QString addressOf(const QString &source);
} // namespace IntakeSource

// A refresh running off the calling thread.
class BackgroundRefresh;
struct CatalogueKeys;
class WorkDirLock;

// The catalogue of every log the program knows: one row per finished process
// and one per maintenance event, kept in a table in memory and stored as
// "Logs.cds" in the working directory, beside the log folder "Logs".
class Catalogue final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Catalogue)

public:
    // Columns, in the order of their definitions.
    static const QString Start;         // date-time: process start or event time
    static const QString Geraetenummer; // device number
    static const QString Zyklusnummer;  // cycle number
    static const QString Dateiname;     // log file name, at most 30 characters
    static const QString Druckdatum;    // date of the last printing, "dd.mm.yyyy"; empty until printed
    static const QString Reinigung;     // result code
    static const QString Maschinentyp;  // machine type 0 to 4
    static const QString Sha256;        // fingerprint of the log's bytes, lowercase hex
    static const QString Aufnahme;      // when the fingerprint was taken
    static const QString Quelle;        // where the log came from (IntakeSource)
    static const QString Dateistand;    // what the file system said of the log when it was last read

    static constexpr int FileNameLength = 30;

    // Sort orders, both descending.
    static const QString ixSortByDate;
    static const QString ixSortByGeraetenummer;

    // Result codes.
    static const QString CodeOk;
    static const QString CodeError;
    static const QString CodeTestOk;
    static const QString CodeTestError;
    static const QString CodeServiceOk;
    static const QString CodeServiceError;
    static const QString CodeFilter;
    static const QString CodeCartridge;
    static const QString CodeServiceKit;
    static bool isProcessCode(const QString &code);

    static const QString FileName;      // "Logs.cds"
    static const QString LogFolderName; // "Logs"

    // How long a writer waits for another one. The window never waits on its
    // thread: a busy working directory is said (naming who holds it) and the
    // act is not done; a refresh tries again by itself. Workers and the
    // command-line tool wait their turn.
    static constexpr int LockWaitMs = 0;
    static constexpr int LongLockWaitMs = 60000;

    // The column definitions of a current catalogue file.
    static std::vector<FieldDef> fieldDefs();

    explicit Catalogue(QObject *parent = nullptr);
    ~Catalogue() override;

    Table &table() { return m_table; }
    const Table &table() const { return m_table; }

    void setWorkDir(const QString &workDir);
    QString workDir() const { return m_workDir; }
    QString catalogueFilePath() const;
    QString logFolder() const;

    // Loads the catalogue file of the working directory. A file without the
    // machine-type column is migrated: rewritten at once with seven columns
    // and no rows, then rebuilt from the log folder. False with a message
    // naming the file when it is missing, unreadable or not a catalogue.
    bool OpenCatalogue(QString *error = nullptr);
    // Writes the whole table to the catalogue file, atomically, with the
    // journal's head as the journal has it now. Callers that share the
    // working directory hold its lock (see CatalogueChange).
    bool SaveCatalogue(QString *error = nullptr);
    // Loads the file again when another writer saved it since this catalogue
    // was loaded or saved; rows keep their ids. Under the lock only.
    bool reloadIfChanged(bool *reloaded = nullptr, QString *error = nullptr);

    // The entries whose rows name these log files.
    std::vector<CatalogueEntry> entriesOfFiles(const QSet<QString> &fileNames) const;

    // The duplicate keys and file stamps of every row, taken again only when
    // the table changed since they were last taken.
    std::shared_ptr<const CatalogueKeys> currentKeys();

    // True when the catalogue file came from a version that kept no
    // fingerprints and has entries: a refresh takes theirs.
    bool lacksFingerprints() const;

    // --- the record of acts -------------------------------------------------
    QString journalPath() const;
    // The journal's head as kept in the catalogue file of a working
    // directory; none when the file keeps none (an empty journal, or a
    // catalogue of an earlier version).
    static std::optional<JournalHead> readJournalHead(const QString &workDir, QString *error = nullptr);
    // The head kept in this catalogue (in memory).
    std::optional<JournalHead> journalHead() const;
    // Logs that are about to come in from a source other than the log folder
    // itself (an import, a download): the next refresh notes it on their rows.
    void noteIntake(const QStringList &fileNames, const QString &source);
    // The acts of the refreshes since the last call (intake of new logs,
    // fingerprints taken late); CatalogueChange::commit journals them.
    std::vector<JournalAct> takePendingActs();
    // Announces "Anzahl der Logeinträge: " and the number of rows that pass
    // the current filter (statusText).
    void ShowEntryCount();
    int entryCount() const;

    // --- entries, typed ---------------------------------------------------
    static EntryResult resultOf(const QString &code);
    // The entry with this id, whatever the view; none when it is gone.
    std::optional<CatalogueEntry> entry(EntryId id) const;
    // The first entry (in date order) whose row names this log file.
    std::optional<CatalogueEntry> entryForFile(const QString &fileName) const;
    // The entries of a query, in its order; the view stays as it is.
    std::vector<CatalogueEntry> entries(const EntryQuery &query);
    // The view a window shows: its month and order. Rows in view are read by
    // position (valid until the table's next viewReset).
    void setView(const EntryQuery &query);
    EntryQuery view() const { return m_view; }
    int viewCount() const;
    CatalogueEntry entryAt(int position) const;
    EntryId idAt(int position) const;
    int positionOf(EntryId id) const; // -1 when not in view

    // Notes the date of printing on the entry, whatever the view; false with
    // a reason when the entry is gone or the value cannot be stored.
    bool stampPrinted(EntryId id, const QDate &date, QString *error = nullptr);

    // Deletes the log folder with everything in it and, with the flag, the
    // catalogue file; then every row whose log is gone, whatever the view.
    // A log that cannot be deleted keeps its row and is named.
    DeleteOutcome DeleteAllLogs(bool alsoCatalogueFile);
    // Its two halves: the files (for any thread; rowsDeleted stays 0), then
    // the rows whose logs are gone (on the catalogue's thread).
    DeleteOutcome removeLogFiles(bool alsoCatalogueFile) const;
    void removeRowsOfRemovedLogs(DeleteOutcome &outcome);
    // Deletes one log file of the log folder, permanently; true when it is
    // gone (or was never there).
    bool DeleteLogFile(const QString &fileName);
    // Deletes an entry's log, then its row, then saves the catalogue at
    // once. A log that cannot be deleted keeps its row, so that the entry
    // does not come back at the next refresh without a word.
    DeleteOutcome deleteEntry(EntryId id);

    // For tests: how files are deleted (the platform's permanent deletion by
    // default); returns whether the path is gone.
    void setFileRemover(std::function<bool(const QString &)> remover);

    // A working directory for a fresh installation: the folder, its log
    // folder and an empty catalogue file. Existing files are left alone.
    static bool initialiseWorkDir(const QString &workDir, QString *error = nullptr);

    // Brings the catalogue up to date with the log folder off the calling
    // thread: files are listed, read and checked on a worker, the rows are
    // applied here in one step; refreshFinished() follows. A request while a
    // refresh runs makes it go round once more (logs may have arrived).
    void startRefresh();

    // True while a refresh (or the rebuild of a migration) runs; commands
    // that change the catalogue wait for its end.
    bool isRefreshing() const { return m_refreshing; }

signals:
    void refreshingChanged(bool running);
    void refreshFinished();
    // The entries in view changed (set or order): positions are new.
    void viewReset();
    // One entry's values changed without moving it.
    void entryChanged(EntryId id);
    // The status bar's text.
    void statusText(const QString &text);
    // A refresh stored its rows but could not journal or save them.
    void journalFailed(const QString &error);
    // A refresh took these logs in (new ones, not fingerprints taken late).
    void logsTakenIn(const QStringList &fileNames);
    // Numeric progress of a long operation (current of total); total 0 ends it.
    void progress(int current, int total);

private:
    friend class CatalogueRefresh;
    friend class BackgroundRefresh;
    friend class CatalogueChange;
    bool beginRefresh();
    void endRefresh();
    bool loadTable(const QString &path, QString *error);
    CatalogueEntry entryFromValues(EntryId id, const std::vector<QVariant> &values) const;
    void findColumns();

    Table m_table;
    bool m_refreshing = false;
    bool m_refreshAgain = false;
    QString m_workDir;
    EntryQuery m_view;
    std::function<bool(const QString &)> m_removeFile;
    BackgroundRefresh *m_background = nullptr;
    QString m_generation; // of the file as this catalogue last loaded or saved it
    bool m_fingerprintsLacking = false;
    std::shared_ptr<const CatalogueKeys> m_keys;
    quint64 m_keysTakenAt = 0;
    std::map<QString, QString> m_intakeSources;
    std::vector<JournalAct> m_pendingActs;
    // Column positions in the table, found again when a file is loaded.
    int m_cStart = 0, m_cDevice = 1, m_cCycle = 2, m_cFile = 3, m_cPrinted = 4, m_cResult = 5, m_cType = 6,
        m_cSha = 7, m_cIntake = 8, m_cSource = 9, m_cStamp = 10;
};

// One change of a working directory: takes its lock (saying who holds it when
// it has to wait), starts from the catalogue as it is on disk, and ends by
// journaling the acts and saving the catalogue with the journal's new head.
// A journal line is on disk before the act is reported done.
class CatalogueChange
{
public:
    explicit CatalogueChange(Catalogue &catalogue, int waitMs = Catalogue::LockWaitMs);
    ~CatalogueChange();
    CatalogueChange(const CatalogueChange &) = delete;
    CatalogueChange &operator=(const CatalogueChange &) = delete;

    // Takes the lock and loads the catalogue again when another writer saved
    // it meanwhile; false with a message naming the holder.
    bool begin(QString *error = nullptr, bool *reloaded = nullptr);
    // Appends the acts (and those the catalogue's refreshes left pending),
    // then saves the catalogue when its rows changed, else only its head.
    bool commit(std::vector<JournalAct> acts, bool rowsChanged, QString *error = nullptr);
    void release();
    // Called once with a text naming the holder when the lock is busy.
    std::function<void(const QString &)> onWaiting;

private:
    Catalogue &m_catalogue;
    int m_waitMs;
    std::unique_ptr<WorkDirLock> m_lock;
};
