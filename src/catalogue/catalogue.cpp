/*
 * Keeps the catalogue of log files: a table with one row per log, saved in a file in the working
 * directory beside a journal of acts, together with its column layout, indexes and the migration
 * of older files. Every change goes through CatalogueChange, which takes the working directory's
 * lock, reloads the table if another writer saved a newer generation, appends the acts to the
 * journal, and then either saves the whole table or writes only the journal head into it. A
 * refresh lists and checks the log folder on a worker thread and applies its plan on the
 * catalogue's thread in small steps, inside one such change. A refresh requested while one is
 * already running is repeated once the current one ends. Entries are read as typed values through
 * column positions, which findColumns renews after every load.
 */
#include "catalogue.h"

#include "journal.h"
#include "latestrelay.h"
#include "platform.h"
#include "refresh.h"
#include "texts.h"
#include "workdirlock.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <set>

// Column names of the table. loadTable compares them case-insensitively with a file's columns, and
// the month filter in setView refers to Start by name.
const QString Catalogue::Start = QStringLiteral("Start");
const QString Catalogue::Geraetenummer = QStringLiteral("Geraetenummer");
const QString Catalogue::Zyklusnummer = QStringLiteral("Zyklusnummer");
const QString Catalogue::Dateiname = QStringLiteral("Dateiname");
const QString Catalogue::Druckdatum = QStringLiteral("Druckdatum");
const QString Catalogue::Reinigung = QStringLiteral("Reinigung");
const QString Catalogue::Maschinentyp = QStringLiteral("Maschinentyp");
const QString Catalogue::Sha256 = QStringLiteral("Sha256");
const QString Catalogue::Aufnahme = QStringLiteral("Aufnahme");
const QString Catalogue::Quelle = QStringLiteral("Quelle");
const QString Catalogue::Dateistand = QStringLiteral("Dateistand");

namespace IntakeSource {
// Kinds of intake source. A source string is its kind, optionally followed by a space and an
// address; kindOf and addressOf split it at the first space.
const QString Refresh = QStringLiteral("refresh");
const QString Drive = QStringLiteral("drive");
const QString Folder = QStringLiteral("folder");
const QString Download = QStringLiteral("download");
const QString Archive = QStringLiteral("archive");
const QString Migration = QStringLiteral("migration");

// The text up to the first space, or all of it when there is no space: for "folder some path",
// kindOf gives "folder".
QString kindOf(const QString &source)
{
    return source.section(QLatin1Char(' '), 0, 0);
}

// Everything after the first space, further spaces included, so "folder some path" gives "some
// path"; the result is empty when there is no space.
QString addressOf(const QString &source)
{
    return source.section(QLatin1Char(' '), 1);
}
} // namespace IntakeSource

// Names of the two sort indexes that declareIndexes declares. setView picks one of them by the
// query's order, and OpenCatalogue starts on the date order.
const QString Catalogue::ixSortByDate = QStringLiteral("ixSortByDate");
const QString Catalogue::ixSortByGeraetenummer = QStringLiteral("ixSortByGeraetenummer");

// Result codes as stored in the Reinigung column. isProcessCode accepts only the first six; the
// filter, cartridge and service-kit codes are not process codes. resultOf maps each of the nine to
// its EntryResult.
const QString Catalogue::CodeOk = QStringLiteral("OK");
const QString Catalogue::CodeError = QStringLiteral("FEHLER");
const QString Catalogue::CodeTestOk = QStringLiteral("QZ_PRUEF_OK");
const QString Catalogue::CodeTestError = QStringLiteral("QZ_PRUEF_ERR");
const QString Catalogue::CodeServiceOk = QStringLiteral("QZ_SERVICE_OK");
const QString Catalogue::CodeServiceError = QStringLiteral("QZ_SERVICE_ERR");
const QString Catalogue::CodeFilter = QStringLiteral("FILTERWECHSEL");
const QString Catalogue::CodeCartridge = QStringLiteral("VE-PATRONE");
const QString Catalogue::CodeServiceKit = QStringLiteral("SERVICE-KIT");

// Both names are resolved against the working directory, by catalogueFilePath and logFolder.
const QString Catalogue::FileName = QStringLiteral("Logs.cds");
const QString Catalogue::LogFolderName = QStringLiteral("Logs");

