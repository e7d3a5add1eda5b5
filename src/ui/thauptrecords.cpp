// The main window's part of the record: the journal of its acts, the check
// of a shown record against its log's fingerprint, and the history window.
#include "catalogue.h"
#include "datetime.h"
#include "dialogs.h"
#include "journal.h"
#include "platform.h"
#include "records.h"
#include "texts.h"
#include "thaupt.h"
#include "tverlauf.h"

#include <QDir>
#include <QLabel>
#include <QStatusBar>
#include <QThread>
#include <memory>

bool THaupt::recordActs(std::vector<JournalAct> acts, bool rowsChanged, QString *error,
                        const std::function<bool(QString *)> &change)
{
    CatalogueChange record(*m_catalogue);
    record.onWaiting = [this](const QString &text) { statusBar()->showMessage(text); };
    if (!record.begin(error))
        return false;
    if (change && !change(error))
        return false;
    return record.commit(std::move(acts), rowsChanged, error);
}

void THaupt::showRecordCheck()
{
    if (m_shownCheck != FingerprintCheck::Changed) {
        lblRecordWarning->hide();
        return;
    }
    const std::optional<CatalogueEntry> entry = m_catalogue->entry(m_shownEntry);
    const QString intake = entry ? Formats::formatDate(entry->intakeTime) : QString();
    lblRecordWarning->setText(
        tr("Achtung: Die Logdatei \"%1\" wurde nach ihrer Aufnahme am %2 verändert. Dieses Protokoll "
           "entspricht nicht dem aufgenommenen Log.")
            .arg(m_shownFile, intake));
    lblRecordWarning->show();
    // On record once per log and bytes in a run: looking again adds nothing new.
    const QByteArray key = m_shownFile.toUtf8() + '\0' + m_shownSha;
    if (entry && !m_mismatchesOnRecord.contains(key)) {
        QString error;
        if (recordActs({mismatchAct(m_shownFile, entry->sha256, m_shownSha)}, false, &error))
            m_mismatchesOnRecord.insert(key);
        else
            statusBar()->showMessage(error);
    }
}

void THaupt::checkJournalAtStart()
{
    // A long journal takes a while to check: on a worker, said when done.
    const QString path = m_catalogue->journalPath();
    const std::optional<JournalHead> head = m_catalogue->journalHead();
    // Not busy work: the window's commands stay as they are meanwhile.
    auto result = std::make_shared<JournalCheck>();
    QThread *worker = QThread::create([path, head, result] {
        Platform::lowerCurrentThreadPriority();
        *result = Journal(path).verifyFile(head);
    });
    m_workers << worker;
    connect(worker, &QThread::finished, this, [this, worker, path, result] {
        m_workers.removeOne(worker);
        worker->deleteLater();
        const JournalCheck &check = *result;
        if (check.ok)
            return;
        // Said, and the program goes on: the catalogue and the
        // logs are usable, and the history up to the break can
        // still be read.
        Dialogs::inform(this, tx(TextId::SACHTUNG1),
                        tr("Der Verlauf \"%1\" ist nicht mehr vollständig oder wurde "
                           "verändert:\n%2\n\nDas Programm arbeitet weiter; neue "
                           "Vorgänge werden weiter aufgezeichnet.")
                            .arg(QDir::toNativeSeparators(path), check.reason));
    });
    worker->start();
}

void THaupt::mnuVerlaufClick()
{
    const std::optional<CatalogueEntry> current = m_catalogue->entry(currentEntry());
    auto *dialog = new TVerlauf(m_catalogue->journalPath(), m_catalogue->journalHead(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (current)
        dialog->setEntryFilter(current->fileName);
    dialog->open();
}
