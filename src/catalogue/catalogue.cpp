#include "catalogue.h"

#include "latestrelay.h"
#include "platform.h"
#include "refresh.h"
#include "texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <set>

const QString Catalogue::Start = QStringLiteral("Start");
const QString Catalogue::Geraetenummer = QStringLiteral("Geraetenummer");
const QString Catalogue::Zyklusnummer = QStringLiteral("Zyklusnummer");
const QString Catalogue::Dateiname = QStringLiteral("Dateiname");
const QString Catalogue::Druckdatum = QStringLiteral("Druckdatum");
const QString Catalogue::Reinigung = QStringLiteral("Reinigung");
const QString Catalogue::Maschinentyp = QStringLiteral("Maschinentyp");

const QString Catalogue::ixSortByDate = QStringLiteral("ixSortByDate");
const QString Catalogue::ixSortByGeraetenummer = QStringLiteral("ixSortByGeraetenummer");

const QString Catalogue::CodeOk = QStringLiteral("OK");
const QString Catalogue::CodeError = QStringLiteral("FEHLER");
const QString Catalogue::CodeTestOk = QStringLiteral("QZ_PRUEF_OK");
const QString Catalogue::CodeTestError = QStringLiteral("QZ_PRUEF_ERR");
const QString Catalogue::CodeServiceOk = QStringLiteral("QZ_SERVICE_OK");
const QString Catalogue::CodeServiceError = QStringLiteral("QZ_SERVICE_ERR");
const QString Catalogue::CodeFilter = QStringLiteral("FILTERWECHSEL");
const QString Catalogue::CodeCartridge = QStringLiteral("VE-PATRONE");
const QString Catalogue::CodeServiceKit = QStringLiteral("SERVICE-KIT");

const QString Catalogue::FileName = QStringLiteral("Logs.cds");
const QString Catalogue::LogFolderName = QStringLiteral("Logs");

namespace {

// Six columns: the layout of catalogue files written before the machine type was kept.
std::vector<FieldDef> sixColumns()
{
    return {
        {Catalogue::Start, FieldType::DateTime, 0},
        {Catalogue::Geraetenummer, FieldType::Integer, 0},
        {Catalogue::Zyklusnummer, FieldType::Integer, 0},
        {Catalogue::Dateiname, FieldType::Text, Catalogue::FileNameLength},
        {Catalogue::Druckdatum, FieldType::Text, 20},
        {Catalogue::Reinigung, FieldType::Text, 20},
    };
}

} // namespace

bool Catalogue::isProcessCode(const QString &code)
{
    return code == CodeOk || code == CodeError || code == CodeTestOk || code == CodeTestError ||
           code == CodeServiceOk || code == CodeServiceError;
}

std::vector<FieldDef> Catalogue::fieldDefs()
{
    std::vector<FieldDef> defs = sixColumns();
    defs.push_back({Maschinentyp, FieldType::Integer, 0});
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
    explicit BackgroundRefresh(Catalogue &catalogue) : QObject(&catalogue), m_catalogue(catalogue) {}
    ~BackgroundRefresh() override { stop(); }

    void start()
    {
        RefreshReporter report = RefreshReporter::inCurrentLanguage();
        report.cancel = &m_cancel;
        Catalogue *catalogue = &m_catalogue;
        report.status = LatestRelay<QString>(
            this, [catalogue](const QString &text) { emit catalogue->statusText(text); });
        const LatestRelay<std::pair<int, int>> progress(
            this, [catalogue](const std::pair<int, int> &p) { emit catalogue->progress(p.first, p.second); });
        report.progress = [progress](int current, int total) { progress({current, total}); };
        const CatalogueKeys keys = CatalogueKeys::take(m_catalogue.table());
        const QString folder = m_catalogue.logFolder();
        m_cancel = false;
        m_thread = QThread::create([this, keys, folder, report] {
            Platform::lowerCurrentThreadPriority();
            std::vector<sctLogs> list = RefreshSteps::scan(folder, report);
            RefreshSteps::readSummaries(folder, list, report);
            m_plan = RefreshSteps::check(keys, list, report);
        });
        // Queued after the worker's last status, so the entry count comes last.
        connect(m_thread, &QThread::finished, this, &BackgroundRefresh::finished);
        m_thread->start();
    }

    void stop()
    {
        if (!m_thread)
            return;
        m_cancel = true;
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
    }

private:
    void finished()
    {
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
        // The grid keeps showing the rows it had until every new row is in.
        m_catalogue.table().disableControls();
        m_applier = {};
        applySome();
    }

    // Rows a few milliseconds at a time: the window answers in between.
    void applySome()
    {
        if (!m_applier.step(m_catalogue.table(), m_plan, ApplyBudgetMs)) {
            QTimer::singleShot(0, this, [this] { applySome(); });
            return;
        }
        m_catalogue.table().enableControls();
        if (!m_applier.ok())
            qWarning("%s", qPrintable(m_applier.error()));
        m_plan = {};
        if (m_catalogue.m_refreshAgain) {
            m_catalogue.m_refreshAgain = false;
            start();
            return;
        }
        emit m_catalogue.progress(0, 0);
        m_catalogue.endRefresh();
        m_catalogue.ShowEntryCount();
        emit m_catalogue.refreshFinished();
    }

    static constexpr qint64 ApplyBudgetMs = 8;

    Catalogue &m_catalogue;
    QThread *m_thread = nullptr;
    std::atomic<bool> m_cancel{false};
    RefreshPlan m_plan;
    RefreshSteps::PlanApplier m_applier;
};

