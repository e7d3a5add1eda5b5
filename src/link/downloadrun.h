#pragma once

#include "download.h"

#include <QObject>
#include <QTimer>

class UdpLink;

// The link socket as the download's sender.
DownloadSender linkSender(UdpLink &link);
// Puts the download's DownloadUDPRead into the link's receive slot.
void installDownloadHandler(UdpLink &link, LogDownload &download);

// One download without a window: the log download with its 20 ms tick, run
// in a local event loop until it has finished. The caller hands the
// controller's datagrams to download().DownloadUDPRead while it runs.
class DownloadRun final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DownloadRun)

public:
    static constexpr int TickInterval = 20; // ms

    DownloadRun(const DownloadSettings &settings, std::uint8_t &fileCounter, DownloadSender sender,
                QObject *parent = nullptr);
    ~DownloadRun() override;

    LogDownload &download() { return m_download; }

    // Tests shorten the tick so that the waiting periods do not take seconds.
    void setTickInterval(int ms) { m_timer.setInterval(ms); }

    // Runs one download of all logs or of the new ones and returns when it
    // has finished: true unless it failed.
    bool exec(bool all);

    bool hasFailed() const { return m_failed; }

private:
    LogDownload m_download;
    QTimer m_timer;
    bool m_failed = false;
};
