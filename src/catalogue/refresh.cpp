#include "refresh.h"

#include "catalogue.h"
#include "logformat.h"
#include "logreader.h"
#include "logtime.h"
#include "machinetype.h"
#include "texts.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <unordered_map>

using namespace LogFormat;

QString processResultCode(std::uint8_t programKind, bool resultOk)
{
    switch (programKind) {
    case ProgramKindService:
        return resultOk ? Catalogue::CodeServiceOk : Catalogue::CodeServiceError;
    case ProgramKindTest:
        return resultOk ? Catalogue::CodeTestOk : Catalogue::CodeTestError;
    default:
        return resultOk ? Catalogue::CodeOk : Catalogue::CodeError;
    }
}

void readLogSummary(const char *data, std::size_t size, sctLogs &e)
{
    e.resultOk = false;
    e.filterChange = false;
    e.cartridgeChange = false;
    e.serviceKit = false;
    e.endMarkSeen = false;
    e.machineType = 0;
    const auto *rec = reinterpret_cast<const unsigned char *>(data);
    const std::size_t count = size / RecordSize;
    for (std::size_t i = 0; i < count; ++i, rec += RecordSize) {
        const std::uint8_t type = rec[0];
        // Once a process has shown its end mark and a result, a later
        // process in the same file no longer changes the entry.
        if (!(e.processEnded && e.endMarkSeen)) {
            switch (type) {
            case RecStart:
            case RecStartAlt:
                e.startTime = DecodeLogTime(readU32(rec + 1));
                continue;
            case RecCycle:
                e.cycleNumber = readU32(rec + 1);
                continue;
            case RecDevice:
                e.deviceNumber = readU32(rec + 1);
                e.machineType = rec[5];
                e.programKind = rec[6];
                continue;
            case RecEnd:
                e.endMarkSeen = true;
                continue;
            case RecResult:
            case RecResultAlt:
                e.resultOk = readU32(rec + 1) == 0;
                e.processEnded = true;
                continue;
            case RecWater:
            case RecPhase:
            case RecPhaseAlt:
            case RecWaterAlt:
                e.processEnded = true;
                continue;
            default:
                break;
            }
        }
        switch (type) {
        case RecFilterTime:
            e.filterChange = true;
            e.eventTime = DecodeLogTime(readU32(rec + 1));
            break;
        case RecFilterCycle:
            e.filterChange = true;
            e.cycleNumber = readU32(rec + 1);
            break;
        case RecCartridgeTime:
            e.cartridgeChange = true;
            e.eventTime = DecodeLogTime(readU32(rec + 1));
            break;
        case RecServiceTime:
            e.serviceKit = true;
            e.eventTime = DecodeLogTime(readU32(rec + 1));
            break;
        case RecCartridgeCycle:
        case RecServiceCycle:
            e.cycleNumber = readU32(rec + 1);
            break;
        case RecFilterDevice:
        case RecCartridgeDevice:
        case RecServiceDevice:
            e.deviceNumber = readU32(rec + 1);
            break;
        case RecFilterVersion:
        case RecCartridgeVersion:
        case RecServiceVersion:
            e.machineType = rec[7];
            break;
        default:
            break;
        }
    }
}

namespace {

bool isEvent(const sctLogs &e)
{
    return e.filterChange || e.cartridgeChange || e.serviceKit;
}

// The result code a log's row gets: its event, else its process result.
QString codeFor(const sctLogs &e)
{
    return e.filterChange      ? Catalogue::CodeFilter
           : e.cartridgeChange ? Catalogue::CodeCartridge
           : e.serviceKit      ? Catalogue::CodeServiceKit
                               : processResultCode(e.programKind, e.resultOk);
}

// The row a log becomes, in the catalogue's column order: Start,
// Geraetenummer, Zyklusnummer, Dateiname, Druckdatum, Reinigung, Maschinentyp.
std::vector<QVariant> rowFor(const sctLogs &e, const QString &code)
{
    return {QVariant(isEvent(e) ? e.eventTime : e.startTime),
            QVariant(qint32(e.deviceNumber)),
            QVariant(qint32(e.cycleNumber)),
            QVariant(e.fileName.left(Catalogue::FileNameLength)),
            QVariant(QString()),
            QVariant(code),
            QVariant(int(e.machineType))};
}

constexpr int RowCode = 5;

// Keys of the duplicate check. Numbers are the signed 32-bit values of the columns.
std::uint64_t pairKey(std::int32_t a, std::int32_t b)
{
    return (std::uint64_t(std::uint32_t(a)) << 32) | std::uint32_t(b);
}

} // namespace

RefreshReporter RefreshReporter::inCurrentLanguage()
{
    RefreshReporter report;
    report.searching = tx(TextId::SSucheDateien);
    report.reading = tx(TextId::SLese);
    report.checking = tx(TextId::SPrfe);
    report.of = tx(TextId::SVon);
    return report;
}

