#include "cli.h"
#include "platform.h"

#include <QApplication>
#include <QCoreApplication>
#include <cstring>
#include <memory>

namespace {

QtMessageHandler previousHandler = nullptr;

// Outside a desktop session (a root shell, ssh, cron) Qt notes on every
// start of a GUI application that XDG_RUNTIME_DIR is unset and that it uses
// a private folder of its own instead, which is all a report needs. A tool
// that succeeds keeps standard error empty, so exactly that note goes;
// everything else, a runtime folder with wrong owner or permissions among
// it, still reaches standard error. Setting XDG_RUNTIME_DIR ourselves would
// mean a folder to create, guard and clean up, only to replace Qt's own.
void dropRuntimeDirNote(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

int main(int argc, char *argv[])
{
    // Reports lay out text and draw charts, which needs a GUI application;
    // without a display it runs on the offscreen platform.
    std::unique_ptr<QCoreApplication> app;
    if (argc > 1 && (std::strcmp(argv[1], "report") == 0 || std::strcmp(argv[1], "archive") == 0 ||
                     std::strcmp(argv[1], "overview") == 0)) {
        if (!Platform::hasDisplay())
            qputenv("QT_QPA_PLATFORM", "offscreen");
        previousHandler = qInstallMessageHandler(dropRuntimeDirNote);
        app = std::make_unique<QApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("corvanta-cli"));
    return Cli::run(QCoreApplication::arguments().mid(1), Cli::Streams{});
}
