#pragma once

#include "download.h"

#include <QObject>
#include <QTimer>

class UdpLink;

// The link socket as the download's sender.
DownloadSender linkSender(UdpLink &link);
// Puts the download's DownloadUDPRead into the link's receive slot.
void installDownloadHandler(UdpLink &link, LogDownload &download);

// One download without a window: the log download driven by its 20 ms tick.
// start() begins it and returns at once; finished() follows from the
// caller's event loop. The caller hands the controller's datagrams to
// download().DownloadUDPRead while it runs.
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

    // Starts one download of all logs or of the new ones. Does nothing while
    // a download runs.
    void start(bool all);
    bool isRunning() const { return m_timer.isActive(); }

    bool hasFailed() const { return m_failed; }

signals:
    // The download has ended; `ok` is false when it failed.
    void finished(bool ok);

private:
    LogDownload m_download;
    QTimer m_timer;
    bool m_failed = false;
};
