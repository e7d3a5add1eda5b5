#pragma once

// The main window's parts as a test reaches them: by object name, the way a
// user finds them by their caption.

#include <QAction>
#include <QDateEdit>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

namespace WindowParts {

template <typename T> T *child(const QWidget &window, const char *name)
{
    return window.findChild<T *>(QString::fromLatin1(name));
}

// A command by the name of its menu item ("mnuPrint") or its toolbar
// button ("tbPrint"); a button and a menu item of one command share it.
inline QAction *action(const QWidget &window, const char *name)
{
    if (auto *a = child<QAction>(window, name))
        return a;
    if (auto *button = child<QToolButton>(window, name))
        return button->defaultAction();
    return nullptr;
}

inline QToolButton *button(const QWidget &window, const char *name)
{
    return child<QToolButton>(window, name);
}

inline QTableView *grid(const QWidget &window)
{
    return child<QTableView>(window, "DBGrid1");
}

inline QDateEdit *monthPicker(const QWidget &window)
{
    return child<QDateEdit>(window, "dtpFilter");
}

inline QToolBar *toolBar(const QWidget &window)
{
    return child<QToolBar>(window, "ToolBar1");
}

// A click on a grid row as the user makes it (selects it, makes it current).
inline void clickRow(QTableView *grid, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, cell.center());
}

} // namespace WindowParts
