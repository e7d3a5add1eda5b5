/*
 * Routes the window's message boxes and file dialogs through two queues that tests fill in
 * advance. Each queue is a function-local static list. ask and inform take answers from the button
 * queue and record the text and title they would have shown. The three file dialogs take answers
 * from the path queue. A real dialog appears only when its queue is empty.
 */
#include "dialogs.h"

#include <QFileDialog>

namespace Dialogs {
namespace {

QList<QMessageBox::StandardButton> &answers()
{
    static QList<QMessageBox::StandardButton> queue;
    return queue;
}

QStringList &texts()
{
    static QStringList shown;
    return shown;
}

QStringList &titles()
{
    static QStringList shown;
    return shown;
}

QStringList &paths()
{
    static QStringList queue;
    return queue;
}

} // namespace

QMessageBox::StandardButton ask(QWidget *parent, const QString &title, const QString &text,
                                QMessageBox::StandardButtons buttons)
{
    // Text and title are appended together, so shownTexts() and shownTitles() stay aligned index
    // for index.
    if (!answers().isEmpty()) {
        texts() << text;
        titles() << title;
        return answers().takeFirst();
    }
    QMessageBox box(QMessageBox::Question, title, text, buttons, parent);
    return QMessageBox::StandardButton(box.exec());
}

void inform(QWidget *parent, const QString &title, const QString &text)
{
    if (!answers().isEmpty()) {
        texts() << text;
        titles() << title;
        // The button is dropped, but an information box still uses up one queued answer.
        answers().takeFirst();
        return;
    }
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    box.exec();
}

QString existingDirectory(QWidget *parent, const QString &caption, const QString &dir)
{
    // A queued empty path is returned as it is, which callers read as a cancel.
    if (!paths().isEmpty())
        return paths().takeFirst();
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}

QString openFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    if (!paths().isEmpty())
        return paths().takeFirst();
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString saveFileName(QWidget *parent, const QString &caption, const QString &suggested, const QString &filter)
{
    if (!paths().isEmpty())
        return paths().takeFirst();
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}

void answerNextPaths(const QStringList &next)
{
    // Replaces any paths still waiting rather than appending to them.
    paths() = next;
}

void answerNext(const QList<QMessageBox::StandardButton> &next)
{
    answers() = next;
}

QStringList shownTexts()
{
    return texts();
}

QStringList shownTitles()
{
    return titles();
}

void clearShownTexts()
{
    texts().clear();
    titles().clear();
}

} // namespace Dialogs
