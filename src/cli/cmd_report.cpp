#include "catalogue.h"
#include "cli.h"
#include "jsonline.h"
#include "processchart.h"
#include "refresh.h"
#include "reportbuilder.h"
#include "reportdocument.h"
#include "reportfill.h"
#include "reportpdf.h"
#include "textcache.h"
#include "texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Cli {
namespace {

const char Usage[] = "Usage: corvanta-cli report LOG.blg [--workdir DIR] [--kind N] [--params] [--pdf OUT.pdf]\n";

// The kind of the catalogue row of this file name, or -1 when there is none.
int kindFromCatalogue(const QString &workDir, const QString &fileName, const Streams &streams, bool *failed)
{
    Catalogue catalogue;
    catalogue.setWorkDir(workDir);
    QString error;
    if (!catalogue.OpenCatalogue(&error)) {
        print(streams.err, QStringLiteral("corvanta-cli: ") + error + QLatin1Char('\n'));
        *failed = true;
        return -1;
    }
    const std::optional<CatalogueEntry> entry = catalogue.entryForFile(fileName);
    return entry ? reportKindForCode(entry->resultCode) : -1;
}

// The kind as the catalogue would file the log: its event, else a batch.
int kindFromLog(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return BatchReport;
    const QByteArray data = file.readAll();
    sctLogs entry;
    readLogSummary(data.constData(), std::size_t(data.size()), entry);
    if (entry.filterChange)
        return FilterReport;
    if (entry.cartridgeChange)
        return CartridgeReport;
    if (entry.serviceKit)
        return ServiceKitReport;
    return BatchReport;
}

} // namespace

// report LOG.blg [--workdir DIR] [--kind N] [--params] [--pdf OUT.pdf]
int report(const QStringList &arguments, const Streams &streams)
{
    QString log;
    QString workDir;
    QString pdf;
    int kind = -1;
    bool params = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == QLatin1String("--params")) {
            params = true;
        } else if (a == QLatin1String("--workdir") || a == QLatin1String("--kind") || a == QLatin1String("--pdf")) {
            if (i + 1 >= arguments.size()) {
                std::fputs(Usage, streams.err);
                return ExitUsage;
            }
            const QString value = arguments.at(++i);
            if (a == QLatin1String("--workdir")) {
                workDir = value;
            } else if (a == QLatin1String("--pdf")) {
                pdf = value;
            } else {
                bool ok = false;
                kind = value.toInt(&ok);
                if (!ok || kind < 0 || kind > 3) {
                    std::fputs(Usage, streams.err);
                    return ExitUsage;
                }
            }
        } else if (a.startsWith(QLatin1String("--")) || !log.isEmpty()) {
            std::fputs(Usage, streams.err);
            return ExitUsage;
        } else {
            log = a;
        }
    }
    if (log.isEmpty()) {
        std::fputs(Usage, streams.err);
        return ExitUsage;
    }
    if (!TextCache::instance().isFilled())
        TextCache::instance().fill();
    Formats::setProcessWide();

    const QFileInfo file(log);
    if (kind < 0 && !workDir.isEmpty()) {
        bool failed = false;
        kind = kindFromCatalogue(workDir, file.fileName(), streams, &failed);
        if (failed)
            return ExitFailure;
    }
    if (kind < 0)
        kind = kindFromLog(file.absoluteFilePath());

    ReportBuilder builder;
    builder.setProjectFile(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Protokoll.rav")));
    builder.setLogFolder(file.absolutePath());
    QString error;
    switch (builder.BuildReport(file.fileName(), kind, &error)) {
    case ReportBuilder::Outcome::LogDamaged:
        print(streams.err, tx(TextId::SDieLogdateiIstFehlerhaft) + QLatin1Char('\n'));
        return ExitFailure;
    case ReportBuilder::Outcome::Failed:
        print(streams.err, QStringLiteral("corvanta-cli: ") + error + QLatin1Char('\n'));
        return ExitFailure;
    case ReportBuilder::Outcome::Shown:
        break;
    }

    if (params) {
        JsonLine values;
        const QMap<QString, QString> set = builder.params();
        for (auto it = set.begin(); it != set.end(); ++it)
            values.add(it.key().toUtf8().constData(), it.value());
        JsonLine colours;
        const QMap<QString, QColor> fonts = builder.fontColours();
        for (auto it = fonts.begin(); it != fonts.end(); ++it)
            colours.add(it.key().toUtf8().constData(), it.value().name(QColor::HexRgb));
        JsonLine line;
        line.add("report", builder.selectedReport())
            .addObject("params", values)
            .addObject("fontColours", colours)
            .add("leftAxisTitle", builder.chart().temperatureTitle());
        print(streams.out, line.text() + QLatin1Char('\n'));
    }
    if (!pdf.isEmpty()) {
        ReportEngine::Document document;
        builder.reportStream().seek(0);
        if (!ReportEngine::Document::read(&builder.reportStream(), &document, &error) ||
            !ReportEngine::writePdf(document, pdf, &error)) {
            print(streams.err, QStringLiteral("corvanta-cli: ") + error + QLatin1Char('\n'));
            return ExitFailure;
        }
    }
    return ExitOk;
}

} // namespace Cli
