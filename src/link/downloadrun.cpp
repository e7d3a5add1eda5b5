#include "downloadrun.h"

#include "udplink.h"

DownloadSender linkSender(UdpLink &link)
{
    DownloadSender sender;
    sender.SendBuffer = [&link](const QString &host, quint16 port, const QByteArray &bytes) {
        link.SendBuffer(host, port, bytes);
    };
    sender.Broadcast = [&link](const QByteArray &bytes, quint16 port) { link.Broadcast(bytes, port); };
    return sender;
}

void installDownloadHandler(UdpLink &link, LogDownload &download)
{
    link.setOnUDPRead(QStringLiteral("DownloadUDPRead"), [&download](const Datagram &datagram) {
        download.DownloadUDPRead(datagram.bytes(), datagram.PeerIP, datagram.PeerPort);
    });
}

DownloadRun::DownloadRun(const DownloadSettings &settings, std::uint8_t &fileCounter, DownloadSender sender,
                         QObject *parent)
    : QObject(parent), m_download(settings, fileCounter, std::move(sender))
{
    // The transfer moves at most one block per tick; a coarse timer would
    // lose ticks to its own slack.
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(TickInterval);
    connect(&m_timer, &QTimer::timeout, &m_download, &LogDownload::Timer1Timer);
    connect(&m_download, &LogDownload::failed, this, [this] { m_failed = true; });
    // The download reports its end at every tick once it is over; the first
    // report stops the ticks, so finished() comes once.
    connect(&m_download, &LogDownload::finished, this, [this] {
        if (!m_timer.isActive())
            return;
        m_timer.stop();
        emit finished(!m_failed);
    });
}

DownloadRun::~DownloadRun() = default;

void DownloadRun::start(bool all)
{
    if (m_timer.isActive())
        return;
    m_failed = false;
    m_download.setDownloadAll(all);
    m_download.FormShow();
    m_timer.start();
}
