/*
 * Shows one month's overview as a report in a preview widget, and prints it or saves it as PDF.
 * Changing the month in the date edit runs build. build collects the month's entries from the
 * catalogue and turns them, together with the project file, into a report document for the
 * preview. print and savePdf then work on whatever document the preview holds at that moment.
 * setMonth changes the date without rebuilding, so a caller must call build after it.
 */
#include "tuebersicht.h"

#include "catalogue.h"
#include "dialogs.h"
#include "monthoverview.h"
#include "printerselection.h"
#include "reportdocument.h"
#include "reportpdf.h"
#include "reportpreview.h"
#include "texts.h"

#include <QBuffer>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TUebersicht::TUebersicht(Catalogue &catalogue, const QString &projectFile, PrinterSelection *printers,
                         const QString &printerName, const QString &pdfFolder, QWidget *parent)
    : QDialog(parent), m_catalogue(catalogue), m_projectFile(projectFile), m_printers(printers),
      m_printerName(printerName), m_pdfFolder(pdfFolder)
{
    setObjectName(QStringLiteral("TUebersicht"));
    setWindowTitle(tr("Übersicht"));
    resize(760, 820);
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    auto *label = new QLabel(tr("Monat:"), this);
    dtpMonth = new QDateEdit(QDate::currentDate(), this);
    dtpMonth->setObjectName(QStringLiteral("dtpMonth"));
    dtpMonth->setDisplayFormat(QStringLiteral("MMMM yyyy"));
    // With the month section current, stepping the date edit changes the month rather than the
    // day.
    dtpMonth->setCurrentSection(QDateTimeEdit::MonthSection);
    label->setBuddy(dtpMonth);
    lblState = new QLabel(this);
    row->addWidget(label);
    row->addWidget(dtpMonth);
    row->addWidget(lblState, 1);
    layout->addLayout(row);
    sbUebersicht = new ReportPreview(this);
    sbUebersicht->setObjectName(QStringLiteral("sbUebersicht"));
    layout->addWidget(sbUebersicht, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton *printButton = buttons->addButton(tr("Drucken"), QDialogButtonBox::ActionRole);
    printButton->setObjectName(QStringLiteral("btnPrint"));
    QPushButton *pdfButton = buttons->addButton(tr("Als PDF speichern..."), QDialogButtonBox::ActionRole);
    pdfButton->setObjectName(QStringLiteral("btnPdf"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(printButton, &QPushButton::clicked, this, &TUebersicht::print);
    connect(pdfButton, &QPushButton::clicked, this, [this] {
        // Suggests a file in the configured PDF folder whose name carries the shown month as
        // yyyy-MM.
        const QString suggested =
            QDir(m_pdfFolder)
                .filePath(tr("Übersicht %1.pdf").arg(dtpMonth->date().toString(QStringLiteral("yyyy-MM"))));
        const QString path =
            Dialogs::saveFileName(this, tr("Als PDF speichern"), suggested, QStringLiteral("PDF (*.pdf)"));
        // An empty path means no file was chosen, and nothing is written.
        if (!path.isEmpty())
            savePdf(path);
    });
    connect(dtpMonth, &QDateEdit::dateChanged, this, &TUebersicht::build);
}

void TUebersicht::setMonth(const QDate &month)
{
    // Blocks dateChanged so that setting the month does not trigger build; the caller runs build
    // itself and gets its result.
    const QSignalBlocker quiet(dtpMonth);
    dtpMonth->setDate(month);
}

bool TUebersicht::build()
{
    // Each log of the month is read for its release and checked against its
    // fingerprint: a month is a few hundred logs at most.
    const MonthOverview overview = collectMonthOverview(m_catalogue, dtpMonth->date());
    ReportEngine::Document document;
    QString error;
    // On failure the preview keeps its previous document and the count label keeps its old text.
    if (!buildOverviewDocument(overview, m_projectFile, &document, &error)) {
        Dialogs::inform(this, tx(TextId::SFehler), error);
        return false;
    }
    sbUebersicht->setDocument(document);
    // After each rebuild the zoom is reset so that a whole page fits.
    sbUebersicht->setZoomFactor(sbUebersicht->zoomPageFactor());
    lblState->setText(tr("Einträge: %1").arg(overview.rows.size()));
    return true;
}

bool TUebersicht::print()
{
    // A null PrinterSelection is treated like an unavailable printer: nothing is printed, and the
    // message names m_printerName.
    if (!m_printers || !m_printers->selectPrinter(m_printerName)) {
        Dialogs::inform(
            this, tx(TextId::SFehler),
            tr("Der Drucker \"%1\" ist nicht verfügbar. Es wurde nichts gedruckt.").arg(m_printerName));
        return false;
    }
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    QString error;
    // The document goes into an in-memory buffer first. The buffer is rewound with seek(0) so the
    // printer reads it from the start. Because || stops at the first true operand, the seek and
    // the print run only when the write succeeded.
    if (!sbUebersicht->document().write(&stream, &error) ||
        (stream.seek(0), !m_printers->print(&stream, &error))) {
        Dialogs::inform(this, tx(TextId::SFehler), error);
        return false;
    }
    return true;
}

bool TUebersicht::savePdf(const QString &path)
{
    QString error;
    if (!ReportEngine::writePdf(sbUebersicht->document(), path, &error)) {
        Dialogs::inform(this, tx(TextId::SFehler), error);
        return false;
    }
    return true;
}
