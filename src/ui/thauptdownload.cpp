// The main window's downloads: the commands show the download window
// window-modal; the automatic download runs without a window whenever the
// status polling finds the controller. Either way the new files then become
// catalogue rows, each on record as an intake from the controller's address.

#include "catalogue.h"
#include "cataloguemodel.h"
#include "controller.h"
#include "dialogs.h"
#include "refresh.h"
#include "text1252.h"
#include "thaupt.h"
#include "timportlan.h"
#include "udplink.h"

#include <QApplication>
#include <QDateEdit>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>
#include <QTime>

namespace {

QStringList fileNames(const QStringList &paths)
{
    QStringList names;
    for (const QString &path : paths)
        names << QFileInfo(path).fileName();
    return names;
}

} // namespace

TImportLAN &THaupt::importLAN()
{
    if (!m_importLAN)
        m_importLAN = new TImportLAN(FileCounter, this);
    return *m_importLAN;
}

DownloadSettings THaupt::downloadSettings() const
{
    DownloadSettings download;
    download.workDir = settings.workDir;
    download.deviceIp = settings.deviceIp;
    download.devicePort = settings.devicePort;
    download.devicePassword = Text1252::encode(settings.devicePassword);
    download.useBroadcast = settings.useBroadcast;
    return download;
}

void THaupt::setDownloadTickInterval(int ms)
{
    m_downloadTick = std::max(1, ms);
    if (m_autoRun)
        m_autoRun->setTickInterval(m_downloadTick);
}

void THaupt::StartDownload(bool all)
{
    if (m_downloading)
        return;
    if (m_autoActive) {
        // Never two downloads at once: this one follows the automatic one.
        m_queuedDownload = all;
        return;
    }
    // The whole catalogue shows what arrives, from the toolbar and the menu alike.
    MonthFilterOff();
    const DownloadSettings download = downloadSettings();
    importLAN().prepare(&link(), download, all);
    importLAN().Timer1.setInterval(m_downloadTick);

    tmrHaupt.stop();
    m_downloading = true;
    updateActions();
    // The download window is window-modal and runs on its own timer; the
    // rest happens when it closes.
    connect(
        &importLAN(), &QDialog::finished, this,
        [this, address = download.deviceIp] {
            if (LogDownload *done = importLAN().download())
                m_catalogue->noteIntake(fileNames(done->writtenFiles()),
                                        IntakeSource::Download + QLatin1Char(' ') + address);
            refreshCatalogue([this] {
                // Every complete log that arrived is on disk or named here: a
                // file that could not be written is not lost without a word.
                if (LogDownload *done = importLAN().download(); done && !done->unwrittenFiles().isEmpty()) {
                    Dialogs::inform(this, QString(),
                                    tr("Diese Logs konnten nicht gespeichert werden:\n%1")
                                        .arg(done->unwrittenFiles().join(QLatin1Char('\n'))));
                }
                installStatusHandler();
                tmrHaupt.start();
                m_downloading = false;
                setDownloadCommandsEnabled(true);
            });
        },
        Qt::SingleShotConnection);
    importLAN().open(); // puts DownloadUDPRead into the link's receive slot while shown
}

void THaupt::tbDownloadClick()
{
    StartDownload(false);
}

void THaupt::tbDownloadAllClick()
{
    StartDownload(true);
}

// Called by the status tick that finds the controller answering.
void THaupt::startAutoDownload()
{
    // Not beside long work, which may be replacing or emptying the log
    // folder, and not under an open dialog, whose command may be looking at
    // the rows the refresh afterwards would change; the next tick tries again.
    if (!settings.autoDownload || m_downloading || m_autoActive || isBusy() ||
        QApplication::activeModalWidget())
        return;
    if (!m_autoLink)
        m_autoLink = std::make_unique<UdpLink>();
    if (!m_autoLink->isOpen()) {
        lblDownload->setText(
            tr("Automatischer Download nicht möglich: Der Netzwerkanschluss lässt sich nicht öffnen."));
        lblDownload->show();
        return;
    }
    const DownloadSettings download = downloadSettings();
    m_autoRun = std::make_unique<DownloadRun>(download, FileCounter, linkSender(*m_autoLink));
    m_autoRun->setTickInterval(m_downloadTick);
    connect(&m_autoRun->download(), &LogDownload::progressChanged, this, &THaupt::showAutoDownloadProgress);
    connect(m_autoRun.get(), &DownloadRun::finished, this,
            [this, address = download.deviceIp](bool ok) { autoDownloadEnded(ok, address); });
    installDownloadHandler(*m_autoLink, m_autoRun->download());
    m_autoActive = true;
    updateActions();
    m_autoRun->start(false);
}

void THaupt::showAutoDownloadProgress(const QString &progress)
{
    const LogDownload &download = m_autoRun->download();
    // Until the first block comes the download only asks whether there is
    // anything new, which is nothing to show at every tick.
    if (download.state() != LogDownload::StateReading)
        return;
    if (!m_autoFetching) {
        m_autoFetching = true;
        updateActions();
    }
    lblDownload->setText(
        tr("Neue Logs werden geladen (%1 fertig): %2").arg(download.writtenFiles().size()).arg(progress));
    lblDownload->setToolTip(download.lastText());
    lblDownload->show();
}

void THaupt::autoDownloadEnded(bool ok, const QString &address)
{
    // Late or repeated replies of this download go nowhere.
    m_autoLink->clearOnUDPRead();
    const LogDownload &download = m_autoRun->download();
    const QStringList names = fileNames(download.writtenFiles());
    const QStringList unwritten = download.unwrittenFiles();
    const auto done = [this, ok, arrived = names.size(), unwritten] {
        const QString time = QTime::currentTime().toString(QStringLiteral("HH:mm"));
        QStringList parts;
        if (!ok)
            parts << tr("Automatischer Download um %1 fehlgeschlagen; neuer Versuch folgt.").arg(time);
        if (arrived > 0)
            parts << tr("Neue Logs geladen: %1 (%2)").arg(arrived).arg(time);
        if (!unwritten.isEmpty())
            parts << tr("Diese Logs konnten nicht gespeichert werden: %1")
                         .arg(unwritten.join(QStringLiteral(", ")));
        // A look that found nothing new leaves the last news standing, but
        // not a failed transfer: that one has been made good. Logs that could
        // not be written stay named until there is news.
        if (!parts.isEmpty() || m_autoFailureShown) {
            lblDownload->setText(parts.join(QLatin1Char(' ')));
            lblDownload->setToolTip(unwritten.join(QLatin1Char('\n')));
            lblDownload->setVisible(!parts.isEmpty());
        }
        m_autoFailureShown = !ok && unwritten.isEmpty();
        m_autoActive = false;
        m_autoFetching = false;
        updateActions();
        emit autoDownloadFinished(ok);
        if (const std::optional<bool> queued = std::exchange(m_queuedDownload, std::nullopt))
            StartDownload(*queued);
    };
    if (names.isEmpty() && unwritten.isEmpty()) {
        done();
        return;
    }
    // Logs written before a failure are catalogued all the same.
    m_catalogue->noteIntake(names, IntakeSource::Download + QLatin1Char(' ') + address);
    refreshCatalogue(done);
}
