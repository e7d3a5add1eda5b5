#pragma once

#include <QStyledItemDelegate>

// Draws the catalogue grid's cells: selected rows (or, without a
// selection, the current row) grey and bold with the highlight text
// colour; every other row in the colour of its result, bold until printed.
class GridColours final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
