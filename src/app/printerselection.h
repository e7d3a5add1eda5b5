#pragma once

#include <QString>

#include <optional>

// How the start-up reaches the report writer's printers: select a printer by
// its device name, and show the printer setup dialog. The main window's
// printing support provides it; without one, start-up leaves the printer
// choice alone.
class PrinterSelection
{
public:
    virtual ~PrinterSelection() = default;
    // True when a printer of that device name exists and is now selected.
    virtual bool selectPrinter(const QString &deviceName) = 0;
    // Shows the printer setup dialog; the chosen device name, or nothing when cancelled.
    virtual std::optional<QString> runPrinterSetup() = 0;
    // Tells the user that the printer must be set up (before the setup dialog).
    virtual void announcePrinterSetup() = 0;
};
