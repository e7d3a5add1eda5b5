/*
 * Recolours a cell before the base delegate paints it. A selected row, or the current row when
 * nothing is selected, gets a grey background, the palette's highlighted-text colour for its text,
 * and a bold font. Other cells keep what the base delegate fills in from the model.
 */
#include "gridcolours.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>

void GridColours::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const auto *view = qobject_cast<const QAbstractItemView *>(option->widget);
    const QItemSelectionModel *selection = view ? view->selectionModel() : nullptr;
    const bool marked = selection && selection->isRowSelected(index.row(), index.parent());
    const bool current =
        selection && !selection->hasSelection() && selection->currentIndex().row() == index.row();
    if (marked || current) {
        option->backgroundBrush = QColor(128, 128, 128);
        option->palette.setColor(QPalette::Text, option->palette.color(QPalette::HighlightedText));
        option->palette.setColor(QPalette::HighlightedText, option->palette.color(QPalette::HighlightedText));
        // Highlight takes the same grey, so a style that fills selected cells from Highlight
        // paints them like the rest of the row.
        option->palette.setColor(QPalette::Highlight, QColor(128, 128, 128));
        option->font.setBold(true);
    }
    // The grey stands for the selection; no focus frame on top.
    option->state &= ~QStyle::State_HasFocus;
}
