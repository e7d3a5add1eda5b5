#pragma once

#include "printerselection.h"
#include "reportdocument.h"

#include <QIODevice>
#include <QStringList>

// Printers for tests: a fixed set of device names, a scripted setup dialog,
// and every printed document kept (as its page texts) instead of paper.
class FakePrinters : public PrinterSelection
{
public:
    QStringList existing;
    std::optional<QString> setupAnswer;
    int announced = 0;
    QList<QStringList> printed; // page texts of each printed document

    bool selectPrinter(const QString &deviceName) override { return existing.contains(deviceName); }
    std::optional<QString> runPrinterSetup() override { return setupAnswer; }
    void announcePrinterSetup() override { ++announced; }
    bool print(QIODevice *document, QString *error) override
    {
        ReportEngine::Document read;
        if (!ReportEngine::Document::read(document, &read, error))
            return false;
        QStringList texts;
        for (int page = 0; page < read.pageCount(); ++page)
            texts << read.pageTexts(page);
        printed << texts;
        return true;
    }
};
