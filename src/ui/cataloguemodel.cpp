/*
 * Presents the catalogue's current view as a read-only table of five columns: start, device
 * number, cycle, print date and result. The model does not store rows of its own. It asks the
 * Catalogue for the view's count and entries, and keeps a copy of the last entry it read. Sorting
 * and the month filter edit the catalogue's EntryQuery and hand it back through setView. Those
 * calls do not reset the model themselves; the model follows the catalogue's viewReset and
 * entryChanged signals, which also clear the cached entry.
 */
#include "cataloguemodel.h"

#include "catalogue.h"
#include "datetime.h"
#include "reportfill.h"
#include "textcache.h"
#include "texts.h"

#include <QColor>
#include <QFont>

CatalogueModel::CatalogueModel(Catalogue &catalogue, QObject *parent)
    : QAbstractTableModel(parent), m_catalogue(catalogue)
{
    // The catalogue says when its view changed; the reset is announced
    // before anything reads the new positions.
    connect(&m_catalogue, &Catalogue::viewReset, this, [this] {
        // The cache is cleared inside the reset, so no view reads an entry kept from the old row
        // positions.
        beginResetModel();
        m_cachedRow = -1;
        endResetModel();
    });
    connect(&m_catalogue, &Catalogue::entryChanged, this, [this](EntryId id) {
        // Changed entries invalidate the cache whatever their row. An entry that is not in the
        // current view (position below 0) emits no dataChanged.
        m_cachedRow = -1;
        const int row = m_catalogue.positionOf(id);
        if (row >= 0)
            emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    });
}

const CatalogueEntry &CatalogueModel::entryAt(int row) const
{
    // Several roles of one cell ask for the same row in a row, so one copy saves a catalogue read
    // per role. The returned reference is to that single copy, and a call for another row replaces
    // it.
    if (row != m_cachedRow) {
        m_cached = m_catalogue.entryAt(row);
        m_cachedRow = row;
    }
    return m_cached;
}

int CatalogueModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : m_catalogue.viewCount();
}

int CatalogueModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QColor CatalogueModel::backgroundFor(const QString &code)
{
    if (code == Catalogue::CodeOk)
        return QColor(202, 255, 128);
    if (code == Catalogue::CodeError || code == Catalogue::CodeServiceError ||
        code == Catalogue::CodeTestError)
        return QColor(255, 128, 128);
    if (code == Catalogue::CodeServiceOk)
        return QColor(255, 149, 43);
    if (code == Catalogue::CodeTestOk)
        return QColor(192, 192, 192);
    // Any other code, including the filter, cartridge and service-kit codes, gets the blue
    // background.
    return QColor(0, 152, 225);
}

QString CatalogueModel::resultText(const QString &code)
{
    if (code == Catalogue::CodeOk)
        return tx(TextId::SOK);
    if (code == Catalogue::CodeError)
        return tx(TextId::SFEHLER2);
    if (code == Catalogue::CodeServiceOk)
        return tx(TextId::SServiceOK);
    if (code == Catalogue::CodeServiceError)
        return tx(TextId::SServiceFEHLER);
    if (code == Catalogue::CodeTestOk)
        return tx(TextId::SPrfungOK);
    if (code == Catalogue::CodeTestError)
        return tx(TextId::SPrfungFehler);
    if (code == Catalogue::CodeFilter)
        return tx(TextId::SFILTERWECHSEL1);
    if (code == Catalogue::CodeCartridge)
        return tx(TextId::SVEPatrone);
    // The service-kit text comes from the report text cache, the same text the event report uses.
    if (code == Catalogue::CodeServiceKit)
        return TextCache::instance().reportText(TextId::SServiceKit);
    return QString();
}

QVariant CatalogueModel::data(const QModelIndex &index, int role) const
{
    // Rows beyond the view's count return an empty value rather than reading the catalogue.
    if (!index.isValid() || index.row() >= m_catalogue.viewCount())
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        const CatalogueEntry &e = entryAt(index.row());
        switch (index.column()) {
        case StartColumn:
            return Formats::formatDateTimeShort(e.start);
        case DeviceColumn:
            return deviceNumberText(e.deviceNumber, e.machineType);
        case CycleColumn:
            // Zero-padded to four digits: 7 shows as "0007", while 12345 keeps all five.
            return QStringLiteral("%1").arg(qint32(e.cycle), 4, 10, QLatin1Char('0'));
        case PrintDateColumn:
            return e.printed() ? e.printDate.toString(QStringLiteral("dd.MM.yyyy")) : QString();
        case ResultColumn:
            return resultText(e.resultCode);
        default:
            return {};
        }
    }
    case Qt::BackgroundRole:
        return backgroundFor(entryAt(index.row()).resultCode);
    case Qt::ForegroundRole:
        // Black text on every cell, whatever its background colour.
        return QColor(Qt::black);
    case Qt::FontRole: {
        // Bold until the entry has been printed once.
        QFont font;
        // Every cell of an entry not yet printed is bold.
        font.setBold(!entryAt(index.row()).printed());
        return font;
    }
    case Qt::TextAlignmentRole:
        // The cycle number centred; the device number, like the texts, at
        // the left edge.
        return index.column() == CycleColumn ? QVariant(Qt::AlignCenter)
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
    // Every role other than DisplayRole, and every vertical header, is left to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case StartColumn:
        return tx(TextId::SStart);
    case DeviceColumn:
        return tx(TextId::SGertenummer);
    case CycleColumn:
        return tx(TextId::SZyklusnummer);
    case PrintDateColumn:
        return tx(TextId::SDruckdatum);
    case ResultColumn:
        return tx(TextId::SReinigungDesinfektion);
    default:
        return {};
    }
}

EntryId CatalogueModel::idAt(int row) const
{
    return m_catalogue.idAt(row);
}

int CatalogueModel::rowOf(EntryId id) const
{
    return m_catalogue.positionOf(id);
}

void CatalogueModel::DBGrid1TitleClick(int column)
{
    EntryQuery view = m_catalogue.view();
    // The device column sorts by device; a click on any other column sorts by date.
    view.order = column == DeviceColumn ? EntryOrder::ByDevice : EntryOrder::ByDate;
    m_catalogue.setView(view);
}

void CatalogueModel::ApplyMonthFilter(const QDate &month)
{
    EntryQuery view = m_catalogue.view();
    // The filter value is stored on the query and kept until MonthFilterOff clears it.
    view.month = month;
    m_catalogue.setView(view);
    m_catalogue.ShowEntryCount();
}

void CatalogueModel::MonthFilterOff()
{
    EntryQuery view = m_catalogue.view();
    // An invalid date means no month filter, which is exactly what monthFilterOn tests.
    view.month = QDate();
    m_catalogue.setView(view);
    m_catalogue.ShowEntryCount();
}

bool CatalogueModel::monthFilterOn() const
{
    return m_catalogue.view().month.isValid();
}

void CatalogueModel::retranslate()
{
    // A new language changes the header texts and the result texts. Only the result column is
    // refreshed for display, and only when the view has rows.
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    if (rowCount() > 0)
        emit dataChanged(index(0, ResultColumn), index(rowCount() - 1, ResultColumn), {Qt::DisplayRole});
}