namespace {

// Six columns: the layout of catalogue files written before the machine type was kept.
std::vector<FieldDef> sixColumns()
{
    // The order matters: loadTable checks a file's columns position by position against this list,
    // followed by the machine type and then the fingerprint columns.
    return {
        {Catalogue::Start, FieldType::DateTime, 0},
        {Catalogue::Geraetenummer, FieldType::Integer, 0},
        {Catalogue::Zyklusnummer, FieldType::Integer, 0},
        {Catalogue::Dateiname, FieldType::Text, Catalogue::FileNameLength},
        {Catalogue::Druckdatum, FieldType::Text, 20},
        {Catalogue::Reinigung, FieldType::Text, 20},
    };
}

// Kept in the catalogue file beside the rows.
const QString GenerationKey = QStringLiteral("catalogue.generation");
// The journal head is stored as meta text: the sequence number as decimal text and the hash as its
// 64 characters. headFrom rejects anything else.
const QString HeadSeqKey = QStringLiteral("journal.seq");
const QString HeadHashKey = QStringLiteral("journal.hash");

// Columns added since the machine type, in order; files of earlier versions
// gain them empty when loaded.
std::vector<FieldDef> fingerprintColumns()
{
    // These go after Maschinentyp in this order. A file holding only the first of them is accepted
    // and gains the rest.
    return {
        {Catalogue::Sha256, FieldType::Text, 64},
        {Catalogue::Aufnahme, FieldType::DateTime, 0},
        {Catalogue::Quelle, FieldType::Text, 60},
        {Catalogue::Dateistand, FieldType::Text, 80},
    };
}

// Turns the stored texts back into a head. A sequence that does not parse or is not positive, or a
// hash that is not exactly 64 characters long, yields no head, so a file without a stored head
// reports none.
std::optional<JournalHead> headFrom(const QString &seq, const QString &hash)
{
    bool ok = false;
    const qint64 n = seq.toLongLong(&ok);
    if (!ok || n <= 0 || hash.size() != 64)
        return std::nullopt;
    JournalHead head;
    head.seq = n;
    head.hash = hash.toLatin1();
    return head;
}

} // namespace

// True only for the six codes listed here; any other text, the empty one included, gives false.
bool Catalogue::isProcessCode(const QString &code)
{
    return code == CodeOk || code == CodeError || code == CodeTestOk || code == CodeTestError ||
           code == CodeServiceOk || code == CodeServiceError;
}

// The full layout is eleven columns: the six at positions 0 to 5, the machine type at 6, and the
// fingerprint columns at 7 to 10.
std::vector<FieldDef> Catalogue::fieldDefs()
{
    std::vector<FieldDef> defs = sixColumns();
    defs.push_back({Maschinentyp, FieldType::Integer, 0});
    for (const FieldDef &def : fingerprintColumns())
        defs.push_back(def);
    return defs;
}

// A refresh whose file work runs on a worker thread. The worker lists and
// reads the logs and checks them against the keys taken when it started;
// the rows are applied on the catalogue's thread in one step. Status texts
// and progress reach the catalogue's thread newest only, so a fast worker
// never floods the window.
class BackgroundRefresh final : public QObject
{
public:
    // A child of the catalogue, which also deletes it explicitly in its destructor. This
    // destructor stops the worker first, so the thread never outlives the members it writes into.
    explicit BackgroundRefresh(Catalogue &catalogue) : QObject(&catalogue), m_catalogue(catalogue) {}
    ~BackgroundRefresh() override { stop(); }

    // Everything the worker needs is taken on this thread before it starts: a snapshot of the
    // keys, a copy of the intake sources noted so far, the folder and the reporter. The worker
    // writes m_list and m_plan, which the catalogue's thread reads only after the thread has
    // finished.
    void start()
    {
        RefreshReporter report = RefreshReporter::inCurrentLanguage();
        // The reporter carries a pointer to m_cancel, so stop reaches the worker's steps through
        // it.
        report.cancel = &m_cancel;
        Catalogue *catalogue = &m_catalogue;
        report.status = LatestRelay<QString>(
            this, [catalogue](const QString &text) { emit catalogue->statusText(text); });
        const LatestRelay<std::pair<int, int>> progress(
            this, [catalogue](const std::pair<int, int> &p) { emit catalogue->progress(p.first, p.second); });
        // The reporter calls progress with two ints; this lambda holds its own copy of the relay
        // and packs the pair for it.
        report.progress = [progress](int current, int total) { progress({current, total}); };
        // The keys are shared and const: the worker checks against this snapshot even if the table
        // changes meanwhile.
        const std::shared_ptr<const CatalogueKeys> keys = m_catalogue.currentKeys();
        // Remembers exactly which notes this round took, so that finished drops only those.
        m_sources = m_catalogue.m_intakeSources;
        const QString folder = m_catalogue.logFolder();
        // Reset before the thread starts, since an earlier stop left it set.
        m_cancel = false;
        m_report = report;
        // Runs off the catalogue's thread at lowered priority. It uses only the captured copies
        // and m_list and m_plan, never the table itself.
        m_thread = QThread::create([this, keys, sources = m_sources, folder, report] {
            Platform::lowerCurrentThreadPriority();
            m_list = RefreshSteps::scan(folder, report);
            RefreshSteps::markUnchanged(*keys, m_list);
            RefreshSteps::readSummaries(folder, m_list, report);
            m_plan = RefreshSteps::check(*keys, m_list, report, sources);
            RefreshSteps::completeFingerprints(folder, *keys, m_plan, sources);
        });
        // Queued after the worker's last status, so the entry count comes last.
        connect(m_thread, &QThread::finished, this, &BackgroundRefresh::finished);
        m_thread->start();
    }

