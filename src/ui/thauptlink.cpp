// The main window's side of the device link: the link socket, the status
// polling of the controller and the connection dialog.
#include "controller.h"
#include "thaupt.h"
#include "tschnittstelle.h"
#include "udplink.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>

namespace {

constexpr int FirstInterval = 2000; // until the controller first answers
constexpr int AnsweredInterval = 11000;

} // namespace

void THaupt::setupStatusPolling()
{
    m_link = std::make_unique<UdpLink>();
    m_schnittstelle = new TSchnittstelle(settings, *m_link, this);
    // What the automatic download is doing or last did; hidden while it has
    // nothing to say.
    lblDownload = new QLabel(this);
    lblDownload->setObjectName(QStringLiteral("lblDownload"));
    lblDownload->hide();
    statusBar()->addPermanentWidget(lblDownload);
    tmrHaupt.setInterval(pollInterval(FirstInterval));
    connect(&tmrHaupt, &QTimer::timeout, this, &THaupt::tmrHauptTimer);
}

int THaupt::pollInterval(int milliseconds) const
{
    return std::max(1, static_cast<int>(milliseconds * m_pollScale));
}

void THaupt::setPollTimeScale(double scale)
{
    const bool answered = tmrHaupt.interval() == pollInterval(AnsweredInterval);
    m_pollScale = scale;
    tmrHaupt.setInterval(pollInterval(answered ? AnsweredInterval : FirstInterval));
}

void THaupt::installStatusHandler()
{
    m_link->setOnUDPRead(QStringLiteral("StatusUDPRead"),
                         [this](const Datagram &datagram) { StatusUDPRead(datagram); });
}

void THaupt::tmrHauptTimer()
{
    // The controller is busy with the automatic download: no status requests
    // meanwhile, as during a download from the window.
    if (m_autoActive)
        return;
    const QString request = QString::fromLatin1(ControllerLink::StatusRequest);
    if (settings.useBroadcast)
        m_link->Broadcast(request, ControllerLink::TextPort);
    else if (!ControllerLink::isUnsetAddress(settings.deviceIp))
        m_link->Send(settings.deviceIp, ControllerLink::TextPort, request);
    if (MissedPolls < 5)
        ++MissedPolls;
    setDownloadCommandsEnabled(MissedPolls < 3);
    // The controller answers: whatever it holds that is new comes now.
    if (MissedPolls < 3)
        startAutoDownload();
}

void THaupt::StatusUDPRead(const Datagram &datagram)
{
    if (!ControllerLink::accepts(datagram, settings.useBroadcast, settings.deviceIp,
                                 ControllerLink::TextPort))
        return;
    if (!ControllerLink::isStatusReply(datagram))
        return;
    // The first answer slows the polling down for the rest of the run.
    if (tmrHaupt.interval() != pollInterval(AnsweredInterval)) {
        tmrHaupt.stop();
        tmrHaupt.setInterval(pollInterval(AnsweredInterval));
        tmrHaupt.start();
    }
    MissedPolls = 0;
}

void THaupt::chooseController()
{
    // No status polls while the operator chooses a controller.
    tmrHaupt.stop();
    m_schnittstelle->exec();
    tmrHaupt.start();
}
