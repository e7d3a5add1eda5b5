#pragma once

#include "download.h"

#include <QDialog>
#include <QTimer>
#include <memory>

class QLabel;
class UdpLink;

// The download window "Logs importieren...": a small fixed window that runs
// one log download while it is shown and shows its progress. The main
// window creates it once and shows it modally for every download, so that
// lblLast keeps the last process of the previous download.
class TImportLAN final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TImportLAN)

public:
    // `fileCounter` numbers the downloaded files for the whole program run.
    TImportLAN(std::uint8_t &fileCounter, QWidget *parent = nullptr);
    ~TImportLAN() override;

    // What the next showing downloads, and through which link socket.
    void prepare(UdpLink *link, const DownloadSettings &settings, bool all);
    bool DownloadAll = false;

    QLabel *lblFortschritt = nullptr;
    QLabel *lblLast = nullptr;
    QTimer Timer1;

    // The download of the current or last showing; null before the first.
    LogDownload *download() { return m_download.get(); }

    void Timer1Timer();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void done(int result) override;

private:
    void FormShow();
    void FormClose();

    std::uint8_t &m_fileCounter;
    UdpLink *m_link = nullptr;
    DownloadSettings m_settings;
    std::unique_ptr<LogDownload> m_download;
};