    void stop()
    {
        // Nothing to do when no worker exists, which is also the case once finished has taken the
        // thread.
        if (!m_thread)
            return;
        m_cancel = true;
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
    }

private:
    // Runs on the catalogue's thread after the worker ends. A cancelled round stops here and keeps
    // its sources noted.
    void finished()
    {
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
        if (m_cancel)
            return;
        // Sources noted meanwhile are for the next round.
        for (const auto &[name, source] : m_sources) {
            const auto it = m_catalogue.m_intakeSources.find(name);
            // A note only goes if it is unchanged. A file noted as "drive" when the round started
            // but as "download" since then keeps its newer note.
            if (it != m_catalogue.m_intakeSources.end() && it->second == source)
                m_catalogue.m_intakeSources.erase(it);
        }
        store();
    }

    // Under the working directory's lock: another writer may have changed
    // the catalogue since the keys were taken, and then the check runs again
    // against the catalogue as it is now.
    void store()
    {
        // With nothing to apply, no lock is taken and nothing is saved.
        if (m_plan.isEmpty()) {
            done();
            return;
        }
        // No wait for the lock. If another writer holds it, the reason is shown as status and
        // store tries again after RetryMs (1000 ms), so the window never blocks.
        m_change = std::make_unique<CatalogueChange>(m_catalogue, 0);
        QString error;
        bool reloaded = false;
        if (!m_change->begin(&error, &reloaded)) {
            m_change.reset();
            emit m_catalogue.statusText(error);
            QTimer::singleShot(RetryMs, this, [this] { store(); });
            return;
        }
        // Another writer's save was loaded. The plan made against the old keys is rebuilt from the
        // same file list, without reporting, against the reloaded table's keys. The lock stays
        // held in m_change through every applySome step until the commit.
        if (reloaded) {
            const std::shared_ptr<const CatalogueKeys> keys = m_catalogue.currentKeys();
            RefreshReporter quiet;
            m_plan = RefreshSteps::check(*keys, m_list, quiet, m_sources);
            RefreshSteps::completeFingerprints(m_catalogue.logFolder(), *keys, m_plan, m_sources);
        }
        // The grid keeps showing the rows it had until every new row is in.
        m_catalogue.table().disableControls();
        // A fresh applier, so that each round starts at the beginning of its plan.
        m_applier = {};
        applySome();
    }

    // Rows a few milliseconds at a time: the window answers in between.
    void applySome()
    {
        // step returns false while rows remain. Each call spends about ApplyBudgetMs (8 ms), and a
        // zero timer lets the event loop run before the next call.
        if (!m_applier.step(m_catalogue.table(), m_plan, ApplyBudgetMs)) {
            QTimer::singleShot(0, this, [this] { applySome(); });
            return;
        }
        m_catalogue.table().enableControls();
        // An error while applying is only logged; the acts are still journaled and the file is
        // saved.
        if (!m_applier.ok())
            qWarning("%s", qPrintable(m_applier.error()));
        // Journaled and saved before the refresh counts as done.
        QStringList takenIn;
        // Only the files of intake acts are reported through logsTakenIn; migrated or archived
        // files are left out.
        for (const JournalAct &act : m_plan.acts) {
            const QString source = act.fields.value(QStringLiteral("source")).toString();
            if (act.act == QLatin1String("intake") && source != IntakeSource::Migration &&
                source != IntakeSource::Archive)
                takenIn << act.fields.value(QStringLiteral("file")).toString();
        }
        QString error;
        // rowsChanged is true, so the catalogue file is saved along with the journal. If this
        // fails, journalFailed is emitted, but the round still ends normally.
        if (!m_change->commit(std::move(m_plan.acts), true, &error))
            emit m_catalogue.journalFailed(error);
        // Releases the working directory's lock.
        m_change.reset();
        if (!takenIn.isEmpty())
            emit m_catalogue.logsTakenIn(takenIn);
        done();
    }

    // Ends a round. If a refresh was requested meanwhile, the next round starts at once with fresh
    // keys and the sources noted since, and the closing signals wait for the last round.
    void done()
    {
        m_plan = {};
        m_list.clear();
        if (m_catalogue.m_refreshAgain) {
            m_catalogue.m_refreshAgain = false;
            start();
            return;
        }
        // Zero of zero marks the end of the progress.
        emit m_catalogue.progress(0, 0);
        m_catalogue.endRefresh();
        m_catalogue.ShowEntryCount();
        emit m_catalogue.refreshFinished();
    }

    static constexpr int RetryMs = 1000;
    static constexpr qint64 ApplyBudgetMs = 8;

    Catalogue &m_catalogue;
    QThread *m_thread = nullptr;
    // Written by stop on the catalogue's thread and read by the worker through the reporter's
    // pointer, hence atomic.
    std::atomic<bool> m_cancel{false};
    RefreshPlan m_plan;
    std::vector<sctLogs> m_list;
    // The intake sources copied at the start of the round, by file name.
    std::map<QString, QString> m_sources;
    RefreshReporter m_report;
    RefreshSteps::PlanApplier m_applier;
    std::unique_ptr<CatalogueChange> m_change;
};

Catalogue::Catalogue(QObject *parent) : QObject(parent)
{
    // The table gets the full layout at once. The default remover deletes permanently through the
    // platform and can be replaced with setFileRemover.
    m_table.setFieldDefs(fieldDefs());
    m_removeFile = [](const QString &path) { return Platform::deletePermanently(path); };
    connect(&m_table, &Table::viewReset, this, [this] {
        // The column positions of a freshly loaded table may differ.
        findColumns();
        emit viewReset();
    });
    connect(&m_table, &Table::rowChanged, this, &Catalogue::entryChanged);
}

