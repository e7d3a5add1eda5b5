/*
 * Prints report documents through one owned high-resolution QPrinter set to full page. render
 * reads a document from a stream and hands it to print, which sets the paper size and orientation
 * for the first page before opening the painter, and for each further page before newPage. Each
 * page is drawn over the whole paper rectangle in device pixels. Every failure goes through one
 * lambda that prefixes the reason with the output file name, or the printer name when printing to
 * a printer.
 */
#include "reportprinter.h"

#include "reportdocument.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

ReportPrinter::ReportPrinter() : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    // Full page puts the origin at the paper's corner rather than at the printable area.
    m_printer->setFullPage(true);
}

ReportPrinter::~ReportPrinter() = default;

bool ReportPrinter::selectPrinter(const QString &deviceName)
{
    // An empty or unknown name is rejected before the printer is touched, so the previous choice
    // stays.
    if (deviceName.isEmpty() || QPrinterInfo::printerInfo(deviceName).isNull())
        return false;
    m_printer->setPrinterName(deviceName);
    return true;
}

QString ReportPrinter::deviceName() const
{
    return m_printer->printerName();
}

bool ReportPrinter::showPrinterSetupDialog(QWidget *parent)
{
    QPrintDialog dialog(m_printer.get(), parent);
    return dialog.exec() == QDialog::Accepted;
}

bool ReportPrinter::render(QIODevice *stream, QString *error)
{
    ReportEngine::Document document;
    if (!stream || !ReportEngine::Document::read(stream, &document, error))
        return false;
    return print(document, error);
}

bool ReportPrinter::print(const ReportEngine::Document &document, QString *error)
{
    const QString shownName =
        m_printer->outputFileName().isEmpty() ? m_printer->printerName() : m_printer->outputFileName();
    auto failed = [error, &shownName](const QString &reason) {
        if (error)
            *error = tr("Der Bericht kann nicht auf \"%1\" gedruckt werden: %2").arg(shownName, reason);
        return false;
    };
    if (document.pageCount() == 0)
        return failed(tr("das Berichtsdokument hat keine Seiten."));

    // Pages may differ in size; the setup must come before begin() for the first page and before
    // newPage() for the others to apply to that sheet.
    auto setUpPage = [this, &document](int index) {
        const QSizeF size = document.pageSizeMm(index);
        m_printer->setFullPage(true);
        // FuzzyMatch lets a size close to a standard one, such as 210 × 297 mm, be taken as that
        // standard size.
        m_printer->setPageSize(QPageSize(size, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch));
        // A square page counts as portrait.
        m_printer->setPageOrientation(size.width() > size.height() ? QPageLayout::Landscape
                                                                   : QPageLayout::Portrait);
        m_printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    };
    setUpPage(0);
    m_printer->setDocName(document.title());
    QPainter painter;
    if (!painter.begin(m_printer.get()))
        return failed(tr("der Drucker lässt sich nicht öffnen."));
    for (int i = 0; i < document.pageCount(); ++i) {
        if (i > 0) {
            setUpPage(i);
            if (!m_printer->newPage())
                return failed(tr("die nächste Seite lässt sich nicht beginnen."));
        }
        // The paper rectangle moved to the origin; renderPage scales the document page into it.
        const QRectF paper(QPointF(), m_printer->paperRect(QPrinter::DevicePixel).size());
        document.renderPage(i, &painter, paper);
    }
    // end() finishes the job, and its failure is reported like the others.
    if (!painter.end())
        return failed(tr("der Druckauftrag lässt sich nicht abschließen."));
    return true;
}
