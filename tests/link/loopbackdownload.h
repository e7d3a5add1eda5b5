#pragma once

#include "controllersim.h"
#include "downloadrun.h"

#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QUdpSocket>

// A download from a simulated controller over loopback: the program's side
// is a UDP socket on 127.0.0.1 that hands every datagram to the download.
class LoopbackDownload
{
public:
    LoopbackDownload(const QString &workDir, const Kt390Sim::ControllerSim &controller,
                     const Kt390Sim::ControllerOptions &options, std::uint8_t &fileCounter)
    {
        m_socket.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0);
        DownloadSettings settings;
        settings.workDir = workDir;
        settings.deviceIp = options.address.toString();
        settings.devicePort = controller.blockPort();
        settings.devicePassword = options.password;
        DownloadSender sender;
        sender.SendBuffer = [this](const QString &host, quint16 port, const QByteArray &bytes) {
            m_socket.writeDatagram(bytes, QHostAddress(host), port);
        };
        run = std::make_unique<DownloadRun>(settings, fileCounter, sender);
        QObject::connect(&m_socket, &QUdpSocket::readyRead, [this] {
            while (m_socket.hasPendingDatagrams()) {
                const QNetworkDatagram d = m_socket.receiveDatagram();
                run->download().DownloadUDPRead(d.data(), d.senderAddress().toString(),
                                                quint16(d.senderPort()));
            }
        });
    }

    enum class Outcome
    {
        Done,
        Failed,
        Unfinished,
    };

    // Starts the download and waits for its end; a download still running
    // after `timeout` ms is Unfinished, whatever it would have become.
    Outcome finish(bool all, int timeout = 300000)
    {
        QSignalSpy finished(run.get(), &DownloadRun::finished);
        run->start(all);
        if (!finished.wait(timeout))
            return Outcome::Unfinished;
        return finished.at(0).at(0).toBool() ? Outcome::Done : Outcome::Failed;
    }
    LogDownload &download() { return run->download(); }

    std::unique_ptr<DownloadRun> run;

private:
    QUdpSocket m_socket;
};