Catalogue::~Catalogue()
{
    // Deletes the background refresh explicitly, which stops and joins its worker while the
    // catalogue's members are still intact; as a child it would otherwise go only in QObject's
    // destructor.
    delete m_background;
}

// While a refresh runs, a new request only sets a flag, and done starts one more round when the
// current one ends. So three requests during a run lead to a single extra round.
void Catalogue::startRefresh()
{
    if (!beginRefresh()) {
        m_refreshAgain = true;
        return;
    }
    m_refreshAgain = false;
    if (!m_background)
        m_background = new BackgroundRefresh(*this);
    m_background->start();
}

void Catalogue::setFileRemover(std::function<bool(const QString &)> remover)
{
    m_removeFile = std::move(remover);
}

void Catalogue::setWorkDir(const QString &workDir)
{
    // Only stores the path; a catalogue that is already open is not reloaded here.
    m_workDir = workDir;
}

QString Catalogue::catalogueFilePath() const
{
    return QDir(m_workDir).filePath(FileName);
}

QString Catalogue::logFolder() const
{
    return QDir(m_workDir).filePath(LogFolderName);
}

// Must be declared again after each load or rebuild, which is why loadTable calls it on both of
// its paths.
static void declareIndexes(Table &table)
{
    // The duplicate check filters on these columns once per log file.
    table.addLookupIndex({Catalogue::Geraetenummer, Catalogue::Zyklusnummer});
    table.addIndex({Catalogue::ixSortByDate, {Catalogue::Start, Catalogue::Zyklusnummer}, true});
    table.addIndex({Catalogue::ixSortByGeraetenummer,
                    {Catalogue::Geraetenummer, Catalogue::Start, Catalogue::Zyklusnummer},
                    true});
}

// Loads the file, checks that its columns are a prefix of the layout this program knows, and then
// either migrates a six-column file or widens a newer one. For example, a file with eight columns
// (the six, the machine type and Sha256) passes and gains Aufnahme, Quelle and Dateistand, empty.
bool Catalogue::loadTable(const QString &path, QString *error)
{
    if (!m_table.loadFromFile(path, error))
        return false;
    // The table stays closed while its columns are checked and added; it is opened again at the
    // end.
    m_table.close();

    const std::vector<FieldDef> loaded = m_table.fieldDefs();
    const std::vector<FieldDef> six = sixColumns();
    const std::vector<FieldDef> all = fieldDefs();
    const bool hasMachineType = m_table.hasField(Maschinentyp);
    // Only our own layouts are catalogues: the six columns, then the machine
    // type, then the fingerprint columns as far as the file's version knew them.
    bool known = hasMachineType ? loaded.size() >= 7u && loaded.size() <= all.size() : loaded.size() == 6u;
    // Names compare case-insensitively and types exactly. A file with more columns than the eleven
    // known here fails the size check and is refused.
    for (size_t i = 0; known && i < loaded.size(); ++i)
        known =
            loaded[i].name.compare(all[i].name, Qt::CaseInsensitive) == 0 && loaded[i].type == all[i].type;
    if (!known) {
        if (error)
            *error = QCoreApplication::translate("Catalogue",
                                                 "Die Datei \"%1\" ist kein Katalog dieses Programms: "
                                                 "ihre Spalten passen nicht.")
                         .arg(QDir::toNativeSeparators(path));
        return false;
    }
    // Remembers the file's generation, so that reloadIfChanged can tell when another writer has
    // saved.
    m_generation = m_table.metaText(GenerationKey);
    if (!hasMachineType) {
        // An older catalogue: rewritten with all columns and no rows, then
        // rebuilt from the log files (their print dates are gone).
        WorkDirLock lock(m_workDir);
        // The migration writes the file, so it waits for the working directory's lock for up to
        // LongLockWaitMs.
        if (!lock.lock(LongLockWaitMs, error))
            return false;
        // Adds every column from the machine type onward, seven through eleven.
        for (size_t i = six.size(); i < all.size(); ++i)
            m_table.addFieldDef(all[i]);
        if (!m_table.createDataSet(error))
            return false;
        declareIndexes(m_table);
        findColumns();
        // Saving sets a new generation, so m_generation matches the file before the rows are
        // rebuilt.
        if (!SaveCatalogue(error))
            return false;
        m_table.open();
        // The rebuilt rows are saved at once too: a run that ends without
        // saving (the command-line tool's list) must not leave the file
        // empty, which a next start would not migrate again.
        if (!CatalogueRefresh(*this).RefreshCatalogue())
            return false;
        // commit takes the catalogue's lock again, nested inside the one held. It gathers the acts
        // the refresh left pending, journals them and saves.
        CatalogueChange change(*this);
        if (!change.commit({}, true, error))
            return false;
    } else {
        // Columns this file's version did not know yet start empty; the
        // fingerprints are taken by the next refresh.
        m_fingerprintsLacking = loaded.size() <= size_t(m_table.fieldIndex(Maschinentyp)) + 1;
        for (size_t i = loaded.size(); i < all.size(); ++i)
            m_table.addFieldDef(all[i]);
        declareIndexes(m_table);
    }
    // Reopening lets the added columns and indexes take effect. The column positions are then
    // looked up again, since the layout may have grown.
    m_table.close();
    m_table.open();
    findColumns();
    return true;
}