Catalogue::Catalogue(QObject *parent) : QObject(parent)
{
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
    delete m_background;
}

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

static void declareIndexes(Table &table)
{
    // The duplicate check filters on these columns once per log file.
    table.addLookupIndex({Catalogue::Geraetenummer, Catalogue::Zyklusnummer});
    table.addIndex({Catalogue::ixSortByDate, {Catalogue::Start, Catalogue::Zyklusnummer}, true});
    table.addIndex({Catalogue::ixSortByGeraetenummer,
                    {Catalogue::Geraetenummer, Catalogue::Start, Catalogue::Zyklusnummer},
                    true});
}

bool Catalogue::OpenCatalogue(QString *error)
{
    const QString path = catalogueFilePath();
    if (!m_table.loadFromFile(path, error))
        return false;
    m_table.close();

    const std::vector<FieldDef> loaded = m_table.fieldDefs();
    const std::vector<FieldDef> six = sixColumns();
    const bool hasMachineType = m_table.hasField(Maschinentyp);
    // Only our own layouts are catalogues: the six columns, then the machine type.
    bool known = loaded.size() == (hasMachineType ? 7u : 6u);
    for (size_t i = 0; known && i < six.size(); ++i)
        known =
            loaded[i].name.compare(six[i].name, Qt::CaseInsensitive) == 0 && loaded[i].type == six[i].type;
    if (known && hasMachineType)
        known = loaded[6].type == FieldType::Integer;
    if (!known) {
        if (error)
            *error = QCoreApplication::translate("Catalogue",
                                                 "Die Datei \"%1\" ist kein Katalog dieses Programms: "
                                                 "ihre Spalten passen nicht.")
                         .arg(QDir::toNativeSeparators(path));
        return false;
    }

    if (!hasMachineType) {
        // An older catalogue: rewritten with seven columns and no rows, then
        // rebuilt from the log files (their print dates are gone).
        m_table.addFieldDef({Maschinentyp, FieldType::Integer, 0});
        if (!m_table.createDataSet(error))
            return false;
        declareIndexes(m_table);
        if (!m_table.saveToFile(path, error))
            return false;
        m_table.open();
        // The rebuilt rows are saved at once too: a run that ends without
        // saving (the command-line tool's list) must not leave the file
        // empty, which a next start would not migrate again.
        if (!CatalogueRefresh(*this).RefreshCatalogue() || !m_table.saveToFile(path, error))
            return false;
    } else {
        declareIndexes(m_table);
    }
    m_table.close();
    m_table.open();
    findColumns();
    m_view = {};
    m_table.setCurrentIndex(ixSortByDate);
    ShowEntryCount();
    return true;
}

bool Catalogue::SaveCatalogue(QString *error)
{
    return m_table.saveToFile(catalogueFilePath(), error);
}

int Catalogue::entryCount() const
{
    return m_table.recordCount();
}

void Catalogue::ShowEntryCount()
{
    emit statusText(tx(TextId::SAnzahlDerLogeintrge) + QString::number(entryCount()));
}

