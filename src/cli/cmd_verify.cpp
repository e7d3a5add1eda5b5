#include "catalogue.h"
#include "cli.h"
#include "jsonline.h"
#include "records.h"
#include "refresh.h"

#include <QDir>
#include <algorithm>

namespace Cli {

// verify WORKDIR [--json]: every entry's log against its fingerprint, and the
// logs no entry names. Exit 0 when no entry is changed or missing.
int verify(const QStringList &arguments, const Streams &streams)
{
    static const char Usage[] = "Usage: corvanta-cli verify WORKDIR [--json]\n";
    QString workDir;
    bool json = false;
    for (const QString &a : arguments) {
        if (a == QLatin1String("--json")) {
            json = true;
        } else if (a.startsWith(QLatin1String("--")) || !workDir.isEmpty()) {
            std::fputs(Usage, streams.err);
            return ExitUsage;
        } else {
            workDir = a;
        }
    }
    if (workDir.isEmpty()) {
        std::fputs(Usage, streams.err);
        return ExitUsage;
    }
    Catalogue catalogue;
    catalogue.setWorkDir(QDir::cleanPath(QDir::current().absoluteFilePath(workDir)));
    QString error;
    if (!catalogue.OpenCatalogue(&error)) {
        print(streams.err, QStringLiteral("corvanta-cli: ") + error + QLatin1Char('\n'));
        return ExitFailure;
    }

    std::vector<VerifiedLog> lines = verifyWorkDir(catalogue);
    const bool late = std::any_of(lines.begin(), lines.end(),
                                  [](const VerifiedLog &l) { return l.check.state == LogState::NotTaken; });
    if (late) {
        // A catalogue of an earlier version: its entries get their fingerprint
        // now, as the next refresh would give it, marked as taken late.
        CatalogueChange change(catalogue, Catalogue::LongLockWaitMs);
        if (!beginChange(change, streams))
            return ExitFailure;
        RefreshPlan plan = lateFingerprints(catalogue);
        if (!RefreshSteps::apply(catalogue.table(), plan, &error) ||
            !commitChange(change, std::move(plan.acts), streams))
            return ExitFailure;
        lines = verifyWorkDir(catalogue);
    }

    int changed = 0, missing = 0, unlisted = 0;
    std::vector<JournalAct> mismatches;
    for (const VerifiedLog &line : lines) {
        switch (line.check.state) {
        case LogState::Changed:
            ++changed;
            mismatches.push_back(mismatchAct(line.file, line.check.expected, line.check.found));
            break;
        case LogState::Missing:
            ++missing;
            break;
        case LogState::NotTaken: // only a log gone meanwhile: taken above otherwise
        case LogState::Unlisted:
            ++unlisted;
            break;
        case LogState::Intact:
            break;
        }
        if (json) {
            JsonLine out;
            out.add("file", line.file).add("state", logStateName(line.check.state));
            print(streams.out, out.text() + QLatin1Char('\n'));
        } else if (line.check.state != LogState::Intact) {
            print(streams.out,
                  QStringLiteral("%1  %2\n").arg(logStateName(line.check.state), -10).arg(line.file));
        }
    }
    if (!json) {
        print(
            streams.out,
            QStringLiteral("%1 changed, %2 missing, %3 unlisted\n").arg(changed).arg(missing).arg(unlisted));
    }
    // A found change is on record, whoever looks next.
    if (!mismatches.empty()) {
        CatalogueChange change(catalogue, Catalogue::LongLockWaitMs);
        if (!beginChange(change, streams) || !commitChange(change, std::move(mismatches), streams, false))
            return ExitFailure;
    }
    return changed == 0 && missing == 0 ? ExitOk : ExitFailure;
}

} // namespace Cli