bool Catalogue::OpenCatalogue(QString *error)
{
    const QString path = catalogueFilePath();
    if (!loadTable(path, error))
        return false;
    // Forgets any earlier view query, then shows the date order and the entry count.
    m_view = {};
    m_table.setCurrentIndex(ixSortByDate);
    ShowEntryCount();
    return true;
}

bool Catalogue::SaveCatalogue(QString *error)
{
    // The head as the journal has it: another writer may have appended.
    JournalHead head;
    Journal journal(journalPath());
    // The stored head is left as it was when the journal is missing, cannot be read or has no
    // entries yet.
    if (QFileInfo::exists(journal.path()) && journal.readHead(&head) && head.seq > 0) {
        m_table.setMetaText(HeadSeqKey, QString::number(head.seq));
        m_table.setMetaText(HeadHashKey, QString::fromLatin1(head.hash));
    }
    // Each save gets a new random 64-bit generation, written as hex. Other processes compare it in
    // reloadIfChanged to notice that the file has changed.
    const QString generation = QString::number(QRandomGenerator::global()->generate64(), 16);
    m_table.setMetaText(GenerationKey, generation);
    if (!m_table.saveToFile(catalogueFilePath(), error))
        return false;
    // Adopted only after the write has succeeded, so it matches what this process last wrote.
    m_generation = generation;
    return true;
}

bool Catalogue::reloadIfChanged(bool *reloaded, QString *error)
{
    if (reloaded)
        *reloaded = false;
    QStringList values;
    if (!QFileInfo::exists(catalogueFilePath()))
        return true; // deleted on purpose (deleting everything): the next save writes it
    // Only the generation is read, not the rows, so an unchanged file costs almost nothing.
    if (!Table::readMetaTexts(catalogueFilePath(), {GenerationKey}, &values, error))
        return false;
    if (values.value(0) == m_generation)
        return true;
    // The current index is kept across the load; setView then reapplies the remembered order and
    // month filter to the reloaded table.
    const QString index = m_table.currentIndex();
    if (!loadTable(catalogueFilePath(), error))
        return false;
    m_table.setCurrentIndex(index.isEmpty() ? ixSortByDate : index);
    setView(m_view);
    if (reloaded)
        *reloaded = true;
    return true;
}

std::vector<CatalogueEntry> Catalogue::entriesOfFiles(const QSet<QString> &fileNames) const
{
    std::vector<EntryId> ids;
    // Ids are collected in one pass over the Dateiname column, and the entries are built
    // afterwards. Names are compared exactly as they are stored.
    m_table.forEachRow({Dateiname}, [&](Bookmark id, const Table::Cells &cells) {
        if (fileNames.contains(cells.text(0)))
            ids.push_back(id);
    });
    std::vector<CatalogueEntry> found;
    for (EntryId id : ids) {
        if (std::optional<CatalogueEntry> e = entry(id))
            found.push_back(std::move(*e));
    }
    return found;
}

std::shared_ptr<const CatalogueKeys> Catalogue::currentKeys()
{
    // Cached until the table's change count moves. Because the pointer is shared, a worker can
    // keep an older snapshot while a newer one is taken here.
    if (!m_keys || m_keysTakenAt != m_table.changeCount()) {
        m_keys = std::make_shared<const CatalogueKeys>(CatalogueKeys::take(m_table));
        m_keysTakenAt = m_table.changeCount();
    }
    return m_keys;
}

bool Catalogue::lacksFingerprints() const
{
    return m_fingerprintsLacking;
}

QString Catalogue::journalPath() const
{
    return QDir(m_workDir).filePath(Journal::FileName);
}

// Reads the head from a working directory's catalogue file without loading its table. Both a
// failed read and a missing or invalid head give no value.
std::optional<JournalHead> Catalogue::readJournalHead(const QString &workDir, QString *error)
{
    QStringList values;
    if (!Table::readMetaTexts(QDir(workDir).filePath(FileName), {HeadSeqKey, HeadHashKey}, &values, error))
        return std::nullopt;
    return headFrom(values.value(0), values.value(1));
}

std::optional<JournalHead> Catalogue::journalHead() const
{
    return headFrom(m_table.metaText(HeadSeqKey), m_table.metaText(HeadHashKey));
}

void Catalogue::noteIntake(const QStringList &fileNames, const QString &source)
{
    // A later note for the same name replaces an earlier one. The notes stay until a refresh round
    // that took them completes.
    for (const QString &name : fileNames)
        m_intakeSources[name] = source;
}

std::vector<JournalAct> Catalogue::takePendingActs()
{
    // Hands over the queued acts and clears the queue, so each pending act is journaled by exactly
    // one commit.
    std::vector<JournalAct> acts;
    acts.swap(m_pendingActs);
    return acts;
}

// --- one change of the working directory ----------------------------------------

