#pragma once

#include <QDialog>

class Catalogue;
class PrinterSelection;
class QDateEdit;
class QLabel;
class ReportPreview;

// "Übersicht": the entries of one month with their results, releases and
// fingerprints on A4, for an inspection; shown, printed or saved as PDF/A.
class TUebersicht final : public QDialog
{
    Q_OBJECT

public:
    TUebersicht(Catalogue &catalogue, const QString &projectFile, PrinterSelection *printers,
                const QString &printerName, const QString &pdfFolder, QWidget *parent = nullptr);

    void setMonth(const QDate &month);
    // Builds the month's overview into the preview; false with the reason shown.
    bool build();
    bool print();
    bool savePdf(const QString &path);

private:
    Catalogue &m_catalogue;
    QString m_projectFile;
    PrinterSelection *m_printers;
    QString m_printerName;
    QString m_pdfFolder;
    QDateEdit *dtpMonth = nullptr;
    ReportPreview *sbUebersicht = nullptr;
    QLabel *lblState = nullptr;
};