CatalogueKeys CatalogueKeys::take(const Table &table)
{
    CatalogueKeys keys;
    const int device = table.fieldIndex(Catalogue::Geraetenummer);
    const int cycle = table.fieldIndex(Catalogue::Zyklusnummer);
    const int type = table.fieldIndex(Catalogue::Maschinentyp);
    const int code = table.fieldIndex(Catalogue::Reinigung);
    keys.rows.reserve(size_t(table.recordCount()));
    table.forEachRow([&](Bookmark id, const std::vector<QVariant> &values) {
        keys.rows.push_back({id, values[size_t(device)].toInt(), values[size_t(cycle)].toInt(),
                             type >= 0 ? values[size_t(type)].toInt() : 0, values[size_t(code)].toString()});
    });
    return keys;
}

namespace RefreshSteps {

std::vector<sctLogs> scan(const QString &folder, const RefreshReporter &report)
{
    std::vector<sctLogs> list;
    if (report.status)
        report.status(report.searching);
    // Subfolders too; a folder that cannot be listed contributes nothing.
    // Regular files only: a pipe or device named like a log would block the
    // read or never end, and links may lead anywhere.
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext() && !report.cancelled()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (!info.isFile())
            continue;
        const QString name = info.fileName();
        if (!name.endsWith(QLatin1String(".blg"), Qt::CaseSensitive))
            continue;
        sctLogs entry;
        entry.fileName = name;
        list.push_back(std::move(entry));
    }
    if (report.status)
        report.status(QString());
    return list;
}

void readSummaries(const QString &logFolderPath, std::vector<sctLogs> &list, const RefreshReporter &report)
{
    const int n = int(list.size());
    const QDir logFolder(logFolderPath);
    QByteArray buffer;
    for (int i = 0; i < n && !report.cancelled(); ++i) {
        sctLogs &e = list[size_t(i)];
        if (report.status)
            report.status(report.reading + QString::number(i) + report.of + QString::number(n));
        if (report.progress)
            report.progress(i, 2 * n);
        // A log in a subfolder is looked for directly in the log folder, by its name.
        QFile file(logFolder.filePath(e.fileName));
        const QFileInfo info(file.fileName());
        if (!info.isFile() || info.isSymLink() || info.size() > MaxLogFileSize ||
            !file.open(QIODevice::ReadOnly)) {
            readLogSummary(nullptr, 0, e); // the flags cleared, nothing read
            continue;
        }
        buffer = file.readAll();
        readLogSummary(buffer.constData(), std::size_t(buffer.size()), e);
    }
}

RefreshPlan check(const CatalogueKeys &keys, const std::vector<sctLogs> &list, const RefreshReporter &report)
{
    // Process rows by device, machine type and cycle: the first of the
    // table's order, as a filter on those columns finds it. Event rows by
    // device, cycle and code.
    struct Match
    {
        Bookmark id; // an existing row, or
        int newRow;  // an index into the plan's new rows
        QString code;
    };
    std::unordered_map<std::uint64_t, std::vector<std::pair<int, Match>>> processes;
    std::unordered_map<std::uint64_t, std::vector<QString>> events;
    const auto findProcess = [&](std::int32_t device, int type, std::int32_t cycle) -> Match * {
        auto it = processes.find(pairKey(device, cycle));
        if (it == processes.end())
            return nullptr;
        for (auto &[t, match] : it->second)
            if (t == type)
                return &match;
        return nullptr;
    };
    const auto hasEvent = [&](std::int32_t device, std::int32_t cycle, const QString &code) {
        auto it = events.find(pairKey(device, cycle));
        return it != events.end() &&
               std::find(it->second.begin(), it->second.end(), code) != it->second.end();
    };
    for (const CatalogueKeys::Row &row : keys.rows) {
        if (Catalogue::isProcessCode(row.code)) {
            if (!findProcess(row.device, row.machineType, row.cycle))
                processes[pairKey(row.device, row.cycle)].push_back(
                    {row.machineType, {row.id, -1, row.code}});
        } else if (row.code == Catalogue::CodeFilter || row.code == Catalogue::CodeCartridge ||
                   row.code == Catalogue::CodeServiceKit) {
            if (!hasEvent(row.device, row.cycle, row.code))
                events[pairKey(row.device, row.cycle)].push_back(row.code);
        }
    }

    RefreshPlan plan;
    std::unordered_map<Bookmark, size_t> updateOf;
    const int n = int(list.size());
    for (int i = 0; i < n && !report.cancelled(); ++i) {
        const sctLogs &e = list[size_t(i)];
        if (report.status)
            report.status(report.checking + QString::number(i) + report.of + QString::number(n));
        if (report.progress)
            report.progress(n + i, 2 * n);
        if (e.machineType > MaxMachineType)
            continue;
        const std::int32_t device = qint32(e.deviceNumber);
        const std::int32_t cycle = qint32(e.cycleNumber);
        const QString code = codeFor(e);
        if (isEvent(e)) {
            if (!hasEvent(device, cycle, code)) {
                events[pairKey(device, cycle)].push_back(code);
                plan.newRows.push_back(rowFor(e, code));
            }
            continue;
        }
        if (!e.processEnded)
            continue;
        Match *match = findProcess(device, e.machineType, cycle);
        if (!match) {
            processes[pairKey(device, cycle)].push_back(
                {int(e.machineType), {NoBookmark, int(plan.newRows.size()), code}});
            plan.newRows.push_back(rowFor(e, code));
            continue;
        }
        // The first match keeps its row; an unchanged code needs no write.
        if (match->code == code)
            continue;
        match->code = code;
        if (match->newRow >= 0) {
            plan.newRows[size_t(match->newRow)][RowCode] = code;
        } else if (auto it = updateOf.find(match->id); it != updateOf.end()) {
            plan.codeUpdates[it->second].second = code;
        } else {
            updateOf.emplace(match->id, plan.codeUpdates.size());
            plan.codeUpdates.emplace_back(match->id, code);
        }
    }
    return plan;
}