CatalogueChange::CatalogueChange(Catalogue &catalogue, int waitMs) : m_catalogue(catalogue), m_waitMs(waitMs)
{
}

CatalogueChange::~CatalogueChange()
{
    release();
}

// The lock is taken once per change; a second begin reuses it and only checks for a reload. While
// waiting, onWaiting, if set, gets a text naming the holder.
bool CatalogueChange::begin(QString *error, bool *reloaded)
{
    if (reloaded)
        *reloaded = false;
    if (!m_lock) {
        m_lock = std::make_unique<WorkDirLock>(m_catalogue.workDir());
        const auto waiting = [this](const LockHolder &holder) {
            if (onWaiting)
                onWaiting(QCoreApplication::translate("Catalogue", "Warte auf %1 …").arg(holder.describe()));
        };
        if (!m_lock->lock(m_waitMs, error, waiting)) {
            // On failure the lock object is dropped, so a later begin tries afresh.
            m_lock.reset();
            return false;
        }
    }
    return m_catalogue.reloadIfChanged(reloaded, error);
}

// Order: lock, pending acts, journal append, then either a full save or only the head. With no
// acts and rowsChanged false, nothing is written. With acts and rowsChanged false, only the head
// is rewritten in the file.
bool CatalogueChange::commit(std::vector<JournalAct> acts, bool rowsChanged, QString *error)
{
    if (!m_lock && !begin(error))
        return false;
    std::vector<JournalAct> pending = m_catalogue.takePendingActs();
    // Pending acts always force a full save and are journaled ahead of the caller's acts.
    if (!pending.empty()) {
        rowsChanged = true;
        pending.insert(pending.end(), std::make_move_iterator(acts.begin()),
                       std::make_move_iterator(acts.end()));
        acts.swap(pending);
    }
    JournalHead head;
    // The journal is appended before the table is saved; if the append fails, nothing is saved.
    if (!acts.empty() && !Journal(m_catalogue.journalPath()).append(acts, &head, error))
        return false;
    if (rowsChanged)
        return m_catalogue.SaveCatalogue(error);
    // Without a catalogue file there is nowhere to write the head, so the journal alone records
    // the acts.
    if (acts.empty() || !QFileInfo::exists(m_catalogue.catalogueFilePath()))
        return true;
    // Only the head changed: written into the file in place, and kept in memory.
    Table &table = m_catalogue.table();
    table.setMetaText(HeadSeqKey, QString::number(head.seq));
    table.setMetaText(HeadHashKey, QString::fromLatin1(head.hash));
    return Table::writeMetaTexts(m_catalogue.catalogueFilePath(), {HeadSeqKey, HeadHashKey},
                                 {QString::number(head.seq), QString::fromLatin1(head.hash)}, error);
}

void CatalogueChange::release()
{
    // The destructor calls this too, so the lock ends with the change's scope at the latest.
    m_lock.reset();
}

int Catalogue::entryCount() const
{
    return m_table.recordCount();
}

void Catalogue::ShowEntryCount()
{
    // The translated label followed directly by the number: with 42 rows, "42" is appended to it.
    emit statusText(tx(TextId::SAnzahlDerLogeintrge) + QString::number(entryCount()));
}

DeleteOutcome Catalogue::DeleteAllLogs(bool alsoCatalogueFile)
{
    // Holds the lock for the whole operation; removeRowsOfRemovedLogs then takes it again, nested.
    // If the lock cannot be had, only the error comes back and nothing is deleted.
    CatalogueChange change(*this, LongLockWaitMs);
    DeleteOutcome outcome;
    if (!change.begin(&outcome.error))
        return outcome;
    outcome = removeLogFiles(alsoCatalogueFile);
    removeRowsOfRemovedLogs(outcome);
    return outcome;
}

DeleteOutcome Catalogue::removeLogFiles(bool alsoCatalogueFile) const
{
    DeleteOutcome outcome;
    const QString folder = logFolder();
    // The whole log folder is removed in one call. Only when that fails are the .blg files left in
    // it listed, subfolders included, by file name alone.
    if (!m_removeFile(folder)) {
        // Whatever could not go (a log in use) keeps its row and is named.
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            if (it.fileName().endsWith(QLatin1String(".blg")))
                outcome.filesKept << it.fileName();
        }
        outcome.filesKept.sort();
        // The folder error is set only when no log remains to name. For example, a failure that
        // leaves two logs gives both names sorted and no error.
        if (outcome.filesKept.isEmpty())
            outcome.error =
                QCoreApplication::translate("Catalogue", "Der Ordner \"%1\" konnte nicht gelöscht werden.")
                    .arg(QDir::toNativeSeparators(folder));
    }
    // The catalogue file's error is reported only when no error is set already.
    if (alsoCatalogueFile && !m_removeFile(catalogueFilePath()) && outcome.error.isEmpty())
        outcome.error =
            QCoreApplication::translate("Catalogue", "Die Datei \"%1\" konnte nicht gelöscht werden.")
                .arg(QDir::toNativeSeparators(catalogueFilePath()));
    return outcome;
}

