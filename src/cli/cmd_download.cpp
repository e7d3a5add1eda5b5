#include "catalogue.h"
#include "cli.h"
#include "downloadrun.h"
#include "refresh.h"
#include "text1252.h"
#include "texts.h"
#include "udplink.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>

namespace Cli {
namespace {

int g_tickInterval = DownloadRun::TickInterval;

const char DownloadUsage[] =
    "Usage: corvanta-cli download WORKDIR --ip ADDR --port N [--password P] [--all]\n";

} // namespace

void setDownloadTickInterval(int ms)
{
    g_tickInterval = ms > 0 ? ms : DownloadRun::TickInterval;
}

// download WORKDIR --ip ADDR --port N [--password P] [--all]: the new logs
// (or all of them) from the controller into the log folder, then the
// catalogue refreshed and saved. Prints each file written; a failed transfer
// ends with "Es ist ein Fehler aufgetreten!" and status 1, after the logs
// that did arrive have been catalogued.
int download(const QStringList &arguments, const Streams &streams)
{
    QString workDir;
    QString ip;
    QString port;
    QString password;
    bool all = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == QLatin1String("--all")) {
            all = true;
        } else if (a == QLatin1String("--ip") || a == QLatin1String("--port") ||
                   a == QLatin1String("--password")) {
            if (i + 1 >= arguments.size()) {
                std::fputs(DownloadUsage, streams.err);
                return ExitUsage;
            }
            (a == QLatin1String("--ip")     ? ip
             : a == QLatin1String("--port") ? port
                                            : password) = arguments.at(++i);
        } else if (a.startsWith(QLatin1String("--")) || !workDir.isEmpty()) {
            std::fputs(DownloadUsage, streams.err);
            return ExitUsage;
        } else {
            workDir = a;
        }
    }
    bool portOk = false;
    const int portNumber = port.toInt(&portOk);
    if (workDir.isEmpty() || ip.isEmpty() || !portOk || portNumber < 1 || portNumber > 65535) {
        std::fputs(DownloadUsage, streams.err);
        return ExitUsage;
    }
    if (QHostAddress(ip).protocol() != QAbstractSocket::IPv4Protocol) {
        print(streams.err, QStringLiteral("corvanta-cli: \"%1\" is not a dotted IPv4 address\n").arg(ip));
        return ExitUsage;
    }

    Catalogue catalogue;
    catalogue.setWorkDir(QDir::cleanPath(QDir::current().absoluteFilePath(workDir)));
    QString error;
    if (!catalogue.OpenCatalogue(&error)) {
        print(streams.err, QStringLiteral("corvanta-cli: ") + error + QLatin1Char('\n'));
        return ExitFailure;
    }

    UdpLink link;
    if (!link.isOpen()) {
        print(streams.err, QStringLiteral("corvanta-cli: the link socket could not be opened\n"));
        return ExitFailure;
    }
    DownloadSettings settings;
    settings.workDir = catalogue.workDir();
    // Replies are matched against the address as text in its plain dotted
    // form ("127.0.0.3", never "127.0.0.03").
    settings.deviceIp = QHostAddress(ip).toString();
    settings.devicePort = portNumber;
    settings.devicePassword = Text1252::encode(password);
    // One command is one program run: its files are numbered from 000.
    std::uint8_t fileCounter = 0;
    DownloadRun run(settings, fileCounter, linkSender(link));
    run.setTickInterval(g_tickInterval);
    LogDownload &download = run.download();
    QObject::connect(&download, &LogDownload::progressChanged, [&](const QString &text) {
        if (!text.startsWith(tx(TextId::SLadeBlock)))
            print(streams.out, text + QLatin1Char('\n'));
    });
    QObject::connect(&download, &LogDownload::logSaved, [&](const QString &path) {
        print(streams.out, download.lastText() + QStringLiteral("  ") + QDir::toNativeSeparators(path) +
                               QLatin1Char('\n'));
    });
    QObject::connect(&download, &LogDownload::logNotSaved, [&](const QString &name, const QString &why) {
        print(streams.err, QStringLiteral("corvanta-cli: %1 not written: %2\n").arg(name, why));
    });
    QObject::connect(&download, &LogDownload::failed,
                     [&] { print(streams.err, tx(TextId::SEsIstEinFehlerAufgetreten) + QLatin1Char('\n')); });
    installDownloadHandler(link, download);
    // The application's event loop carries the transfer, and the download's
    // end, which always comes from a tick of that loop, ends it.
    QObject::connect(&run, &DownloadRun::finished, &run, [] { QCoreApplication::exit(ExitOk); });
    run.start(all);
    QCoreApplication::exec();
    link.clearOnUDPRead();
    // A loop that was already running, or one that something else ended,
    // leaves the download unfinished.
    const bool interrupted = run.isRunning();
    if (interrupted)
        print(streams.err, QStringLiteral("corvanta-cli: the download was interrupted\n"));
    const bool transferred = !interrupted && !run.hasFailed();

    // Logs written before a failure belong in the catalogue all the same.
    QStringList names;
    for (const QString &path : download.writtenFiles())
        names << QFileInfo(path).fileName();
    catalogue.noteIntake(names, IntakeSource::Download + QLatin1Char(' ') + settings.deviceIp);
    CatalogueChange change(catalogue, Catalogue::LongLockWaitMs);
    if (!beginChange(change, streams))
        return ExitFailure;
    CatalogueRefresh(catalogue).RefreshCatalogue();
    if (!commitChange(change, {}, streams))
        return ExitFailure;
    print(streams.out, QStringLiteral("%1 logs written, %2 catalogue entries\n")
                           .arg(download.writtenFiles().size())
                           .arg(catalogue.entryCount()));
    return transferred && download.unwrittenFiles().isEmpty() ? ExitOk : ExitFailure;
}

} // namespace Cli
