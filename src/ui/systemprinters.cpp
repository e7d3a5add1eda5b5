#include "systemprinters.h"

#include "dialogs.h"
#include "reportprinter.h"
#include "texts.h"

SystemPrinters::SystemPrinters() : m_printer(std::make_unique<ReportPrinter>()) {}

SystemPrinters::~SystemPrinters() = default;

bool SystemPrinters::selectPrinter(const QString &deviceName)
{
    return m_printer->selectPrinter(deviceName);
}

std::optional<QString> SystemPrinters::runPrinterSetup()
{
    // "Print to file" in the dialog leaves no device name: the stored
    // printer stays as it was.
    if (!m_printer->showPrinterSetupDialog(m_parent) || m_printer->deviceName().isEmpty())
        return std::nullopt;
    return m_printer->deviceName();
}

void SystemPrinters::announcePrinterSetup()
{
    Dialogs::inform(m_parent, tx(TextId::SInformation), tx(TextId::SBitteRichtenSieDenDruckerEi));
}

bool SystemPrinters::print(QIODevice *document, QString *error)
{
    return m_printer->render(document, error);
}
