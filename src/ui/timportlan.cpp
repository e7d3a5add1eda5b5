/*
 * Runs one log download per showing of this fixed-size window and shows its progress in two
 * labels. A non-spontaneous show centres the window on its parent and calls FormShow, which builds
 * a fresh LogDownload from the link's sender, the settings stored by prepare and the shared file
 * counter. FormShow then wires the download's signals to the labels, installs the download's
 * handler on the link and starts the tick timer, whose ticks are forwarded to the download. The
 * download's finished signal accepts the window, and every close goes through done, which stops
 * the timer before the download closes.
 */
#include "timportlan.h"

#include "dialogs.h"
#include "downloadrun.h"
#include "texts.h"
#include "udplink.h"

#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

TImportLAN::TImportLAN(std::uint8_t &fileCounter, QWidget *parent)
    : QDialog(parent), m_fileCounter(fileCounter)
{
    setObjectName(QStringLiteral("TImportLAN"));
    setWindowTitle(tr("Logs importieren..."));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(206, 75);

    lblFortschritt = new QLabel(this);
    lblFortschritt->setObjectName(QStringLiteral("lblFortschritt"));
    lblFortschritt->setAlignment(Qt::AlignCenter);
    lblLast = new QLabel(QStringLiteral("."), this);
    lblLast->setObjectName(QStringLiteral("lblLast"));
    lblLast->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblFortschritt);
    layout->addWidget(lblLast);

    // One block moves per tick at best; a coarse timer would waste ticks.
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setTimerType(Qt::PreciseTimer);
    Timer1.setInterval(DownloadRun::TickInterval);
    connect(&Timer1, &QTimer::timeout, this, &TImportLAN::Timer1Timer);
}

// The name check leaves alone any handler of another name that was set on the link after this
// window installed its own.
TImportLAN::~TImportLAN()
{
    // The link outlives this window: it must not keep a handler into it.
    if (m_link && m_link->OnUDPRead() == QLatin1String("DownloadUDPRead"))
        m_link->clearOnUDPRead();
}

void TImportLAN::prepare(UdpLink *link, const DownloadSettings &settings, bool all)
{
    m_link = link;
    m_settings = settings;
    DownloadAll = all;
}

void TImportLAN::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        setWindowTitle(tr("Logs importieren..."));
    QDialog::changeEvent(event);
}

void TImportLAN::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, for example on restoring the window; reacting
    // to them would start a second download.
    if (!event->spontaneous()) {
        if (parentWidget()) {
            const QRect outer = parentWidget()->frameGeometry();
            move(outer.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
        }
        FormShow();
    }
}

void TImportLAN::FormShow()
{
    // Without a link a default sender is used and no handler is installed, so no datagram reaches
    // the download.
    DownloadSender sender = m_link ? linkSender(*m_link) : DownloadSender();
    m_download = std::make_unique<LogDownload>(m_settings, m_fileCounter, sender);
    // The new download starts from lblLast's current text, so the last process of the previous
    // showing stays visible.
    m_download->setLastText(lblLast->text());
    connect(m_download.get(), &LogDownload::progressChanged, lblFortschritt, &QLabel::setText);
    connect(m_download.get(), &LogDownload::lastChanged, lblLast, &QLabel::setText);
    connect(m_download.get(), &LogDownload::failed, this,
            [this] { Dialogs::inform(this, QString(), tx(TextId::SEsIstEinFehlerAufgetreten)); });
    // The timer stops before accept so that no tick reaches the download after it has finished;
    // accept still passes through done and FormClose.
    connect(m_download.get(), &LogDownload::finished, this, [this] {
        Timer1.stop();
        accept();
    });
    m_download->setDownloadAll(DownloadAll);
    m_download->FormShow();
    if (m_link)
        installDownloadHandler(*m_link, *m_download);
    // The timer starts last, so the first tick finds the download prepared and its handler
    // installed.
    Timer1.start();
}

void TImportLAN::Timer1Timer()
{
    if (m_download)
        m_download->Timer1Timer();
}

// Closing by the operator or by the timer ends the transfer; logs written
// so far stay.
void TImportLAN::done(int result)
{
    // The transfer stops while the window still exists, before QDialog::done hides it and ends the
    // modal loop.
    FormClose();
    QDialog::done(result);
}

void TImportLAN::FormClose()
{
    Timer1.stop();
    if (m_download)
        m_download->FormClose();
}
