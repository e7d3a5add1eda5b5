/*
 * Brings a catalogue table into line with the ".blg" logs of a folder. The pass runs in order:
 * scan lists the files; markUnchanged skips any file whose listed stamp equals the stamp its rows
 * keep in the CatalogueKeys snapshot; readSummaries runs readLogSummary on the rest and
 * fingerprints the bytes read. check then turns the entries into a RefreshPlan of new rows, code
 * updates, stamp updates and journal acts, and completeFingerprints fills in fingerprints the read
 * did not take. apply, or PlanApplier a part at a time, writes the plan to the table.
 * CatalogueRefresh runs these steps on its catalogue, keeping the scan list and key snapshot in
 * members between steps.
 */
#include "refresh.h"

#include "catalogue.h"
#include "journal.h"
#include "logformat.h"
#include "logreader.h"
#include "logtime.h"
#include "machinetype.h"
#include "records.h"
#include "sha256.h"
#include "texts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QMetaMethod>
#include <QThread>
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_map>

using namespace LogFormat;

// A program kind other than service or test falls to the generic pair of codes.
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

// Records are taken at a fixed stride of RecordSize from the start of the buffer; a null buffer
// with size zero reads no record at all.
void readLogSummary(const char *data, std::size_t size, sctLogs &e)
{
    e.resultOk = false;
    e.filterChange = false;
    e.cartridgeChange = false;
    e.serviceKit = false;
    e.endMarkSeen = false;
    e.machineType = 0;
    const auto *rec = reinterpret_cast<const unsigned char *>(data);
    // Integer division drops a trailing piece shorter than one record, so a cut-off last record is
    // never read.
    const std::size_t count = size / RecordSize;
    for (std::size_t i = 0; i < count; ++i, rec += RecordSize) {
        const std::uint8_t type = rec[0];
        // Once a process has shown its end mark and a result, a later
        // process in the same file no longer changes the entry.
        if (!(e.processEnded && e.endMarkSeen)) {
            // Every process record ends in continue, so it never reaches the event switch below.
            // Once the process has closed, these types fall through to that switch, whose default
            // ignores them.
            switch (type) {
            case RecStart:
            case RecStartAlt:
                // Each numeric record carries its 32-bit value from byte 1, just after the type
                // byte.
                e.startTime = DecodeLogTime(readU32(rec + 1));
                continue;
            case RecCycle:
                e.cycleNumber = readU32(rec + 1);
                continue;
            case RecDevice:
                e.deviceNumber = readU32(rec + 1);
                // A device record also carries the machine type at byte 5 and the program kind at
                // byte 6.
                e.machineType = rec[5];
                e.programKind = rec[6];
                continue;
            case RecEnd:
                e.endMarkSeen = true;
                continue;
            case RecResult:
            case RecResultAlt:
                // A result value of zero means success; any other value leaves the process failed.
                e.resultOk = readU32(rec + 1) == 0;
                e.processEnded = true;
                continue;
            // These records close the process without a result, so resultOk stays as cleared above
            // unless a result record set it.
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
        // Runs for every record the process switch did not consume, and also after the process has
        // closed, so an event later in the file still sets its flag and fields.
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
            // Version records hold the machine type at byte 7, not at byte 5 as a device record
            // does.
            e.machineType = rec[7];
            break;
        default:
            break;
        }
    }
}

namespace {

// A log counts as an event when any of the three change or kit flags is set; such a log gets an
// event row, not a process row.
bool isEvent(const sctLogs &e)
{
    return e.filterChange || e.cartridgeChange || e.serviceKit;
}

// The result code a log's row gets: its event, else its process result.
QString codeFor(const sctLogs &e)
{
    // When several event flags are set, filter wins over cartridge, and cartridge over service
    // kit.
    return e.filterChange      ? Catalogue::CodeFilter
           : e.cartridgeChange ? Catalogue::CodeCartridge
           : e.serviceKit      ? Catalogue::CodeServiceKit
                               : processResultCode(e.programKind, e.resultOk);
}

// The row a log becomes, in the catalogue's column order: Start,
// Geraetenummer, Zyklusnummer, Dateiname, Druckdatum, Reinigung,
// Maschinentyp, Sha256, Aufnahme, Quelle.
std::vector<QVariant> rowFor(const sctLogs &e, const QString &code, DateTime takenAt, const QString &source)
{
    // (and Dateistand: the stamp the log was read with)
    return {QVariant(isEvent(e) ? e.eventTime : e.startTime),
            QVariant(qint32(e.deviceNumber)),
            QVariant(qint32(e.cycleNumber)),
            QVariant(e.fileName.left(Catalogue::FileNameLength)),
            QVariant(QString()),
            QVariant(code),
            QVariant(int(e.machineType)),
            QVariant(QString::fromLatin1(e.sha256)),
            QVariant(e.sha256.isEmpty() ? DateTime(0) : takenAt),
            QVariant(e.sha256.isEmpty() ? QString() : source),
            QVariant(fileStamp(e))};
}

// Indices into the vector rowFor builds: the file name, the fingerprint (the next index, RowSha +
// 1, is the intake time) and the source.
constexpr int RowFile = 3;
constexpr int RowSha = 7;
constexpr int RowSource = 9;

// Builds the journal's "intake" act; the address field is added only when the source carries one.
JournalAct intakeAct(const QString &file, const QByteArray &sha256, const QString &source)
{
    QJsonObject fields{{QStringLiteral("file"), file},
                       {QStringLiteral("sha256"), QString::fromLatin1(sha256)},
                       {QStringLiteral("source"), IntakeSource::kindOf(source)}};
    const QString address = IntakeSource::addressOf(source);
    if (!address.isEmpty())
        fields.insert(QStringLiteral("address"), address);
    return {QStringLiteral("intake"), fields};
}

// The result code (Reinigung) column of a new row, rewritten when a later log changes the code of
// a row added in the same check.
constexpr int RowCode = 5;

// Keys of the duplicate check. Numbers are the signed 32-bit values of the columns.
std::uint64_t pairKey(std::int32_t a, std::int32_t b)
{
    // Each value goes through uint32 first so that a negative low half does not spread its sign
    // into the high half. Example: a = -1, b = 2 gives 0xFFFFFFFF00000002.
    return (std::uint64_t(std::uint32_t(a)) << 32) | std::uint32_t(b);
}

} // namespace

// Example: size 1024, time 5, device 3, inode 7 gives "1024/5/3:7"; without an id it gives
// "1024/5/". The trailing slash keeps three parts for parse.
QString fileStamp(const Platform::ListedFile &file)
{
    QString text =
        QString::number(file.size) + QLatin1Char('/') + QString::number(file.modifiedNs) + QLatin1Char('/');
    if (file.hasId)
        text += QString::number(file.device) + QLatin1Char(':') + QString::number(file.inode);
    return text;
}

QString fileStamp(const sctLogs &log)
{
    // An empty stamp parses to size -1, so such a log is never taken as unchanged from a row.
    return log.inSubfolder || log.file.name.isEmpty() ? QString() : fileStamp(log.file);
}

// Any malformed text returns size -1, the value meaning "no stamp". size is set only at the very
// end, after every check has passed, even if modifiedNs was filled earlier.
FileStamp FileStamp::parse(const QString &text)
{
    FileStamp stamp;
    const QList<QStringView> parts = QStringView(text).split(QLatin1Char('/'));
    // An empty text splits into one part and is rejected here.
    if (parts.size() != 3)
        return stamp;
    bool sizeOk = false, timeOk = false;
    const qint64 size = parts[0].toLongLong(&sizeOk);
    stamp.modifiedNs = parts[1].toLongLong(&timeOk);
    if (!sizeOk || !timeOk)
        return stamp;
    if (!parts[2].isEmpty()) {
        // With no colon, left(-1) and mid(0) both give the whole text; the colon < 0 test below
        // still rejects it.
        const qsizetype colon = parts[2].indexOf(QLatin1Char(':'));
        bool deviceOk = false, inodeOk = false;
        stamp.device = parts[2].left(colon).toULongLong(&deviceOk);
        stamp.inode = parts[2].mid(colon + 1).toULongLong(&inodeOk);
        if (colon < 0 || !deviceOk || !inodeOk)
            return stamp;
        stamp.hasId = true;
    }
    stamp.size = size;
    return stamp;
}

// The hex form is what rows keep in their Sha256 column and what the journal receives.
QByteArray fingerprintOf(QByteArrayView bytes)
{
    return Sha256::hashHex(bytes);
}

// Refuses anything but a regular file, and symlinks too. It reads in chunks, so the whole file is
// never held at once, and returns an empty array with a reason on any failure.
QByteArray fingerprintOfFile(const QString &path, QString *error)
{
    QFile file(path);
    const QFileInfo info(path);
    if (!info.isFile() || info.isSymLink() || !file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = info.exists() ? file.errorString()
                                   : QCoreApplication::translate("Catalogue", "Die Datei gibt es nicht.");
        return {};
    }
    Sha256::Hasher hash;
    // One 64 KiB buffer is reused for every read.
    QByteArray chunk(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 n = file.read(chunk.data(), chunk.size());
        if (n < 0) {
            if (error)
                *error = file.errorString();
            return {};
        }
        if (n == 0)
            break;
        hash.addData(QByteArrayView(chunk.constData(), n));
    }
    // An existing, empty file still yields the hash of no bytes, not an empty result.
    return hash.result().toHex();
}

// status and progress stay empty and cancel stays null; a caller connects them.
RefreshReporter RefreshReporter::inCurrentLanguage()
{
    RefreshReporter report;
    report.searching = tx(TextId::SSucheDateien);
    report.reading = tx(TextId::SLese);
    report.checking = tx(TextId::SPrfe);
    report.of = tx(TextId::SVon);
    return report;
}

// Copies only the key columns into plain vectors and maps, so that check and markUnchanged can run
// without touching the table.
CatalogueKeys CatalogueKeys::take(const Table &table)
{
    CatalogueKeys keys;
    keys.rows.reserve(size_t(table.recordCount()));
    keys.stamps.reserve(size_t(table.recordCount()));
    // rowFiles, stamps and fingerprints stay empty when the table has no Sha256 column.
    // markUnchanged then marks nothing, and every log is read again.
    keys.rowFiles.reserve(size_t(table.recordCount()));
    // The few columns the check needs, straight from the store: this runs
    // over every row at every refresh.
    const bool fingerprints = table.hasField(Catalogue::Sha256);
    const bool stamps = table.hasField(Catalogue::Dateistand);
    const bool types = table.hasField(Catalogue::Maschinentyp);
    table.forEachRow({Catalogue::Geraetenummer, Catalogue::Zyklusnummer, Catalogue::Maschinentyp,
                      Catalogue::Reinigung, Catalogue::Dateiname, Catalogue::Sha256, Catalogue::Dateistand},
                     [&](Bookmark id, const Table::Cells &cells) {
                         // Cell indices follow the column list above: 0 device, 1 cycle, 2 machine
                         // type, 3 code, 4 file name, 5 fingerprint, 6 stamp. The machine type is
                         // 0 without its column.
                         keys.rows.push_back({id, cells.integer(0), cells.integer(1),
                                              types ? cells.integer(2) : 0, cells.text(3)});
                         if (!fingerprints)
                             return;
                         const QString name = cells.text(4);
                         keys.rowFiles.emplace_back(id, name);
                         const QString fingerprint = cells.text(5);
                         if (fingerprint.isEmpty()) {
                             keys.unfingerprinted.emplace_back(id, name);
                             return;
                         }
                         // emplace keeps the first fingerprint seen for a name; later rows of that
                         // name do not replace it.
                         keys.fingerprints.emplace(name, fingerprint.toLatin1());
                         // A log named by rows of different stamps is read again.
                         const FileStamp rowStamp = FileStamp::parse(stamps ? cells.text(6) : QString());
                         const auto [it, fresh] = keys.stamps.emplace(name, rowStamp);
                         // On disagreement the kept stamp gets size -1, the same "none" that parse
                         // returns. Without a Dateistand column every stamp parses to -1 as well.
                         if (!fresh &&
                             !(it->second.size == rowStamp.size &&
                               it->second.modifiedNs == rowStamp.modifiedNs &&
                               it->second.hasId == rowStamp.hasId && it->second.device == rowStamp.device &&
                               it->second.inode == rowStamp.inode))
                             it->second.size = -1;
                     });
    return keys;
}

namespace RefreshSteps {

// When cancelled, the list holds only the files taken so far. The status text is cleared again at
// the end.
std::vector<sctLogs> scan(const QString &folder, const RefreshReporter &report)
{
    std::vector<sctLogs> list;
    if (report.status)
        report.status(report.searching);
    // Subfolders too; a folder that cannot be listed contributes nothing.
    // Regular files only: a pipe or device named like a log would block the
    // read or never end, and links may lead anywhere.
    const std::vector<Platform::ListedFile> files =
        Platform::listFiles(folder, true, [](const QString &name) {
            return name.endsWith(QLatin1String(".blg"), Qt::CaseSensitive);
        });
    list.reserve(files.size());
    for (const Platform::ListedFile &file : files) {
        if (report.cancelled())
            break;
        sctLogs entry;
        entry.fileName = file.name;
        entry.file = file;
        // An empty relative directory means the file lies directly in the folder.
        entry.inSubfolder = !file.relativeDir.isEmpty();
        list.push_back(std::move(entry));
    }
    if (report.status)
        report.status(QString());
    return list;
}

// Sets unchanged for each listed log; an entry it does not match keeps its unchanged flag as it
// was.
void markUnchanged(const CatalogueKeys &keys, std::vector<sctLogs> &list)
{
    for (sctLogs &e : list) {
        if (e.inSubfolder)
            continue; // read from the log folder by name: its own stamp says nothing
        // Rows keep names cut to FileNameLength, so the listed name is cut the same way before the
        // lookup.
        const auto it = keys.stamps.find(e.fileName.size() <= Catalogue::FileNameLength
                                             ? e.fileName
                                             : e.fileName.left(Catalogue::FileNameLength));
        // Three things must hold: a stamp is known, the rows do not disagree on it (size -1), and
        // it equals the listed file's stamp.
        e.unchanged = it != keys.stamps.end() && it->second.size >= 0 && it->second.matches(e.file);
    }
}

namespace {
// Atomic because the reader threads count their opens at the same time.
std::atomic<int> g_logsOpened{0};
}

int logsOpened()
{
    return g_logsOpened.load();
}

void readSummaries(const QString &logFolderPath, std::vector<sctLogs> &list, const RefreshReporter &report)
{
    const int n = int(list.size());
    const QDir logFolder(logFolderPath);
    // Each reader passes its own buffer, so one allocation is reused across that reader's logs.
    const auto readOne = [&](sctLogs &e, QByteArray &buffer) {
        if (e.unchanged)
            return; // its row holds what a read would give
        ++g_logsOpened;
        // A log in a subfolder is looked for directly in the log folder, by its name.
        QFile file(logFolder.filePath(e.fileName));
        const QFileInfo info(file.fileName());
        // A file that is missing, not regular, a symlink or larger than MaxLogFileSize keeps an
        // empty fingerprint. completeFingerprints tries again later for its new rows.
        if (!info.isFile() || info.isSymLink() || info.size() > MaxLogFileSize ||
            !file.open(QIODevice::ReadOnly)) {
            readLogSummary(nullptr, 0, e); // the flags cleared, nothing read
            return;
        }
        buffer = file.readAll();
        readLogSummary(buffer.constData(), std::size_t(buffer.size()), e);
        // The fingerprint of exactly the bytes the row is made from.
        e.sha256 = fingerprintOf(buffer);
    };

    // Only the logs to be read go to the readers; an unchanged one counts
    // as begun at once.
    std::vector<int> toRead;
    for (int i = 0; i < n; ++i) {
        if (!list[size_t(i)].unchanged)
            toRead.push_back(i);
    }
    const int count = int(toRead.size());
    // Readers on every core take the logs in turn; this thread reports them
    // in order, each as its read begins, as a single reader would.
    const int readers = count < 32 ? 0 : std::clamp(QThread::idealThreadCount(), 1, 4);
    if (readers == 0) {
        QByteArray buffer;
        // The serial path reports every entry, unchanged ones too. Progress runs to n of 2n, and
        // check fills the second half.
        for (int i = 0; i < n && !report.cancelled(); ++i) {
            if (report.status)
                report.status(report.reading + QString::number(i) + report.of + QString::number(n));
            if (report.progress)
                report.progress(i, 2 * n);
            readOne(list[size_t(i)], buffer);
        }
        return;
    }
    // Each reader takes the next index into toRead atomically, so every log is read by exactly one
    // reader.
    std::atomic<int> next{0};
    std::mutex mutex;
    std::condition_variable started;
    // Unchanged entries start as begun, so the reporting loop never waits on them.
    std::vector<char> begun(size_t(n), 1);
    for (int i : toRead)
        begun[size_t(i)] = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < readers; ++t) {
        threads.emplace_back([&] {
            QByteArray buffer;
            for (int k = next++; k < count && !report.cancelled(); k = next++) {
                const int i = toRead[size_t(k)];
                {
                    // begun is set under the mutex so that the reporter's wait cannot test it and
                    // miss the notify in between.
                    std::lock_guard<std::mutex> lock(mutex);
                    begun[size_t(i)] = 1;
                }
                started.notify_one();
                readOne(list[size_t(i)], buffer);
            }
            // A cancelled read wakes the reporter, which stops waiting then.
            std::lock_guard<std::mutex> lock(mutex);
            started.notify_all();
        });
    }
    // toRead is ascending and handed out in order, so the reporter can wait for entry i, then i+1,
    // and its texts come in list order.
    for (int i = 0; i < n && !report.cancelled(); ++i) {
        if (!list[size_t(i)].unchanged) {
            std::unique_lock<std::mutex> lock(mutex);
            started.wait(lock, [&] { return begun[size_t(i)] || report.cancelled(); });
        }
        if (report.status)
            report.status(report.reading + QString::number(i) + report.of + QString::number(n));
        if (report.progress)
            report.progress(i, 2 * n);
    }
    // The readers write into list entries and use locals by reference, so all must finish before
    // returning.
    for (std::thread &t : threads)
        t.join();
}

RefreshPlan check(const CatalogueKeys &keys, const std::vector<sctLogs> &list, const RefreshReporter &report,
                  const std::map<QString, QString> &sources)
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
    // Both maps are keyed by pairKey(device, cycle). Process entries are further told apart by
    // machine type, event entries by code.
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
    // The rows' keys only when some log is to be checked at all: after a
    // refresh that finds nothing new, none is.
    const bool anyToCheck =
        std::any_of(list.begin(), list.end(), [](const sctLogs &e) { return !e.unchanged; });
    // Rows are taken in table order and only the first row per key is registered, so later
    // duplicates in the table are never updated.
    for (const CatalogueKeys::Row &row : anyToCheck ? keys.rows : std::vector<CatalogueKeys::Row>()) {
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
    // One time for all new rows of this plan, and for the fingerprints completeFingerprints adds.
    plan.takenAt = DateTimes::now();
    // Logs not named in sources get the refresh source.
    const auto sourceOf = [&](const sctLogs &e) {
        const auto it = sources.find(e.fileName);
        return it == sources.end() ? IntakeSource::Refresh : it->second;
    };
    // Maps an existing row to its entry in codeUpdates, so a row whose code changes twice gets one
    // write carrying the last code.
    std::unordered_map<Bookmark, size_t> updateOf;
    std::unordered_map<QString, QString> restamp; // file name to its new stamp
    const int n = int(list.size());
    for (int i = 0; i < n && !report.cancelled(); ++i) {
        const sctLogs &e = list[size_t(i)];
        if (report.status)
            report.status(report.checking + QString::number(i) + report.of + QString::number(n));
        if (report.progress)
            report.progress(n + i, 2 * n);
        if (e.unchanged)
            continue; // its rows are as a read would leave them
        // A log read again because its stamp changed: its bytes against the
        // fingerprint its rows took at intake.
        const QString shortName = e.fileName.left(Catalogue::FileNameLength);
        if (!e.inSubfolder) {
            // A log known to the rows was read again because its stamp changed. A different
            // fingerprint adds a mismatch act, and every row of that name gets the new stamp
            // either way.
            if (const auto known = keys.fingerprints.find(shortName); known != keys.fingerprints.end()) {
                if (!e.sha256.isEmpty() && e.sha256 != known->second)
                    plan.acts.push_back(mismatchAct(shortName, known->second, e.sha256));
                restamp.emplace(shortName, fileStamp(e));
            }
        }
        // Logs with a machine type above MaxMachineType add no row, though their restamp is
        // already recorded.
        if (e.machineType > MaxMachineType)
            continue;
        const std::int32_t device = qint32(e.deviceNumber);
        const std::int32_t cycle = qint32(e.cycleNumber);
        const QString code = codeFor(e);
        if (isEvent(e)) {
            // Registering the event stops a second log with the same device, cycle and code from
            // adding another row.
            if (!hasEvent(device, cycle, code)) {
                events[pairKey(device, cycle)].push_back(code);
                plan.newRows.push_back(rowFor(e, code, plan.takenAt, sourceOf(e)));
            }
            continue;
        }
        // A process with no result, water or phase record gets no row yet.
        if (!e.processEnded)
            continue;
        Match *match = findProcess(device, e.machineType, cycle);
        if (!match) {
            // newRow records the position, so a later log with the same key changes this new row
            // rather than adding a second one.
            processes[pairKey(device, cycle)].push_back(
                {int(e.machineType), {NoBookmark, int(plan.newRows.size()), code}});
            plan.newRows.push_back(rowFor(e, code, plan.takenAt, sourceOf(e)));
            continue;
        }
        // The first match keeps its row; an unchanged code needs no write.
        if (match->code == code)
            continue;
        // Example: log A adds new row 4 with the ok code, and log B of the same device, type and
        // cycle has the error code. Row 4's code is then rewritten, and no update is planned.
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
    // Every row of a re-read log gets the new stamp, not only the row it matched.
    if (!restamp.empty()) {
        for (const auto &[id, name] : keys.rowFiles) {
            if (const auto it = restamp.find(name); it != restamp.end())
                plan.stampUpdates.emplace_back(id, it->second);
        }
    }
    return plan;
}

void completeFingerprints(const QString &logFolder, const CatalogueKeys &keys, RefreshPlan &plan,
                          const std::map<QString, QString> &sources)
{
    const QDir folder(logFolder);
    std::unordered_map<QString, QByteArray> taken;
    // Caches per name, so each log file is read at most once here.
    const auto fingerprint = [&](const QString &name) -> QByteArray {
        auto it = taken.find(name);
        if (it == taken.end())
            it = taken.emplace(name, fingerprintOfFile(folder.filePath(name))).first;
        return it->second;
    };
    for (std::vector<QVariant> &row : plan.newRows) {
        const QString name = row[RowFile].toString();
        if (row[RowSha].toString().isEmpty()) {
            const QByteArray sha = fingerprint(name);
            // An unreadable log keeps its row without a fingerprint, with time 0 and no source.
            if (sha.isEmpty())
                continue;
            row[RowSha] = QString::fromLatin1(sha);
            row[RowSha + 1] = plan.takenAt;
            const auto source = sources.find(name);
            row[RowSource] = source == sources.end() ? IntakeSource::Refresh : source->second;
        }
        // A fingerprint the read took is cached too, so a later row or an old row of the same name
        // reuses it instead of reading the file again; emplace keeps an existing entry.
        taken.emplace(name, row[RowSha].toString().toLatin1());
    }
    // One intake per log, in the order the rows came.
    std::unordered_set<QString> journaled;
    for (const std::vector<QVariant> &row : plan.newRows) {
        const QString name = row[RowFile].toString();
        // Rows with no fingerprint get no intake act.
        if (!row[RowSha].toString().isEmpty() && journaled.insert(name).second)
            plan.acts.push_back(
                intakeAct(name, row[RowSha].toString().toLatin1(), row[RowSource].toString()));
    }
    // Rows of an earlier version: the fingerprint of the log as it is now,
    // marked as taken late. A log that is gone keeps its row without one.
    for (const auto &[id, name] : keys.unfingerprinted) {
        const QByteArray sha = fingerprint(name);
        if (sha.isEmpty())
            continue;
        plan.fingerprints.push_back({id, sha});
        if (journaled.insert(name).second)
            plan.acts.push_back(intakeAct(name, sha, plan.lateSource));
    }
}

namespace {

// The three writes stop at the first failure, because && skips the rest.
bool storeFingerprint(Table &table, const RefreshPlan &plan, const RefreshPlan::Fingerprint &f,
                      QString *error)
{
    return table.setValueOf(f.id, Catalogue::Sha256, QString::fromLatin1(f.sha256), error) &&
           table.setValueOf(f.id, Catalogue::Aufnahme, plan.takenAt, error) &&
           table.setValueOf(f.id, Catalogue::Quelle, plan.lateSource, error);
}

} // namespace

// Each write is done before "&& ok", so a failure does not stop the later writes; error keeps the
// message of the last failure.
bool apply(Table &table, const RefreshPlan &plan, QString *error)
{
    table.disableControls();
    bool ok = true;
    for (const auto &[id, code] : plan.codeUpdates)
        ok = table.setValueOf(id, Catalogue::Reinigung, code, error) && ok;
    for (const RefreshPlan::Fingerprint &f : plan.fingerprints)
        ok = storeFingerprint(table, plan, f, error) && ok;
    for (const auto &[id, stamp] : plan.stampUpdates)
        ok = table.setValueOf(id, Catalogue::Dateistand, stamp, error) && ok;
    // New rows go in last, in one call, after the updates to existing rows.
    ok = table.appendRows(plan.newRows, error) && ok;
    table.enableControls();
    return ok;
}

// Code and stamp updates are all written at once, whatever the budget, on a call where neither
// counter has moved yet.
bool PlanApplier::step(Table &table, const RefreshPlan &plan, qint64 budgetMs)
{
    QElapsedTimer clock;
    clock.start();
    if (m_next == 0 && m_nextFingerprint == 0) {
        for (const auto &[id, code] : plan.codeUpdates)
            m_ok = table.setValueOf(id, Catalogue::Reinigung, code, &m_error) && m_ok;
        for (const auto &[id, stamp] : plan.stampUpdates)
            m_ok = table.setValueOf(id, Catalogue::Dateistand, stamp, &m_error) && m_ok;
    }
    while (m_nextFingerprint < plan.fingerprints.size() && clock.elapsed() < budgetMs) {
        m_ok = storeFingerprint(table, plan, plan.fingerprints[m_nextFingerprint], &m_error) && m_ok;
        ++m_nextFingerprint;
    }
    // A few hundred rows a transaction: small enough to stop in time.
    constexpr size_t Batch = 256;
    while (m_next < plan.newRows.size() && clock.elapsed() < budgetMs) {
        const size_t end = std::min(plan.newRows.size(), m_next + Batch);
        // The slice is copied because appendRows takes a whole vector.
        const std::vector<std::vector<QVariant>> batch(plan.newRows.begin() + qsizetype(m_next),
                                                       plan.newRows.begin() + qsizetype(end));
        m_ok = table.appendRows(batch, &m_error) && m_ok;
        m_next = end;
    }
    // True only when every fingerprint and every new row has been written.
    return m_next >= plan.newRows.size() && m_nextFingerprint >= plan.fingerprints.size();
}

} // namespace RefreshSteps

CatalogueRefresh::CatalogueRefresh(Catalogue &catalogue) : m_catalogue(catalogue) {}

CatalogueRefresh::~CatalogueRefresh() = default;

bool CatalogueRefresh::isRunning() const
{
    // The catalogue holds the running state, so every CatalogueRefresh of one catalogue sees the
    // same answer.
    return m_catalogue.isRefreshing();
}

// Each call builds a fresh reporter with texts in the current language. Its callbacks emit the
// catalogue's signals on whatever thread runs the step.
RefreshReporter CatalogueRefresh::reporter() const
{
    RefreshReporter report = RefreshReporter::inCurrentLanguage();
    Catalogue *catalogue = &m_catalogue;
    // Texts only for someone who listens: a refresh of 100,000 logs would
    // build 200,000 of them for nobody.
    if (catalogue->isSignalConnected(QMetaMethod::fromSignal(&Catalogue::statusText)))
        report.status = [catalogue](const QString &text) { emit catalogue->statusText(text); };
    if (catalogue->isSignalConnected(QMetaMethod::fromSignal(&Catalogue::progress)))
        report.progress = [catalogue](int current, int total) { emit catalogue->progress(current, total); };
    return report;
}

// Runs passes until none was requested during the last one, then resets the progress bar with (0,
// 0) and shows the entry count.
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

// The list and the key snapshot are cleared before and after, so nothing from one pass reaches the
// next. ReadLogSummaries must run before CheckCatalogue, which uses the keys it took.
void CatalogueRefresh::runSteps()
{
    m_scanList.clear();
    m_keys.reset();
    ScanLogFolder(m_catalogue.logFolder());
    ReadLogSummaries();
    CheckCatalogue();
    m_scanList.clear();
    m_keys.reset();
}

// Appends to m_scanList, so calling it for several folders collects all their logs.
void CatalogueRefresh::ScanLogFolder(const QString &folder)
{
    std::vector<sctLogs> found = RefreshSteps::scan(folder, reporter());
    for (sctLogs &e : found)
        m_scanList.push_back(std::move(e));
}

// The snapshot is kept in m_keys, so the check runs against the same keys the unchanged marks came
// from.
void CatalogueRefresh::ReadLogSummaries()
{
    m_keys = m_catalogue.currentKeys();
    RefreshSteps::markUnchanged(*m_keys, m_scanList);
    RefreshSteps::readSummaries(m_catalogue.logFolder(), m_scanList, reporter());
}

void CatalogueRefresh::CheckCatalogue()
{
    // The keys the read was marked against; the table has not changed since.
    const std::shared_ptr<const CatalogueKeys> keys = m_keys ? m_keys : m_catalogue.currentKeys();
    // Intake sources are used by both check and completeFingerprints, then cleared after apply.
    // The plan's journal acts are queued on the catalogue.
    RefreshPlan plan = RefreshSteps::check(*keys, m_scanList, reporter(), m_catalogue.m_intakeSources);
    RefreshSteps::completeFingerprints(m_catalogue.logFolder(), *keys, plan, m_catalogue.m_intakeSources);
    RefreshSteps::apply(m_catalogue.table(), plan);
    m_catalogue.m_intakeSources.clear();
    m_catalogue.m_pendingActs.insert(m_catalogue.m_pendingActs.end(), plan.acts.begin(), plan.acts.end());
}
