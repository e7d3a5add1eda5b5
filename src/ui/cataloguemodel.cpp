#include "cataloguemodel.h"

#include "catalogue.h"
#include "datetime.h"
#include "reportfill.h"
#include "textcache.h"
#include "texts.h"

#include <QColor>
#include <QFont>

CatalogueModel::CatalogueModel(Catalogue &catalogue, QObject *parent)
    : QAbstractTableModel(parent), m_catalogue(catalogue), m_table(catalogue.table())
{
    findColumns();
    connect(&m_table, &Table::viewReset, this, [this] {
        beginResetModel();
        // The column positions of a freshly loaded table may differ.
        findColumns();
        endResetModel();
    });
    connect(&m_table, &Table::rowChanged, this, [this](Bookmark bookmark) {
        const int row = m_table.positionOf(bookmark);
        if (row >= 0)
            emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    });
}

void CatalogueModel::findColumns()
{
    m_start = m_table.fieldIndex(Catalogue::Start);
    m_device = m_table.fieldIndex(Catalogue::Geraetenummer);
    m_cycle = m_table.fieldIndex(Catalogue::Zyklusnummer);
    m_printDate = m_table.fieldIndex(Catalogue::Druckdatum);
    m_result = m_table.fieldIndex(Catalogue::Reinigung);
    m_machineType = m_table.fieldIndex(Catalogue::Maschinentyp);
}

int CatalogueModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_table.viewCount();
}

int CatalogueModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QColor CatalogueModel::backgroundFor(const QString &code)
{
    if (code == Catalogue::CodeOk)
        return QColor(202, 255, 128);
    if (code == Catalogue::CodeError || code == Catalogue::CodeServiceError || code == Catalogue::CodeTestError)
        return QColor(255, 128, 128);
    if (code == Catalogue::CodeServiceOk)
        return QColor(255, 149, 43);
    if (code == Catalogue::CodeTestOk)
        return QColor(192, 192, 192);
    return QColor(0, 152, 225);
}

QString CatalogueModel::resultText(const QString &code)
{
    if (code == Catalogue::CodeOk)
        return tx(TextId::_SOK);
    if (code == Catalogue::CodeError)
        return tx(TextId::_SFEHLER2);
    if (code == Catalogue::CodeServiceOk)
        return tx(TextId::_SServiceOK);
    if (code == Catalogue::CodeServiceError)
        return tx(TextId::_SServiceFEHLER);
    if (code == Catalogue::CodeTestOk)
        return tx(TextId::_SPrfungOK);
    if (code == Catalogue::CodeTestError)
        return tx(TextId::_SPrfungFehler);
    if (code == Catalogue::CodeFilter)
        return tx(TextId::_SFILTERWECHSEL1);
    if (code == Catalogue::CodeCartridge)
        return tx(TextId::_SVEPatrone);
    if (code == Catalogue::CodeServiceKit)
        return TextCache::instance().reportText(TextId::_SServiceKit);
    return QString();
}

QVariant CatalogueModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_table.viewCount())
        return {};
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case StartColumn:
            return Formats::formatDateTimeShort(m_table.valueAt(row, m_start).toDouble());
        case DeviceColumn:
            return deviceNumberText(std::uint32_t(m_table.valueAt(row, m_device).toInt()),
                                    std::uint8_t(m_table.valueAt(row, m_machineType).toInt()));
        case CycleColumn:
            return QStringLiteral("%1").arg(m_table.valueAt(row, m_cycle).toInt(), 4, 10, QLatin1Char('0'));
        case PrintDateColumn:
            return m_table.valueAt(row, m_printDate).toString();
        case ResultColumn:
            return resultText(m_table.valueAt(row, m_result).toString());
        default:
            return {};
        }
    case Qt::BackgroundRole:
        return backgroundFor(m_table.valueAt(row, m_result).toString());
    case Qt::ForegroundRole:
        return QColor(Qt::black);
    case Qt::FontRole: {
        // Bold until the entry has been printed once.
        QFont font;
        font.setBold(m_table.valueAt(row, m_printDate).toString().isEmpty());
        return font;
    }
    case Qt::TextAlignmentRole:
        return index.column() == DeviceColumn || index.column() == CycleColumn
                   ? QVariant(Qt::AlignCenter)
                   : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant CatalogueModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The result column's title starts at its left edge, like its texts: when
    // the column is narrower than the title, its beginning stays readable.
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole && section == ResultColumn)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case StartColumn:
        return tx(TextId::_SStart);
    case DeviceColumn:
        return tx(TextId::_SGertenummer);
    case CycleColumn:
        return tx(TextId::_SZyklusnummer);
    case PrintDateColumn:
        return tx(TextId::_SDruckdatum);
    case ResultColumn:
        return tx(TextId::_SReinigungDesinfektion);
    default:
        return {};
    }
}

Bookmark CatalogueModel::bookmarkAt(int row) const
{
    return m_table.bookmarkAt(row);
}

int CatalogueModel::rowOf(Bookmark bookmark) const
{
    return m_table.positionOf(bookmark);
}

void CatalogueModel::DBGrid1TitleClick(int column)
{
    m_table.setCurrentIndex(column == DeviceColumn ? Catalogue::ixSortByGeraetenummer : Catalogue::ixSortByDate);
}

void CatalogueModel::ApplyMonthFilter(const QDate &month)
{
    m_table.setFiltered(true);
    m_table.setFilter(QStringLiteral("(Year(Start) IN (%1)) and (Month(Start) IN (%2))")
                          .arg(month.year(), 4, 10, QLatin1Char('0'))
                          .arg(month.month()));
    m_catalogue.ShowEntryCount();
}

void CatalogueModel::MonthFilterOff()
{
    m_table.setFiltered(false);
    m_catalogue.ShowEntryCount();
}

bool CatalogueModel::monthFilterOn() const
{
    return m_table.isFiltered();
}

void CatalogueModel::retranslate()
{
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    if (rowCount() > 0)
        emit dataChanged(index(0, ResultColumn), index(rowCount() - 1, ResultColumn), {Qt::DisplayRole});
}
