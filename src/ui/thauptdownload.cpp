// The main window's download commands: the download window is shown
// modally, then the new files become catalogue rows.

#include "catalogue.h"
#include "cataloguemodel.h"
#include "dialogs.h"
#include "refresh.h"
#include "text1252.h"
#include "thaupt.h"
#include "timportlan.h"
#include "udplink.h"

#include <QDateEdit>

TImportLAN &THaupt::importLAN()
{
    if (!m_importLAN)
        m_importLAN = new TImportLAN(FileCounter, this);
    return *m_importLAN;
}

void THaupt::StartDownload(bool all)
{
    DownloadSettings download;
    download.workDir = settings.workDir;
    download.deviceIp = settings.deviceIp;
    download.devicePort = settings.devicePort;
    download.devicePassword = Text1252::encode(settings.devicePassword);
    download.useBroadcast = settings.useBroadcast;
    importLAN().prepare(&link(), download, all);

    tmrHaupt.stop();
    setDownloadCommandsEnabled(false);
    importLAN().exec(); // puts DownloadUDPRead into the link's receive slot while shown

    CatalogueRefresh(*m_catalogue).RefreshCatalogue();
    // Every complete log that arrived is on disk or named here: a file that
    // could not be written is not lost without a word.
    if (LogDownload *done = importLAN().download(); done && !done->unwrittenFiles().isEmpty()) {
        Dialogs::inform(this, QString(),
                        tr("Diese Logs konnten nicht gespeichert werden:\n%1")
                            .arg(done->unwrittenFiles().join(QLatin1Char('\n'))));
    }
    installStatusHandler();
    tmrHaupt.start();
    setDownloadCommandsEnabled(true);
}

void THaupt::tbDownloadClick()
{
    MonthFilterOff();
    StartDownload(false);
}

void THaupt::tbDownloadAllClick()
{
    MonthFilterOff();
    StartDownload(true);
}

void THaupt::mnuDownloadNewClick()
{
    StartDownload(false);
}

void THaupt::mnuDownloadAllClick()
{
    StartDownload(true);
}
