/*
 * Implements the report command: it builds one log's record with ReportBuilder, can print its
 * parameters as one JSON line, and can write it as PDF. With --workdir the log's catalogue entry
 * supplies the expected SHA-256 and intake date, and it receives journal acts. A log whose bytes
 * differ from its intake fingerprint yields no output, only a mismatch act. The kind comes from
 * --kind, else the entry's result code, else the log's own summary.
 */
#include "catalogue.h"
#include "cli.h"
#include "jsonline.h"
#include "processchart.h"
#include "records.h"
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
#include <QJsonObject>

namespace Cli {
namespace {

const char Usage[] =
    "Usage: corvanta-cli report LOG.blg [--workdir DIR] [--kind N] [--params] [--pdf OUT.pdf]\n";

// The catalogue row of this file name, if any; false after naming the
// failure when the catalogue cannot be opened.
bool entryFromCatalogue(Catalogue &catalogue, const QString &workDir, const QString &fileName,
                        const Streams &streams, std::optional<CatalogueEntry> *entry)
{
    // A relative --workdir is resolved against the current directory before the catalogue opens
    // it.
    catalogue.setWorkDir(QDir::cleanPath(QDir::current().absoluteFilePath(workDir)));
    QString error;
    if (!catalogue.OpenCatalogue(&error)) {
        print(streams.err, QStringLiteral("corvanta-cli: ") + error + QLatin1Char('\n'));
        return false;
    }
    *entry = catalogue.entryForFile(fileName);
    return true;
}

// Journals acts of a run with a working directory; false after naming the failure.
bool journal(Catalogue &catalogue, std::vector<JournalAct> acts, const Streams &streams)
{
    CatalogueChange change(catalogue, Catalogue::LongLockWaitMs);
    // commitChange is reached only after beginChange succeeds; both report their own failure.
    return beginChange(change, streams) && commitChange(change, std::move(acts), streams, false);
}

// The kind as the catalogue would file the log: its event, else a batch.
int kindFromLog(const QString &path)
{
    QFile file(path);
    // An unreadable log is filed as a batch, like a log with no event.
    if (!file.open(QIODevice::ReadOnly))
        return BatchReport;
    const QByteArray data = file.readAll();
    sctLogs entry;
    readLogSummary(data.constData(), std::size_t(data.size()), entry);
    // The order decides ties: a log marked with both a filter and a cartridge change counts as a
    // filter report.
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
        } else if (a == QLatin1String("--workdir") || a == QLatin1String("--kind") ||
                   a == QLatin1String("--pdf")) {
            // A value option given as the last argument is a usage error.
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
                // Only 0 to 3 are accepted; "--kind 4" or "--kind x" is a usage error.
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
    Catalogue catalogue;
    std::optional<CatalogueEntry> entry;
    // Without --workdir no catalogue is opened, entry stays empty and nothing is journalled later.
    if (!workDir.isEmpty() && !entryFromCatalogue(catalogue, workDir, file.fileName(), streams, &entry))
        return ExitFailure;
    // An explicit --kind wins over the entry, and the log itself is read only when neither gives a
    // kind.
    if (kind < 0 && entry)
        kind = reportKindForCode(entry->resultCode);
    if (kind < 0)
        kind = kindFromLog(file.absoluteFilePath());

    ReportBuilder builder;
    builder.setProjectFile(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Protokoll.rav")));
    builder.setLogFolder(file.absolutePath());
    QString error;
    RecordEvidence evidence;
    if (entry) {
        // Without an entry the evidence stays default, so the builder has no intake fingerprint to
        // compare.
        evidence.expectedSha256 = entry->sha256;
        evidence.intakeDate = DateTimes::datePart(entry->intakeTime);
    }
    switch (builder.BuildReport(file.fileName(), kind, evidence, &error)) {
    case ReportBuilder::Outcome::LogDamaged:
        print(streams.err, tx(TextId::SDieLogdateiIstFehlerhaft) + QLatin1Char('\n'));
        return ExitFailure;
    case ReportBuilder::Outcome::Failed:
        print(streams.err, QStringLiteral("corvanta-cli: ") + error + QLatin1Char('\n'));
        return ExitFailure;
    case ReportBuilder::Outcome::Shown:
        break;
    }

    if (builder.fingerprintCheck() == FingerprintCheck::Changed) {
        // A record of bytes that are not those taken in is never written.
        print(streams.err, QStringLiteral("corvanta-cli: %1 was changed after its intake: its SHA-256 is %2, "
                                          "at intake it was %3; nothing written\n")
                               .arg(file.fileName(), QString::fromLatin1(builder.foundSha256()),
                                    QString::fromLatin1(entry->sha256)));
        // The journal's result is ignored here: the exit code is failure either way.
        journal(catalogue, {mismatchAct(entry->fileName, entry->sha256, builder.foundSha256())}, streams);
        return ExitFailure;
    }

    // The parameters and font colours come from QMaps, so their keys appear in sorted order.
    // Colours are written as #rrggbb.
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
        // Rewound so the document is read from the stream's first byte, whatever position building
        // left.
        builder.reportStream().seek(0);
        if (!ReportEngine::Document::read(&builder.reportStream(), &document, &error) ||
            !ReportEngine::writePdf(document, pdf, &error)) {
            print(streams.err, QStringLiteral("corvanta-cli: ") + error + QLatin1Char('\n'));
            return ExitFailure;
        }
        if (entry) {
            QJsonObject fields{{QStringLiteral("file"), entry->fileName},
                               {QStringLiteral("sha256"), QString::fromLatin1(builder.foundSha256())},
                               {QStringLiteral("path"), QFileInfo(pdf).absoluteFilePath()},
                               {QStringLiteral("pdfSha256"),
                                QString::fromLatin1(fingerprintOfFile(QFileInfo(pdf).absoluteFilePath()))}};
            // A failed journal turns an already written PDF into a failing exit; the file stays.
            if (!journal(catalogue, {{QStringLiteral("pdf"), fields}}, streams))
                return ExitFailure;
        }
    }
    return ExitOk;
}

} // namespace Cli