DeleteOutcome Catalogue::DeleteAllLogs(bool alsoCatalogueFile)
{
    DeleteOutcome outcome = removeLogFiles(alsoCatalogueFile);
    removeRowsOfRemovedLogs(outcome);
    return outcome;
}

DeleteOutcome Catalogue::removeLogFiles(bool alsoCatalogueFile) const
{
    DeleteOutcome outcome;
    const QString folder = logFolder();
    if (!m_removeFile(folder)) {
        // Whatever could not go (a log in use) keeps its row and is named.
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            if (it.fileName().endsWith(QLatin1String(".blg")))
                outcome.filesKept << it.fileName();
        }
        outcome.filesKept.sort();
        if (outcome.filesKept.isEmpty())
            outcome.error =
                QCoreApplication::translate("Catalogue", "Der Ordner \"%1\" konnte nicht gelöscht werden.")
                    .arg(QDir::toNativeSeparators(folder));
    }
    if (alsoCatalogueFile && !m_removeFile(catalogueFilePath()) && outcome.error.isEmpty())
        outcome.error =
            QCoreApplication::translate("Catalogue", "Die Datei \"%1\" konnte nicht gelöscht werden.")
                .arg(QDir::toNativeSeparators(catalogueFilePath()));
    return outcome;
}

void Catalogue::removeRowsOfRemovedLogs(DeleteOutcome &outcome)
{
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
}

bool Catalogue::DeleteLogFile(const QString &fileName)
{
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\')) ||
        fileName == QLatin1String("..") || fileName == QLatin1String("."))
        return true; // a row names a file directly in the log folder, never anything else
    return m_removeFile(QDir(logFolder()).filePath(fileName));
}

DeleteOutcome Catalogue::deleteEntry(EntryId id)
{
    DeleteOutcome outcome;
    const std::optional<CatalogueEntry> target = entry(id);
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
    // Saved at once, so that the file on disk never lists a log that is gone.
    SaveCatalogue(&outcome.error);
    return outcome;
}

// --- entries, typed --------------------------------------------------------------

void Catalogue::findColumns()
{
    m_cStart = m_table.fieldIndex(Start);
    m_cDevice = m_table.fieldIndex(Geraetenummer);
    m_cCycle = m_table.fieldIndex(Zyklusnummer);
    m_cFile = m_table.fieldIndex(Dateiname);
    m_cPrinted = m_table.fieldIndex(Druckdatum);
    m_cResult = m_table.fieldIndex(Reinigung);
    m_cType = m_table.fieldIndex(Maschinentyp);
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
    for (const auto &[text, result] : known)
        if (*text == code)
            return result;
    return EntryResult::Unknown;
}

CatalogueEntry Catalogue::entryFromValues(EntryId id, const std::vector<QVariant> &values) const
{
    CatalogueEntry e;
    if (values.size() < m_table.fieldDefs().size())
        return e;
    const auto at = [&](int column) { return column >= 0 ? values[size_t(column)] : QVariant(); };
    e.id = id;
    e.start = at(m_cStart).toDouble();
    e.deviceNumber = std::uint32_t(at(m_cDevice).toInt());
    e.cycle = std::uint32_t(at(m_cCycle).toInt());
    e.fileName = at(m_cFile).toString();
    e.printDate = QDate::fromString(at(m_cPrinted).toString(), QStringLiteral("dd.MM.yyyy"));
    e.resultCode = at(m_cResult).toString();
    e.result = resultOf(e.resultCode);
    e.machineType = std::uint8_t(at(m_cType).toInt());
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
    const DateTime day = DateTimes::fromDateAndTime(date, QTime(0, 0));
    return m_table.setValueOf(id, Druckdatum, Formats::formatDateTimeShort(day), error);
}

bool Catalogue::initialiseWorkDir(const QString &workDir, QString *error)
{
    if (!QDir().mkpath(QDir(workDir).filePath(LogFolderName))) {
        if (error)
            *error = QCoreApplication::translate("Catalogue", "Der Ordner \"%1\" kann nicht angelegt werden.")
                         .arg(QDir::toNativeSeparators(QDir(workDir).filePath(LogFolderName)));
        return false;
    }
    const QString path = QDir(workDir).filePath(FileName);
    if (QFileInfo::exists(path))
        return true;
    Table empty;
    empty.setFieldDefs(fieldDefs());
    return empty.createDataSet(error) && empty.saveToFile(path, error);
}

bool Catalogue::beginRefresh()
{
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
