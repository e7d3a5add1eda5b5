// The main window's download commands: the download window is shown
// window-modal, then the new files become catalogue rows.

#include "catalogue.h"
#include "cataloguemodel.h"
#include "dialogs.h"
#include "refresh.h"
#include "text1252.h"
#include "thaupt.h"
#include "timportlan.h"
#include "udplink.h"

#include <QDateEdit>
#include <QFileInfo>

TImportLAN &THaupt::importLAN()
{
    if (!m_importLAN)
        m_importLAN = new TImportLAN(FileCounter, this);
    return *m_importLAN;
}

void THaupt::StartDownload(bool all)
{
    if (m_downloading)
        return;
    // The whole catalogue shows what arrives, from the toolbar and the menu alike.
    MonthFilterOff();
    DownloadSettings download;
    download.workDir = settings.workDir;
    download.deviceIp = settings.deviceIp;
    download.devicePort = settings.devicePort;
    download.devicePassword = Text1252::encode(settings.devicePassword);
    download.useBroadcast = settings.useBroadcast;
    importLAN().prepare(&link(), download, all);

    tmrHaupt.stop();
    m_downloading = true;
    updateActions();
    // The download window is window-modal and runs on its own timer; the
    // rest happens when it closes.
    connect(
        &importLAN(), &QDialog::finished, this,
        [this, address = download.deviceIp] {
            if (LogDownload *done = importLAN().download()) {
                QStringList names;
                for (const QString &path : done->writtenFiles())
                    names << QFileInfo(path).fileName();
                m_catalogue->noteIntake(names, IntakeSource::Download + QLatin1Char(' ') + address);
            }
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
