/*
 * Prints one month of catalogue entries, or lays them out as a PDF. `overview` parses the working
 * directory, the required month and an optional PDF path. It opens the catalogue and gathers the
 * month's rows with `collectMonthOverview`. Without "--pdf", each row becomes fixed-width text
 * columns, followed by a line of counts. With "--pdf", a report document is built from the project
 * file next to the executable and written to the given path. Producing a PDF also requires the
 * running application to be a `QGuiApplication`.
 */
#include "catalogue.h"
#include "cli.h"
#include "monthoverview.h"
#include "reportdocument.h"
#include "reportpdf.h"
#include "textcache.h"

#include <QDir>
#include <QGuiApplication>
#include <QRegularExpression>

namespace Cli {

// overview WORKDIR --month YYYY-MM [--pdf OUT]: every entry of the month,
// as text lines or as the overview's PDF.
int overview(const QStringList &arguments, const Streams &streams)
{
    static const char Usage[] = "Usage: corvanta-cli overview WORKDIR --month YYYY-MM [--pdf OUT.pdf]\n";
    QString workDir;
    QString month;
    QString pdf;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        // An option counts only when a value follows it. A trailing "--month" or "--pdf" falls
        // into the next branch as an unknown option.
        if ((a == QLatin1String("--month") || a == QLatin1String("--pdf")) && i + 1 < arguments.size()) {
            (a == QLatin1String("--month") ? month : pdf) = arguments.at(++i);
        } else if (a.startsWith(QLatin1String("--")) || !workDir.isEmpty()) {
            std::fputs(Usage, streams.err);
            return ExitUsage;
        } else {
            workDir = a;
        }
    }
    // Only the pattern is checked here. A month of 13 yields an invalid `QDate`, which the
    // validity test below refuses.
    const auto match = QRegularExpression(QStringLiteral("^(\\d{4})-(\\d{2})$")).match(month);
    const QDate first =
        match.hasMatch() ? QDate(match.captured(1).toInt(), match.captured(2).toInt(), 1) : QDate();
    if (workDir.isEmpty() || !first.isValid()) {
        std::fputs(Usage, streams.err);
        return ExitUsage;
    }
    // This is checked before the catalogue is opened, so a text-only run with "--pdf" fails
    // without touching the working directory.
    if (!pdf.isEmpty() && !qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        print(streams.err,
              QStringLiteral("corvanta-cli: overview --pdf needs a GUI application to lay out pages\n"));
        return ExitFailure;
    }
    // The text cache is filled at most once per process, and it is filled before the rows are
    // formatted.
    if (!TextCache::instance().isFilled())
        TextCache::instance().fill();
    Formats::setProcessWide();

    Catalogue catalogue;
    catalogue.setWorkDir(QDir::cleanPath(QDir::current().absoluteFilePath(workDir)));
    QString error;
    if (!catalogue.OpenCatalogue(&error)) {
        print(streams.err, QStringLiteral("corvanta-cli: ") + error + QLatin1Char('\n'));
        return ExitFailure;
    }
    const MonthOverview overview = collectMonthOverview(catalogue, first);
    if (pdf.isEmpty()) {
        // Start, device, cycle, result, release, print date, fingerprint, log file.
        static const int widths[] = {16, 13, 6, 15, 18, 10, 8};
        for (const OverviewRow &row : overview.rows) {
            const QStringList cells = overviewCells(row);
            QString line;
            for (qsizetype c = 0; c < cells.size(); ++c)
                line += cells.at(c).leftJustified(widths[c]) + QStringLiteral("  ");
            print(streams.out, line + row.fileName + QLatin1Char('\n'));
        }
        // The counts line follows the rows even when the month has none.
        print(streams.out, overviewCounts(overview) + QLatin1Char('\n'));
        return ExitOk;
    }
    ReportEngine::Document document;
    // The report project "Protokoll.rav" is looked up in the executable's folder, not in the
    // working directory.
    const QString project =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Protokoll.rav"));
    // The PDF path is resolved against the current directory. A failure in either building or
    // writing reports its error and returns status 1.
    if (!buildOverviewDocument(overview, project, &document, &error) ||
        !ReportEngine::writePdf(document, QDir::current().absoluteFilePath(pdf), &error)) {
        print(streams.err, QStringLiteral("corvanta-cli: ") + error + QLatin1Char('\n'));
        return ExitFailure;
    }
    return ExitOk;
}

} // namespace Cli
