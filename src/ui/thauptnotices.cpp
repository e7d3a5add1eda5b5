// Failed runs: announced when their logs come in, kept until acknowledged.
#include "catalogue.h"
#include "datetime.h"
#include "records.h"
#include "reportfill.h"
#include "thaupt.h"

#include <QFrame>
#include <QLabel>
#include <QStatusBar>
#include <QSystemTrayIcon>

namespace {

// The file names of the failed runs not yet acknowledged, kept with the catalogue.
const QString PendingKey = QStringLiteral("notices.failed");

bool isFailed(EntryResult result)
{
    return result == EntryResult::Error || result == EntryResult::TestError ||
           result == EntryResult::ServiceError;
}

constexpr int ShownAtMost = 5;

} // namespace

// Takes the newly taken-in files, keeps those whose run failed and that are not already pending,
// and saves the whole pending list as newline-joined catalogue meta text. A failed save is only
// shown in the status bar; the banner and tray message still appear.
void THaupt::announceFailedRuns(const QStringList &fileNames)
{
    const QSet<QString> names(fileNames.begin(), fileNames.end());
    QStringList failed;
    for (const CatalogueEntry &e : m_catalogue->entriesOfFiles(names)) {
        // A file already pending, or already picked in this pass, is not announced twice.
        if (isFailed(e.result) && !m_failedRuns.contains(e.fileName) && !failed.contains(e.fileName))
            failed << e.fileName;
    }
    if (failed.isEmpty())
        return;
    m_failedRuns += failed;
    QString error;
    // Copied by value so that the stored text is the pending list as it stands at this moment.
    const QStringList pending = m_failedRuns;
    // No journal acts go with this change, only the meta text under the catalogue change.
    if (!recordActs({}, true, &error, [this, pending](QString *why) {
            return m_catalogue->table().setMetaText(PendingKey, pending.join(QLatin1Char('\n')), why);
        }))
        statusBar()->showMessage(error);
    showFailedRuns();
    // The tray icon is created on first use and then reused; without a system tray only the banner
    // shows.
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        if (!m_tray) {
            m_tray = new QSystemTrayIcon(windowIcon(), this);
            m_tray->setObjectName(QStringLiteral("trayIcon"));
        }
        m_tray->show();
        // Uses the banner text, so showFailedRuns must run first.
        m_tray->showMessage(tr("Fehlgeschlagener Lauf"), lblFailedRuns->text(), QSystemTrayIcon::Critical);
    }
}

// Records one acknowledge act per entry the catalogue finds, and clears the stored list. Memory is
// cleared only if that succeeds, so a failure leaves the banner up.
void THaupt::acknowledgeFailedRuns()
{
    if (m_failedRuns.isEmpty())
        return;
    // Each acknowledgement on record, with the log it was about.
    const QStringList acknowledged = m_failedRuns;
    std::vector<JournalAct> acts;
    const QSet<QString> names(acknowledged.begin(), acknowledged.end());
    for (const CatalogueEntry &e : m_catalogue->entriesOfFiles(names))
        acts.push_back(recordAct(QStringLiteral("acknowledge"), e.fileName, e.sha256));
    QString error;
    if (!recordActs(acts, true, &error, [this](QString *why) {
            return m_catalogue->table().setMetaText(PendingKey, QString(), why);
        })) {
        statusBar()->showMessage(error);
        return;
    }
    m_failedRuns.clear();
    showFailedRuns();
    if (m_tray)
        m_tray->hide();
}

void THaupt::showFailedRuns()
{
    // Also reached from retranslateUi, so the banner may not exist yet.
    if (!frmFailedRuns)
        return;
    // An empty list in memory is reloaded from the stored text, for example on the first call
    // after start.
    if (m_failedRuns.isEmpty() && m_catalogue) {
        const QString kept = m_catalogue->table().metaText(PendingKey);
        if (!kept.isEmpty())
            m_failedRuns = kept.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    if (m_failedRuns.isEmpty()) {
        frmFailedRuns->hide();
        return;
    }
    const QSet<QString> names(m_failedRuns.begin(), m_failedRuns.end());
    std::vector<CatalogueEntry> entries = m_catalogue->entriesOfFiles(names);
    // The newest runs come first, so these are the ones listed.
    std::sort(entries.begin(), entries.end(),
              [](const CatalogueEntry &a, const CatalogueEntry &b) { return a.start > b.start; });
    QStringList lines;
    lines << tr("Fehlgeschlagene Läufe: Die Instrumente dieser Chargen dürfen nicht verwendet werden.");
    for (size_t i = 0; i < entries.size() && i < size_t(ShownAtMost); ++i) {
        const CatalogueEntry &e = entries[i];
        lines << tr("%1, Gerät %2, Zyklus %3: %4")
                     .arg(Formats::formatDateTime(e.start), deviceNumberText(e.deviceNumber, e.machineType))
                     .arg(e.cycle)
                     .arg(e.resultCode);
    }
    // With 8 failed runs, 5 lines are shown, followed by "und 3 weitere".
    if (entries.size() > size_t(ShownAtMost))
        lines << tr("und %1 weitere").arg(entries.size() - size_t(ShownAtMost));
    lblFailedRuns->setText(lines.join(QLatin1Char('\n')));
    frmFailedRuns->show();
}