void Catalogue::removeRowsOfRemovedLogs(DeleteOutcome &outcome)
{
    // Rows go under the lock (nested when the caller holds it already), and
    // the act is journaled whatever the rows: the logs are gone.
    CatalogueChange change(*this, LongLockWaitMs);
    QString error;
    if (!change.begin(&error)) {
        if (outcome.error.isEmpty())
            outcome.error = error;
        return;
    }
    // Every row whose file name is not among the kept ones is deleted, so when the folder went
    // entirely, all rows go.
    const std::set<QString> kept(outcome.filesKept.begin(), outcome.filesKept.end());
    std::vector<Bookmark> gone;
    m_table.forEachRow([&](Bookmark id, const std::vector<QVariant> &values) {
        if (kept.find(values[size_t(m_cFile)].toString()) == kept.end())
            gone.push_back(id);
    });
    m_table.disableControls();
    for (Bookmark id : gone)
        outcome.rowsDeleted += m_table.deleteRow(id) ? 1 : 0;
    m_table.enableControls();
    // A catalogue file deleted on purpose is not written again.
    const bool fileStays = QFileInfo::exists(catalogueFilePath());
    const QJsonObject fields{{QStringLiteral("count"), outcome.rowsDeleted}};
    if (!change.commit({{QStringLiteral("delete-all"), fields}}, fileStays, &error) &&
        outcome.error.isEmpty())
        outcome.error = error;
}

bool Catalogue::DeleteLogFile(const QString &fileName)
{
    // Any name that is not a plain file name, including the empty one, gives true without removing
    // anything, so the caller goes on to delete the row.
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\')) ||
        fileName == QLatin1String("..") || fileName == QLatin1String("."))
        return true; // a row names a file directly in the log folder, never anything else
    return m_removeFile(QDir(logFolder()).filePath(fileName));
}

DeleteOutcome Catalogue::deleteEntry(EntryId id)
{
    DeleteOutcome outcome;
    // The first lookup avoids taking the lock for an id that is already gone; the second, under
    // the lock, is the one relied on.
    std::optional<CatalogueEntry> target = entry(id);
    if (!target)
        return outcome;
    CatalogueChange change(*this);
    if (!change.begin(&outcome.error))
        return outcome;
    target = entry(id); // another writer may have deleted it meanwhile
    if (!target)
        return outcome;
    // The log first: a log that stays would bring its row back at the next
    // refresh, so its row stays too and the user is told.
    if (!DeleteLogFile(target->fileName)) {
        outcome.filesKept << target->fileName;
        return outcome;
    }
    if (!m_table.deleteRow(id))
        return outcome;
    outcome.rowsDeleted = 1;
    // Journaled and saved at once, so that the file on disk never lists a log that is gone.
    QJsonObject fields{{QStringLiteral("file"), target->fileName},
                       {QStringLiteral("sha256"), QString::fromLatin1(target->sha256)}};
    // A failed commit reaches the caller only through outcome.error; rowsDeleted stays 1, because
    // the row is already gone from the table.
    change.commit({{QStringLiteral("delete"), fields}}, true, &outcome.error);
    return outcome;
}

// --- entries, typed --------------------------------------------------------------

void Catalogue::findColumns()
{
    // A column missing from the table leaves a negative position, which entryFromValues reads as
    // an empty value.
    m_cStart = m_table.fieldIndex(Start);
    m_cDevice = m_table.fieldIndex(Geraetenummer);
    m_cCycle = m_table.fieldIndex(Zyklusnummer);
    m_cFile = m_table.fieldIndex(Dateiname);
    m_cPrinted = m_table.fieldIndex(Druckdatum);
    m_cResult = m_table.fieldIndex(Reinigung);
    m_cType = m_table.fieldIndex(Maschinentyp);
    m_cSha = m_table.fieldIndex(Sha256);
    m_cIntake = m_table.fieldIndex(Aufnahme);
    m_cSource = m_table.fieldIndex(Quelle);
    m_cStamp = m_table.fieldIndex(Dateistand);
}

EntryResult Catalogue::resultOf(const QString &code)
{
    static const std::pair<const QString *, EntryResult> known[] = {
        {&CodeOk, EntryResult::Ok},
        {&CodeError, EntryResult::Error},
        {&CodeTestOk, EntryResult::TestOk},
        {&CodeTestError, EntryResult::TestError},
        {&CodeServiceOk, EntryResult::ServiceOk},
        {&CodeServiceError, EntryResult::ServiceError},
        {&CodeFilter, EntryResult::FilterChange},
        {&CodeCartridge, EntryResult::CartridgeChange},
        {&CodeServiceKit, EntryResult::ServiceKit},
    };
    // An exact, case-sensitive comparison. Any other text, the empty one included, gives Unknown.
    for (const auto &[text, result] : known)
        if (*text == code)
            return result;
    return EntryResult::Unknown;
}

