/*
 * Shows a journal file as a read-only table, newest act first, with a filter on the log file name
 * and a label saying whether the journal's chain check passed. The constructor reads all lines
 * once into m_lines and runs verifyFile against the optional head. After that, fill rebuilds the
 * table from m_lines on every filter change, so the file is not read again. Fields that not every
 * line shares appear as key=value pairs in the details column.
 */
#include "tverlauf.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonValue>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Column order of the table. ColumnCount sizes both the header labels and the per-row cell array,
// so a new column needs an entry before it, a header label and a cell in fill.
enum Column
{
    ColSeq,
    ColTime,
    ColAct,
    ColUser,
    ColFile,
    ColDetails,
    ColumnCount
};

// The fields every line has; the rest are the act's own.
bool isCommon(const QString &key)
{
    // Keys kept out of the details. host appears only joined to the user, and prev is not shown at
    // all.
    static const QStringList common = {QStringLiteral("seq"),  QStringLiteral("time"), QStringLiteral("act"),
                                       QStringLiteral("user"), QStringLiteral("host"), QStringLiteral("prev"),
                                       QStringLiteral("file")};
    return common.contains(key);
}

QString valueText(const QJsonValue &value)
{
    // Strings are shown as they are, booleans as ja/nein, and numbers with up to 15 significant
    // digits, so 8002 shows as 8002 and 0.1 as 0.1. Arrays, objects and null give an empty text.
    if (value.isString())
        return value.toString();
    if (value.isBool())
        return value.toBool() ? QStringLiteral("ja") : QStringLiteral("nein");
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 15);
    return QString();
}

} // namespace

TVerlauf::TVerlauf(const QString &journalPath, const std::optional<JournalHead> &head, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TVerlauf"));
    setWindowTitle(tr("Verlauf"));
    resize(900, 520);

    auto *layout = new QVBoxLayout(this);
    auto *filterRow = new QHBoxLayout;
    auto *entryLabel = new QLabel(tr("Eintrag (Logdatei):"), this);
    edtEntry = new QLineEdit(this);
    edtEntry->setObjectName(QStringLiteral("edtEntry"));
    edtEntry->setClearButtonEnabled(true);
    edtEntry->setPlaceholderText(tr("alle Einträge"));
    entryLabel->setBuddy(edtEntry);
    filterRow->addWidget(entryLabel);
    filterRow->addWidget(edtEntry, 1);
    layout->addLayout(filterRow);

    // Starts with no rows; fill adds them.
    grdVerlauf = new QTableWidget(0, ColumnCount, this);
    grdVerlauf->setObjectName(QStringLiteral("grdVerlauf"));
    grdVerlauf->setHorizontalHeaderLabels(
        {tr("Nr."), tr("Zeit"), tr("Vorgang"), tr("Benutzer"), tr("Logdatei"), tr("Einzelheiten")});
    grdVerlauf->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdVerlauf->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdVerlauf->verticalHeader()->hide();
    grdVerlauf->verticalHeader()->setDefaultSectionSize(20);
    grdVerlauf->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grdVerlauf, 1);

    lblChain = new QLabel(this);
    lblChain->setObjectName(QStringLiteral("lblChain"));
    lblChain->setWordWrap(true);
    layout->addWidget(lblChain);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    const Journal journal(journalPath);
    QString error;
    // When reading fails, the chain is not checked and the label shows the read error instead.
    if (!journal.readLines(&m_lines, &error)) {
        lblChain->setText(error);
    } else {
        const JournalCheck check = journal.verifyFile(head);
        if (check.ok) {
            lblChain->setText(
                tr("Der Verlauf ist vollständig und unverändert. Vorgänge: %1").arg(m_lines.size()));
        } else {
            // Only a failed check gets the red bold style. The label is written only here, so the
            // style is never reset.
            lblChain->setStyleSheet(QStringLiteral("QLabel { color: #b00000; font-weight: bold; }"));
            lblChain->setText(tr("Der Verlauf ist unterbrochen: %1").arg(check.reason));
        }
    }
    // After the first fill, which shows all acts, setEntryFilter and typing reach fill through
    // this signal.
    connect(edtEntry, &QLineEdit::textChanged, this, &TVerlauf::fill);
    fill();
}

QString TVerlauf::actText(const QString &act)
{
    // QT_TR_NOOP only marks the texts for translation. tr translates them at lookup, so the column
    // follows the current language whenever fill runs. An unknown act is shown by its raw key.
    static const std::pair<const char *, const char *> names[] = {
        {"intake", QT_TR_NOOP("Aufnahme")},
        {"print", QT_TR_NOOP("Druck")},
        {"pdf", QT_TR_NOOP("PDF")},
        {"delete", QT_TR_NOOP("Löschen")},
        {"delete-all", QT_TR_NOOP("Alle gelöscht")},
        {"export", QT_TR_NOOP("Export")},
        {"import", QT_TR_NOOP("Import")},
        {"mismatch", QT_TR_NOOP("Abweichung")},
    };
    for (const auto &[key, text] : names)
        if (act == QLatin1String(key))
            return tr(text);
    return act;
}

void TVerlauf::setEntryFilter(const QString &fileName)
{
    edtEntry->setText(fileName);
}

int TVerlauf::shownCount() const
{
    return grdVerlauf->rowCount();
}

void TVerlauf::fill()
{
    // The filter matches any part of the file field regardless of case; for example, abc matches
    // Log_ABC_1.dat. An empty or blank-only filter shows every act.
    const QString filter = edtEntry->text().trimmed();
    // Clears all rows before rebuilding; the table deletes the old items.
    grdVerlauf->setRowCount(0);
    // Newest first.
    for (auto it = m_lines.rbegin(); it != m_lines.rend(); ++it) {
        const JournalLine &line = *it;
        const QString file = line.object.value(QStringLiteral("file")).toString();
        if (!filter.isEmpty() && !file.contains(filter, Qt::CaseInsensitive))
            continue;
        QStringList details;
        // QJsonObject iterates its keys in sorted order, so the details come out alphabetically.
        for (auto field = line.object.begin(); field != line.object.end(); ++field) {
            if (!isCommon(field.key()))
                details << field.key() + QLatin1Char('=') + valueText(field.value());
        }
        // A time that does not parse as ISO with milliseconds is shown as the raw text of the
        // line.
        const QDateTime time = QDateTime::fromString(line.time, Qt::ISODateWithMs);
        const int row = grdVerlauf->rowCount();
        grdVerlauf->insertRow(row);
        // The order must match the Column enum.
        const QString cells[ColumnCount] = {
            QString::number(line.seq),
            time.isValid() ? time.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) : line.time,
            actText(line.act),
            line.user + QLatin1Char('@') + line.host,
            file,
            details.join(QStringLiteral("  ")),
        };
        for (int c = 0; c < ColumnCount; ++c)
            grdVerlauf->setItem(row, c, new QTableWidgetItem(cells[c]));
        // Fingerprints are long: the whole of the details one per line on hovering.
        grdVerlauf->item(row, ColDetails)->setToolTip(details.join(QLatin1Char('\n')));
    }
    // Column widths follow the new contents, while the last column still stretches to the window
    // edge.
    grdVerlauf->resizeColumnsToContents();
}
