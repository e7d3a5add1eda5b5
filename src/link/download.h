#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

// Where the download talks to and where it writes: the link settings of the
// main window and the working directory.
struct DownloadSettings
{
    QString workDir;       // the logs go to its folder "Logs"
    QString deviceIp;      // dotted address of the controller
    qint32 devicePort = 0; // block-channel port; sent as its low 16 bits
    QByteArray devicePassword;
    bool useBroadcast = false; // direct connection: broadcast, take replies from anyone
};

// How the download's requests leave: the link socket's SendBuffer and
// Broadcast. Sending never reports a failure; an unanswered request is
// repeated on the download's own schedule.
struct DownloadSender
{
    std::function<void(const QString &host, quint16 port, const QByteArray &bytes)> SendBuffer;
    std::function<void(const QByteArray &bytes, quint16 port)> Broadcast;
};

// What the download takes from a log's records to name its file.
struct DownloadLogInfo
{
    std::int32_t deviceNumber = 0;
    std::uint8_t machineType = 0;
    std::int32_t cycleNumber = 0;
    bool filter = false;     // "f"
    bool cartridge = false;  // "ve"
    bool serviceKit = false; // "s"
    bool complete = false;
};

// The block transfer of logs from the controller: a stop-and-wait exchange
// over the block channel, driven by a 20 ms tick (Timer1Timer) and by the
// replies handed to DownloadUDPRead. It owns no timer and no socket, so that
// the download window, the command-line tool and the tests drive it alike.
//
// Logs are written into workDir/Logs as they complete; a download that fails
// or is closed keeps the logs written before.
class LogDownload final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LogDownload)

public:
    enum
    {
        StateLogin = 0,
        StateStartAll = 1,
        StateStartNew = 2,
        StateReading = 3,
        StateFailed = 4,
        StateFinished = 5,
    };

    // `FileCounter` numbers the downloaded files for the whole program run;
    // the caller keeps it from one download to the next.
    LogDownload(const DownloadSettings &settings, std::uint8_t &FileCounter, DownloadSender sender,
                QObject *parent = nullptr);
    ~LogDownload() override;

    void setDownloadAll(bool all) { DownloadAll = all; }

    // The window's events: FormShow starts a download (the caller then puts
    // DownloadUDPRead into the receive slot and starts the timer),
    // Timer1Timer is the 20 ms tick, FormClose ends the download.
    void FormShow();
    void Timer1Timer();
    void FormClose();

    // The receive handler: takes datagrams from the controller's address and
    // block port (from anyone with direct connection) and drops the others.
    void DownloadUDPRead(const QByteArray &datagram, const QString &PeerIP, quint16 PeerPort);

    void SendRequest();

    // Names, completes and writes one log. False when nothing was written:
    // the log was not complete, or its file could not be written
    // (logNotSaved says which).
    bool SaveLog(const QByteArray &LogData);

    // The name-giving values of a log's complete records.
    static DownloadLogInfo scanLog(const QByteArray &records);
    // "%03d_" counter, "%09d" device, "_%03d" machine type, "_%05d" cycle,
    // "f", "ve", "s" as marked, ".blg".
    static QString logFileName(std::uint8_t counter, const DownloadLogInfo &info);
    // The sum that the log file reader checks for `name` and `records`.
    static std::uint32_t checksum(const QString &name, const QByteArray &records);

    int state() const { return State; }
    std::uint32_t logNo() const { return LogNo; }
    std::uint16_t blockNo() const { return BlockNo; }
    std::uint8_t waitTicks() const { return WaitTicks; }
    // Waiting periods without an answer and unexpected replies since the last
    // accepted reply; more than ten in a row end the download.
    std::uint8_t timeouts() const { return Timeouts; }
    // The same, counted over the whole download.
    std::uint32_t totalTimeouts() const { return m_timeoutsTotal; }
    const QByteArray &logData() const { return LogData; }
    bool downloadAll() const { return DownloadAll; }

    QString progressText() const { return m_progress; }
    QString lastText() const { return m_last; }
    void setLastText(const QString &text) { m_last = text; }

    // Paths of the files written by this download, in order.
    const QStringList &writtenFiles() const { return m_written; }
    // Names of complete logs whose files could not be written, with the reason.
    const QStringList &unwrittenFiles() const { return m_unwritten; }

signals:
    void progressChanged(const QString &text); // lblFortschritt
    void lastChanged(const QString &text);     // lblLast
    // The transfer has failed: "Es ist ein Fehler aufgetreten!" is to be
    // shown now, once; the download waits in its state until the handler
    // returns, then finishes.
    void failed();
    // State 5 reached at a tick: the window closes.
    void finished();
    void logSaved(const QString &path);
    void logNotSaved(const QString &name, const QString &error);

private:
    QByteArray header(std::uint8_t command) const;
    void send(const QByteArray &request);
    void setProgress(const QString &text);
    void countTimeout();

    DownloadSettings m_settings;
    std::uint8_t &FileCounter;
    DownloadSender m_sender;

    int State = StateFinished;
    std::uint32_t LogNo = 0; // 24-bit log number
    std::uint16_t BlockNo = 0;
    std::uint8_t WaitTicks = 0;
    std::uint8_t Timeouts = 0;
    std::uint32_t m_timeoutsTotal = 0;
    QByteArray LogData;
    bool DownloadAll = false;

    bool m_failureShown = false;
    QString m_progress;
    QString m_last;
    QStringList m_written;
    QStringList m_unwritten;
};
