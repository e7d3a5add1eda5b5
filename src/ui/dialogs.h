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

// The platform's file dialogs; an empty text when cancelled.
QString existingDirectory(QWidget *parent, const QString &caption, const QString &dir);
QString openFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter);
QString saveFileName(QWidget *parent, const QString &caption, const QString &suggested, const QString &filter);

// For tests: the next boxes are not shown but answered with these buttons
// in turn (an information box takes an answer too); what they said is kept.
void answerNext(const QList<QMessageBox::StandardButton> &answers);
QStringList shownTexts();
QStringList shownTitles(); // the boxes' titles, in the same order
void clearShownTexts();
// For tests: the next file dialogs are not shown but answered with these
// paths in turn (an empty path cancels).
void answerNextPaths(const QStringList &paths);

} // namespace Dialogs
