#pragma once

#include "journal.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QTableWidget;

// The history window: every act of the working directory's journal, newest
// first, filtered by an entry's log file name, and whether the chain holds.
class TVerlauf final : public QDialog
{
    Q_OBJECT

public:
    TVerlauf(const QString &journalPath, const std::optional<JournalHead> &head, QWidget *parent = nullptr);

    // Shows only the acts about this log file; empty: all acts.
    void setEntryFilter(const QString &fileName);
    int shownCount() const;

    // The act's name as the window shows it.
    static QString actText(const QString &act);

private:
    void fill();

    std::vector<JournalLine> m_lines;
    QLineEdit *edtEntry = nullptr;
    QTableWidget *grdVerlauf = nullptr;
    QLabel *lblChain = nullptr;
};
