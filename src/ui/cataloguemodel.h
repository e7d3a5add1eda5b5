#pragma once

#include "catalogue.h"

#include <QAbstractTableModel>
#include <QDate>

// The catalogue as the grid shows it: five columns (start, device number,
// cycle, print date, result), the row's background by its result code, bold
// until printed, the result code replaced by a text of the current language,
// the device number with dots and the short model code. Rows come in the
// order and month of the catalogue's view. Read-only: commands act on the
// entries through the catalogue, by the ids this model hands out.
class CatalogueModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CatalogueModel)

public:
    enum Column
    {
        StartColumn = 0,
        DeviceColumn = 1,
        CycleColumn = 2,
        PrintDateColumn = 3,
        ResultColumn = 4,
        ColumnCount
    };

    explicit CatalogueModel(Catalogue &catalogue, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The entry of a grid row, and the row of an entry (-1 when not in view).
    EntryId idAt(int row) const;
    int rowOf(EntryId id) const;

    // A click on a column title: the device number sorts by device, any
    // other title by date; both newest or highest first.
    void DBGrid1TitleClick(int column);
    // The month filter: rows that started in the month of `month`.
    void ApplyMonthFilter(const QDate &month);
    void MonthFilterOff();
    bool monthFilterOn() const;

    // The texts of the column titles and the result texts follow the language.
    void retranslate();

    // The grid's colours by result code (red, green, blue as in the window).
    static QColor backgroundFor(const QString &code);
    // The grid's text for a result code; empty for an unknown code.
    static QString resultText(const QString &code);

private:
    // The entry of a row; the grid asks for every role of every cell, so the
    // last row read is kept until the rows or that entry change.
    const CatalogueEntry &entryAt(int row) const;

    Catalogue &m_catalogue;
    mutable int m_cachedRow = -1;
    mutable CatalogueEntry m_cached;
};
