#pragma once

#include "printerselection.h"

#include <memory>

class QWidget;
class ReportPrinter;

// The printers of the platform's print system (CUPS on Linux), reached
// through the report writer's printer.
class SystemPrinters final : public PrinterSelection
{
public:
    SystemPrinters();
    ~SystemPrinters() override;

    // The window the setup dialog and the message belong to.
    void setParentWidget(QWidget *parent) { m_parent = parent; }

    bool selectPrinter(const QString &deviceName) override;
    std::optional<QString> runPrinterSetup() override;
    void announcePrinterSetup() override;
    bool print(QIODevice *document, QString *error) override;

private:
    std::unique_ptr<ReportPrinter> m_printer;
    QWidget *m_parent = nullptr;
};
