#include "platform.h"
#include "settings.h"
#include "systemprinters.h"
#include "textcache.h"
#include "thaupt.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QScreen>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (!Platform::hasDisplay()) {
        std::fprintf(stderr, "corvanta-printer: no graphical display is available (DISPLAY and WAYLAND_DISPLAY "
                             "are not set).\nStart the program on a desktop session, or under xvfb-run.\n");
        return 1;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvanta Printer"));
    QApplication::setOrganizationName(QStringLiteral("Corvanta"));

    // The text cache is filled before the first window is created.
    TextCache::instance().fill();

    StartupEnvironment environment;
    environment.programFilePath = QCoreApplication::applicationFilePath();
    environment.currentDir = QDir::currentPath();
    environment.iniPath = SettingsStore::iniPathFor(environment.programFilePath, Platform::userConfigDir());
    // "--settings FILE" runs on another settings file, for example a
    // demonstration that must not touch the user's own settings.
    const QStringList arguments = QCoreApplication::arguments();
    const qsizetype settingsOption = arguments.indexOf(QStringLiteral("--settings"));
    if (settingsOption > 0 && settingsOption + 1 < arguments.size())
        environment.iniPath = QDir::current().absoluteFilePath(arguments.at(settingsOption + 1));

    // The platform's printers; the start-up asks them for the stored printer.
    SystemPrinters printers;
    environment.printerSelection = &printers;

    THaupt haupt(environment);
    printers.setParentWidget(&haupt);
    QString error;
    if (!haupt.initialise(&error)) {
        QMessageBox::critical(nullptr, QStringLiteral("Corvanta Printer"), error);
        return 1;
    }
    // Centred on the screen it opens on.
    if (const QScreen *screen = haupt.screen())
        haupt.move(screen->availableGeometry().center() - haupt.rect().center());
    haupt.show();
    return app.exec();
}
