#include "dialogs.h"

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

} // namespace

QMessageBox::StandardButton ask(QWidget *parent, const QString &title, const QString &text,
                                QMessageBox::StandardButtons buttons)
{
    if (!answers().isEmpty()) {
        texts() << text;
        return answers().takeFirst();
    }
    QMessageBox box(QMessageBox::Question, title, text, buttons, parent);
    return QMessageBox::StandardButton(box.exec());
}

void inform(QWidget *parent, const QString &title, const QString &text)
{
    if (!answers().isEmpty()) {
        texts() << text;
        answers().takeFirst();
        return;
    }
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    box.exec();
}

void answerNext(const QList<QMessageBox::StandardButton> &next)
{
    answers() = next;
}

QStringList shownTexts()
{
    return texts();
}

void clearShownTexts()
{
    texts().clear();
}

} // namespace Dialogs
