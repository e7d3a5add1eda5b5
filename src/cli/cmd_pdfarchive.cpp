/*
 * Implements the archive command: it reads a working directory and an optional output folder,
 * requires a GUI application, fills the text cache and sets process-wide formats, then opens the
 * catalogue and hands its entries, oldest first, to archiveEntries. Each refused record and any
 * overall error goes to standard error. The count of written records goes to standard output, and
 * the exit code follows the outcome.
 */
#include "catalogue.h"
#include "cli.h"
#include "recordarchive.h"
#include "textcache.h"

#include <QDir>
#include <QGuiApplication>
#include <algorithm>

namespace Cli {

// archive WORKDIR [--out DIR]: every entry's record that the archive lacks,
// as PDF/A-3b with its log inside; prints the number written.
int archive(const QStringList &arguments, const Streams &streams)
{
    static const char Usage[] = "Usage: corvanta-cli archive WORKDIR [--out DIR]\n";
    QString workDir;
    QString out;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        // --out is taken once and only with a value after it. A second --out, or one as the last
        // argument, falls to the usage branch below.
        if (a == QLatin1String("--out") && i + 1 < arguments.size() && out.isEmpty()) {
            out = arguments.at(++i);
        } else if (a.startsWith(QLatin1String("--")) || !workDir.isEmpty()) {
            std::fputs(Usage, streams.err);
            return ExitUsage;
        } else {
            workDir = a;
        }
    }
    // Catches `--out ""`, which the loop consumes but which leaves out empty.
    if (workDir.isEmpty() || (arguments.contains(QStringLiteral("--out")) && out.isEmpty())) {
        std::fputs(Usage, streams.err);
        return ExitUsage;
    }
    // Records lay out text and draw charts.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        print(streams.err,
              QStringLiteral("corvanta-cli: archive needs a GUI application to lay out records\n"));
        return ExitFailure;
    }
    if (!TextCache::instance().isFilled())
        TextCache::instance().fill();
    Formats::setProcessWide();

    workDir = QDir::cleanPath(QDir::current().absoluteFilePath(workDir));
    // Without --out the records go to Archiv inside the working directory, e.g. /data/work gives
    // /data/work/Archiv.
    out = out.isEmpty() ? QDir(workDir).filePath(QStringLiteral("Archiv"))
                        : QDir::cleanPath(QDir::current().absoluteFilePath(out));
    Catalogue catalogue;
    catalogue.setWorkDir(workDir);
    QString error;
    if (!catalogue.OpenCatalogue(&error)) {
        print(streams.err, QStringLiteral("corvanta-cli: ") + error + QLatin1Char('\n'));
        return ExitFailure;
    }
    std::vector<CatalogueEntry> entries = catalogue.entries({});
    std::reverse(entries.begin(), entries.end()); // oldest first

    const ArchiveOutcome outcome = archiveEntries(workDir, out, entries);
    for (const RefusedRecord &refused : outcome.refused)
        print(streams.err, QStringLiteral("corvanta-cli: ") + refused.reason + QLatin1Char('\n'));
    if (!outcome.error.isEmpty())
        print(streams.err, QStringLiteral("corvanta-cli: ") + outcome.error + QLatin1Char('\n'));
    print(streams.out, QString::number(outcome.written.size()) + QLatin1Char('\n'));
    // The count is printed even when the run fails; only the exit status tells failure.
    return outcome.ok() ? ExitOk : ExitFailure;
}

} // namespace Cli