bool apply(Table &table, const RefreshPlan &plan, QString *error)
{
    table.disableControls();
    bool ok = true;
    for (const auto &[id, code] : plan.codeUpdates)
        ok = table.setValueOf(id, Catalogue::Reinigung, code, error) && ok;
    ok = table.appendRows(plan.newRows, error) && ok;
    table.enableControls();
    return ok;
}

bool PlanApplier::step(Table &table, const RefreshPlan &plan, qint64 budgetMs)
{
    QElapsedTimer clock;
    clock.start();
    if (m_next == 0) {
        for (const auto &[id, code] : plan.codeUpdates)
            m_ok = table.setValueOf(id, Catalogue::Reinigung, code, &m_error) && m_ok;
    }
    // A few hundred rows a transaction: small enough to stop in time.
    constexpr size_t Batch = 256;
    while (m_next < plan.newRows.size() && clock.elapsed() < budgetMs) {
        const size_t end = std::min(plan.newRows.size(), m_next + Batch);
        const std::vector<std::vector<QVariant>> batch(plan.newRows.begin() + qsizetype(m_next),
                                                       plan.newRows.begin() + qsizetype(end));
        m_ok = table.appendRows(batch, &m_error) && m_ok;
        m_next = end;
    }
    return m_next >= plan.newRows.size();
}

} // namespace RefreshSteps

CatalogueRefresh::CatalogueRefresh(Catalogue &catalogue) : m_catalogue(catalogue) {}

CatalogueRefresh::~CatalogueRefresh() = default;

bool CatalogueRefresh::isRunning() const
{
    return m_catalogue.isRefreshing();
}

RefreshReporter CatalogueRefresh::reporter() const
{
    RefreshReporter report = RefreshReporter::inCurrentLanguage();
    Catalogue *catalogue = &m_catalogue;
    report.status = [catalogue](const QString &text) { emit catalogue->statusText(text); };
    report.progress = [catalogue](int current, int total) { emit catalogue->progress(current, total); };
    return report;
}

bool CatalogueRefresh::RefreshCatalogue()
{
    if (!m_catalogue.beginRefresh()) {
        // Logs that arrive during a refresh may be missed by its scan: the
        // running refresh goes round once more when it is done.
        m_catalogue.m_refreshAgain = true;
        return false;
    }
    do {
        m_catalogue.m_refreshAgain = false;
        runSteps();
    } while (m_catalogue.m_refreshAgain);
    emit m_catalogue.progress(0, 0);
    m_catalogue.endRefresh();
    m_catalogue.ShowEntryCount();
    return true;
}

void CatalogueRefresh::runSteps()
{
    m_scanList.clear();
    ScanLogFolder(m_catalogue.logFolder());
    ReadLogSummaries();
    CheckCatalogue();
    m_scanList.clear();
}

void CatalogueRefresh::ScanLogFolder(const QString &folder)
{
    std::vector<sctLogs> found = RefreshSteps::scan(folder, reporter());
    for (sctLogs &e : found)
        m_scanList.push_back(std::move(e));
}

void CatalogueRefresh::ReadLogSummaries()
{
    RefreshSteps::readSummaries(m_catalogue.logFolder(), m_scanList, reporter());
}

void CatalogueRefresh::CheckCatalogue()
{
    const RefreshPlan plan =
        RefreshSteps::check(CatalogueKeys::take(m_catalogue.table()), m_scanList, reporter());
    RefreshSteps::apply(m_catalogue.table(), plan);
}
