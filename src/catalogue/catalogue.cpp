#include "catalogue.h"

#include "platform.h"
#include "refresh.h"
#include "texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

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

// The pump runs at most this often, however many items a loop handles.
constexpr qint64 PumpIntervalMs = 15;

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

Catalogue::Catalogue(QObject *parent) : QObject(parent)
{
    m_table.setFieldDefs(fieldDefs());
}

Catalogue::~Catalogue() = default;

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
    table.addIndex(
        {Catalogue::ixSortByGeraetenummer, {Catalogue::Geraetenummer, Catalogue::Start, Catalogue::Zyklusnummer}, true});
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
        known = loaded[i].name.compare(six[i].name, Qt::CaseInsensitive) == 0 && loaded[i].type == six[i].type;
    if (known && hasMachineType)
        known = loaded[6].type == FieldType::Integer;
    if (!known) {
        if (error)
            *error = QCoreApplication::translate("Catalogue", "Die Datei \"%1\" ist kein Katalog dieses Programms: "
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
    emit statusText(tx(TextId::_SAnzahlDerLogeintrge) + QString::number(entryCount()));
}

void Catalogue::DeleteAllLogs(bool alsoCatalogueFile)
{
    Platform::deletePermanently(logFolder());
    if (alsoCatalogueFile)
        Platform::deletePermanently(catalogueFilePath());
    m_table.disableControls();
    const bool filtered = m_table.isFiltered();
    m_table.setFiltered(false);
    while (m_table.first())
        m_table.deleteCurrent();
    m_table.setFiltered(filtered);
    m_table.enableControls();
}

void Catalogue::DeleteLogFile(const QString &fileName)
{
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\')) ||
        fileName == QLatin1String("..") || fileName == QLatin1String("."))
        return; // a row names a file directly in the log folder, never anything else
    Platform::deletePermanently(QDir(logFolder()).filePath(fileName));
}

bool Catalogue::deleteCurrentEntry(QString *error)
{
    if (m_table.eof())
        return true;
    // The row first; the file only when the row is gone.
    const QString fileName = m_table.asString(Dateiname);
    const Bookmark row = m_table.bookmark();
    m_table.deleteCurrent();
    if (m_table.bookmarkValid(row))
        return false;
    DeleteLogFile(fileName);
    return SaveCatalogue(error);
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

void Catalogue::pumpEvents()
{
    if (!m_eventPump)
        return;
    // A monotonic clock: a clock set back must not stop the window's messages.
    if (m_sincePump.isValid() && m_sincePump.elapsed() < PumpIntervalMs)
        return;
    m_sincePump.start();
    m_eventPump();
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
