#pragma once

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>
#include <memory>

class QIODevice;
class QPrinter;
class QWidget;

namespace ReportEngine {
class Document;
}

// Prints report documents on one chosen printer, each document page on a
// sheet of the document's paper size, drawn from the paper's corner.
class ReportPrinter final
{
    Q_DECLARE_TR_FUNCTIONS(ReportPrinter)

public:
    ReportPrinter();
    ~ReportPrinter();
    Q_DISABLE_COPY_MOVE(ReportPrinter)

    // Chooses the installed printer of this device name; false (and the
    // choice unchanged) when there is none.
    bool selectPrinter(const QString &deviceName);
    QString deviceName() const;
    // The platform's printer setup dialog for the chosen printer; true when
    // the user confirms it, and then deviceName() is the printer chosen.
    bool showPrinterSetupDialog(QWidget *parent = nullptr);

    // Reads the document from the stream (from its start) and prints it.
    bool render(QIODevice *stream, QString *error = nullptr);
    bool print(const ReportEngine::Document &document, QString *error = nullptr);

    // The printer itself, for settings such as printing into a file.
    QPrinter *printer() const { return m_printer.get(); }

private:
    std::unique_ptr<QPrinter> m_printer;
};
