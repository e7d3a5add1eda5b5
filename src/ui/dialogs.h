#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

// The window's message boxes, behind one door so that tests can answer them
// in advance instead of a person.
namespace Dialogs {

QMessageBox::StandardButton ask(QWidget *parent, const QString &title, const QString &text,
                                QMessageBox::StandardButtons buttons = QMessageBox::Ok | QMessageBox::Cancel);
void inform(QWidget *parent, const QString &title, const QString &text);

// For tests: the next boxes are not shown but answered with these buttons
// in turn (an information box takes an answer too); what they said is kept.
void answerNext(const QList<QMessageBox::StandardButton> &answers);
QStringList shownTexts();
void clearShownTexts();

} // namespace Dialogs
