// The PDF archive of new entries and the month overview.
#include "catalogue.h"
#include "dialogs.h"
#include "recordarchive.h"
#include "thaupt.h"
#include "tuebersicht.h"

#include <QDir>
#include <QStatusBar>
#include <QTimer>
#include <memory>

void THaupt::archiveNewEntries(const QStringList &fileNames)
{
    if (!settings.pdfArchive || fileNames.isEmpty())
        return;
    const QSet<QString> names(fileNames.begin(), fileNames.end());
    const std::vector<CatalogueEntry> entries = m_catalogue->entriesOfFiles(names);
    const QString workDir = m_catalogue->workDir();
    const QString folder = settings.pdfArchiveDir.isEmpty()
                               ? QDir(workDir).filePath(QStringLiteral("Archiv"))
                               : QDir::fromNativeSeparators(settings.pdfArchiveDir);
    ArchiveOptions options;
    options.projectFile = QDir(settings.programDir).filePath(QStringLiteral("Protokoll.rav"));
    // One record at a time between the window's other events: the report
    // engine lays records out with the text and chart classes the preview
    // uses on this thread, which must not run on two threads at once.
    auto queue = std::make_shared<std::vector<CatalogueEntry>>(entries.rbegin(), entries.rend());
    auto outcome = std::make_shared<ArchiveOutcome>();
    // Each turn is scheduled holding the step; the step holds itself only
    // weakly, so that it goes when the last turn is done.
    auto next = std::make_shared<std::function<void()>>();
    std::weak_ptr<std::function<void()>> self = next;
    *next = [this, queue, outcome, workDir, folder, options, self] {
        if (!queue->empty()) {
            const ArchiveOutcome one = archiveEntries(workDir, folder, {queue->back()}, options);
            queue->pop_back();
            outcome->written.insert(outcome->written.end(), one.written.begin(), one.written.end());
            outcome->refused.insert(outcome->refused.end(), one.refused.begin(), one.refused.end());
            if (!one.error.isEmpty())
                outcome->error = one.error;
            if (const auto step = self.lock())
                QTimer::singleShot(0, this, [step] { (*step)(); });
            return;
        }
        QStringList refused;
        for (const RefusedRecord &r : outcome->refused)
            refused << r.reason;
        if (!outcome->error.isEmpty())
            refused << outcome->error;
        const QString done = tr("PDF-Archiv: %1 Protokolle abgelegt.").arg(outcome->written.size());
        statusBar()->showMessage(refused.isEmpty()
                                     ? done
                                     : done + QLatin1Char(' ') +
                                           tr("Nicht abgelegt: %1").arg(refused.join(QStringLiteral("; "))));
    };
    QTimer::singleShot(0, this, [next] { (*next)(); });
}

void THaupt::mnuUebersichtClick()
{
    const std::optional<CatalogueEntry> current = m_catalogue->entry(currentEntry());
    auto *dialog =
        new TUebersicht(*m_catalogue, QDir(settings.programDir).filePath(QStringLiteral("Protokoll.rav")),
                        m_printers, settings.printerName, settings.backupPath, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setMonth(current ? DateTimes::datePart(current->start) : QDate::currentDate());
    dialog->open();
    dialog->build();
}