CatalogueEntry Catalogue::entryFromValues(EntryId id, const std::vector<QVariant> &values) const
{
    CatalogueEntry e;
    // Too few values give a default entry, its id included.
    if (values.size() < m_table.fieldDefs().size())
        return e;
    const auto at = [&](int column) { return column >= 0 ? values[size_t(column)] : QVariant(); };
    e.id = id;
    e.start = at(m_cStart).toDouble();
    // The stored number is cast to unsigned, so a stored -1 becomes 4294967295.
    e.deviceNumber = std::uint32_t(at(m_cDevice).toInt());
    e.cycle = std::uint32_t(at(m_cCycle).toInt());
    e.fileName = at(m_cFile).toString();
    // The print date is read as "dd.MM.yyyy" text; any other text, empty included, gives an
    // invalid QDate.
    e.printDate = QDate::fromString(at(m_cPrinted).toString(), QStringLiteral("dd.MM.yyyy"));
    e.resultCode = at(m_cResult).toString();
    e.result = resultOf(e.resultCode);
    e.machineType = std::uint8_t(at(m_cType).toInt());
    e.sha256 = at(m_cSha).toString().toLatin1();
    e.intakeTime = at(m_cIntake).toDouble();
    e.source = at(m_cSource).toString();
    return e;
}

std::optional<CatalogueEntry> Catalogue::entry(EntryId id) const
{
    const std::vector<QVariant> values = m_table.valuesOf(id);
    if (values.empty())
        return std::nullopt;
    return entryFromValues(id, values);
}

std::optional<CatalogueEntry> Catalogue::entryForFile(const QString &fileName) const
{
    // Only the first FileNameLength characters are compared, so a longer name finds the row stored
    // under its shortened name. The first match in table order wins.
    const QString name = fileName.left(FileNameLength);
    std::optional<CatalogueEntry> found;
    m_table.forEachRow([&](Bookmark id, const std::vector<QVariant> &values) {
        if (!found && values[size_t(m_cFile)].toString() == name)
            found = entryFromValues(id, values);
    });
    return found;
}

void Catalogue::setView(const EntryQuery &query)
{
    m_view = query;
    m_table.disableControls();
    // The order picks the index. In the filter the year is padded with zeros to four digits and
    // the month is written unpadded.
    m_table.setCurrentIndex(query.order == EntryOrder::ByDevice ? ixSortByGeraetenummer : ixSortByDate);
    if (query.month.isValid()) {
        // The month filter: rows that started in the month.
        m_table.setFilter(QStringLiteral("(Year(Start) IN (%1)) and (Month(Start) IN (%2))")
                              .arg(query.month.year(), 4, 10, QLatin1Char('0'))
                              .arg(query.month.month()));
        m_table.setFiltered(true);
    } else {
        m_table.setFiltered(false);
    }
    m_table.enableControls();
}

std::vector<CatalogueEntry> Catalogue::entries(const EntryQuery &query)
{
    // Switches the table to the query for the reading and then restores the remembered view, so
    // the window shows the same rows afterwards.
    const EntryQuery before = m_view;
    setView(query);
    std::vector<CatalogueEntry> all;
    all.reserve(size_t(viewCount()));
    for (int i = 0, n = viewCount(); i < n; ++i)
        all.push_back(entryAt(i));
    setView(before);
    return all;
}

int Catalogue::viewCount() const
{
    return m_table.viewCount();
}

CatalogueEntry Catalogue::entryAt(int position) const
{
    // Reads the row at a position of the current view, column by column, then converts it like any
    // other row.
    const int columns = int(m_table.fieldDefs().size());
    std::vector<QVariant> values;
    values.reserve(size_t(columns));
    for (int c = 0; c < columns; ++c)
        values.push_back(m_table.valueAt(position, c));
    return entryFromValues(m_table.bookmarkAt(position), values);
}

EntryId Catalogue::idAt(int position) const
{
    return m_table.bookmarkAt(position);
}

int Catalogue::positionOf(EntryId id) const
{
    return m_table.positionOf(id);
}

bool Catalogue::stampPrinted(EntryId id, const QDate &date, QString *error)
{
    // The date is stored as its midnight, formatted as a short date and time. Only the row changes
    // here; nothing is journaled or saved.
    const DateTime day = DateTimes::fromDateAndTime(date, QTime(0, 0));
    return m_table.setValueOf(id, Druckdatum, Formats::formatDateTimeShort(day), error);
}

bool Catalogue::initialiseWorkDir(const QString &workDir, QString *error)
{
    // Creates the log folder, with any missing parent folders.
    if (!QDir().mkpath(QDir(workDir).filePath(LogFolderName))) {
        if (error)
            *error = QCoreApplication::translate("Catalogue", "Der Ordner \"%1\" kann nicht angelegt werden.")
                         .arg(QDir::toNativeSeparators(QDir(workDir).filePath(LogFolderName)));
        return false;
    }
    const QString path = QDir(workDir).filePath(FileName);
    // An existing file is left as it is, even in an older layout, which loadTable migrates later.
    if (QFileInfo::exists(path))
        return true;
    Table empty;
    empty.setFieldDefs(fieldDefs());
    return empty.createDataSet(error) && empty.saveToFile(path, error);
}

bool Catalogue::beginRefresh()
{
    // refreshingChanged is emitted only on a real change from idle to refreshing; a refresh
    // already running returns false without a signal.
    if (m_refreshing)
        return false;
    m_refreshing = true;
    emit refreshingChanged(true);
    return true;
}

void Catalogue::endRefresh()
{
    m_refreshing = false;
    emit refreshingChanged(false);
}
