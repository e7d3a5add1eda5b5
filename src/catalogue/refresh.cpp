#include "refresh.h"

#include "catalogue.h"
#include "logformat.h"
#include "logreader.h"
#include "logtime.h"
#include "machinetype.h"
#include "texts.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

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

CatalogueRefresh::CatalogueRefresh(Catalogue &catalogue) : m_catalogue(catalogue)
{
    m_afterInsert =
        QObject::connect(&catalogue.table(), &Table::afterInsert, &catalogue, [this] { dsLogTabelleAfterInsert(); });
}

CatalogueRefresh::~CatalogueRefresh()
{
    // Only this refresh's handler: a refused second refresh must not take
    // the running one's away.
    QObject::disconnect(m_afterInsert);
}

bool CatalogueRefresh::isRunning() const
{
    return m_catalogue.isRefreshing();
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
    emit m_catalogue.statusText(tx(TextId::_SSucheDateien));
    // Subfolders too; a folder that cannot be listed contributes nothing.
    // Regular files only: a pipe or device named like a log would block the
    // read or never end, and links may lead anywhere.
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        m_catalogue.pumpEvents();
        const QFileInfo info = it.fileInfo();
        if (!info.isFile())
            continue;
        const QString name = info.fileName();
        if (!name.endsWith(QLatin1String(".blg"), Qt::CaseSensitive))
            continue;
        sctLogs entry;
        entry.fileName = name;
        m_scanList.push_back(std::move(entry));
    }
    emit m_catalogue.statusText(QString());
}

void CatalogueRefresh::ReadLogSummaries()
{
    const QString read = tx(TextId::_SLese);
    const QString of = tx(TextId::_SVon);
    const int n = int(m_scanList.size());
    const QDir logFolder(m_catalogue.logFolder());
    QByteArray buffer;
    for (int i = 0; i < n; ++i) {
        sctLogs &e = m_scanList[size_t(i)];
        emit m_catalogue.statusText(read + QString::number(i) + of + QString::number(n));
        emit m_catalogue.progress(i, 2 * n);
        m_catalogue.pumpEvents();
        // A log in a subfolder is looked for directly in the log folder, by its name.
        QFile file(logFolder.filePath(e.fileName));
        const QFileInfo info(file.fileName());
        if (!info.isFile() || info.isSymLink() || info.size() > MaxLogFileSize || !file.open(QIODevice::ReadOnly)) {
            readLogSummary(nullptr, 0, e); // the flags cleared, nothing read
            continue;
        }
        buffer = file.readAll();
        readLogSummary(buffer.constData(), std::size_t(buffer.size()), e);
    }
}

void CatalogueRefresh::CheckCatalogue()
{
    Table &table = m_catalogue.table();
    const QString check = tx(TextId::_SPrfe);
    const QString of = tx(TextId::_SVon);
    const QString processCodes =
        QStringLiteral(" and (Reinigung = 'OK' or Reinigung = 'FEHLER' or Reinigung = 'QZ_PRUEF_OK' or Reinigung = "
                       "'QZ_PRUEF_ERR' or Reinigung = 'QZ_SERVICE_OK' or Reinigung = 'QZ_SERVICE_ERR')");
    table.disableControls();
    table.setFiltered(true);
    const int n = int(m_scanList.size());
    for (int i = 0; i < n; ++i) {
        const sctLogs &e = m_scanList[size_t(i)];
        emit m_catalogue.statusText(check + QString::number(i) + of + QString::number(n));
        emit m_catalogue.progress(n + i, 2 * n);
        m_catalogue.pumpEvents();
        // Setting the filter below makes its first match current; moving to
        // the first row of the previous filter first would change nothing.
        if (e.machineType > MaxMachineType)
            continue;
        // Numbers in the expressions are the signed 32-bit values of the columns.
        const QString device = QString::number(qint32(e.deviceNumber));
        const QString cycle = QString::number(qint32(e.cycleNumber));
        if (e.filterChange || e.cartridgeChange || e.serviceKit) {
            const QString &code = e.filterChange      ? Catalogue::CodeFilter
                                  : e.cartridgeChange ? Catalogue::CodeCartridge
                                                      : Catalogue::CodeServiceKit;
            table.setFilter(QStringLiteral("Geraetenummer=") + device + QStringLiteral(" and Zyklusnummer=") + cycle +
                            QStringLiteral(" and Reinigung = '") + code + QLatin1Char('\''));
            if (table.eof()) {
                m_pending = &e;
                table.insert();
                m_pending = nullptr;
            }
            continue;
        }
        table.setFilter(QStringLiteral("Geraetenummer=") + device + QStringLiteral(" and Maschinentyp=") +
                        QString::number(e.machineType) + QStringLiteral(" and Zyklusnummer=") + cycle +
                        processCodes);
        if (!e.processEnded)
            continue;
        if (table.eof()) {
            m_pending = &e;
            table.insert();
            m_pending = nullptr;
        } else {
            // The current row is the first match in the current sort order.
            // An unchanged code needs no write.
            const QString code = processResultCode(e.programKind, e.resultOk);
            if (table.asString(Catalogue::Reinigung) != code) {
                table.edit();
                table.setValue(Catalogue::Reinigung, code);
                table.post();
            }
        }
    }
    table.setFiltered(false);
    table.enableControls();
}

void CatalogueRefresh::dsLogTabelleAfterInsert()
{
    const sctLogs *e = m_pending;
    if (!e)
        return;
    Table &table = m_catalogue.table();
    const bool event = e->filterChange || e->cartridgeChange || e->serviceKit;
    table.setValue(Catalogue::Dateiname, e->fileName.left(Catalogue::FileNameLength));
    table.setValue(Catalogue::Start, event ? e->eventTime : e->startTime);
    table.setValue(Catalogue::Geraetenummer, qint32(e->deviceNumber));
    table.setValue(Catalogue::Maschinentyp, int(e->machineType));
    table.setValue(Catalogue::Zyklusnummer, qint32(e->cycleNumber));
    table.setValue(Catalogue::Druckdatum, QString());
    if (e->filterChange)
        table.setValue(Catalogue::Reinigung, Catalogue::CodeFilter);
    else if (e->cartridgeChange)
        table.setValue(Catalogue::Reinigung, Catalogue::CodeCartridge);
    else if (e->serviceKit)
        table.setValue(Catalogue::Reinigung, Catalogue::CodeServiceKit);
    else
        table.setValue(Catalogue::Reinigung, processResultCode(e->programKind, e->resultOk));
    table.post();
}
