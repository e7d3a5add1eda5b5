#pragma once

#include <QString>

#include <optional>

class QIODevice;

// How the main window reaches the printers: select a printer by its device
// name, show the printer setup dialog, and print a report document on the
// selected printer. The program uses the platform's print system; tests put
// a recorder of their own in its place.
class PrinterSelection
{
public:
    virtual ~PrinterSelection() = default;
    // True when a printer of that device name exists and is now selected.
    virtual bool selectPrinter(const QString &deviceName) = 0;
    // Shows the printer setup dialog; the chosen device name, or nothing when
    // cancelled or when no printer device was chosen (printing into a file).
    virtual std::optional<QString> runPrinterSetup() = 0;
    // Tells the user that the printer must be set up (before the setup dialog).
    virtual void announcePrinterSetup() = 0;
    // Prints the report document read from the stream (from its start) on the
    // selected printer; false with the reason when nothing was printed.
    virtual bool print(QIODevice *document, QString *error) = 0;
};
