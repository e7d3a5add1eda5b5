/*
 * Builds a month's overview of catalogue entries and turns it into a report document.
 * collectMonthOverview reads the month's entries oldest first, rereads each entry's log to decide
 * its release and fingerprint, and counts entries per result. buildOverviewDocument then runs the
 * project's "ReportUebersicht" report once per page of OverviewRowsPerPage rows, setting that
 * page's parameters through setPageParams, and appendPages joins the pages of every run into one
 * document. overviewCells, releaseText and overviewCounts give the texts the report prints.
 */
#include "monthoverview.h"

#include "logreader.h"
#include "reportdocument.h"
#include "reportfill.h"
#include "reportproject.h"
#include "sha256.h"
#include "text1252.h"

#include <QDir>
#include <algorithm>
#include <map>

namespace {

// These three results count as maintenance events, not batches.
bool isEvent(EntryResult result)
{
    return result == EntryResult::FilterChange || result == EntryResult::CartridgeChange ||
           result == EntryResult::ServiceKit;
}

// Checks in order: missing log, fingerprint mismatch, unreadable record, event, then the release
// flags. `found` is set whenever the log could be read, even when a later check fails.
BatchRelease releaseOf(const QString &logFolder, const CatalogueEntry &entry, QByteArray *found)
{
    QByteArray bytes;
    if (!readLogBytes(logFolder, entry.fileName, &bytes))
        return BatchRelease::LogMissing;
    *found = Sha256::hashHex(bytes);
    // An entry with no stored fingerprint skips the comparison; its freshly computed one becomes
    // the row's fingerprint.
    if (!entry.sha256.isEmpty() && *found != entry.sha256)
        return BatchRelease::LogChanged;
    sctLogInfo info;
    CurveSamples samples;
    if (!ReadLogData(bytes, Text1252::encode(entry.fileName), info, samples, nullptr).intact)
        return BatchRelease::LogDamaged;
    if (isEvent(entry.result))
        return BatchRelease::NotABatch;
    // As the record's release block decides it.
    if (info.errorFlags != 0 || (info.resultFlags & 0x10))
        return BatchRelease::Refused;
    if (info.resultFlags & 0x08)
        return BatchRelease::Released;
    return BatchRelease::Open;
}

// The page's rows, one line per entry in each column.
void setPageParams(ReportEngine::Project &project, const MonthOverview &overview, int page, int pages)
{
    // Each key names two report parameters: "txt" plus the key holds the heading and the key alone
    // holds the column's lines, so the keys must match the names the report uses.
    static const char *const columns[] = {"Start",    "Geraet",     "Zyklus", "Ergebnis",
                                          "Freigabe", "Druckdatum", "Sha256"};
    const QStringList headings = {MonthOverviewTexts::tr("Start"),    MonthOverviewTexts::tr("Gerät"),
                                  MonthOverviewTexts::tr("Zyklus"),   MonthOverviewTexts::tr("Ergebnis"),
                                  MonthOverviewTexts::tr("Freigabe"), MonthOverviewTexts::tr("Druckdatum"),
                                  MonthOverviewTexts::tr("SHA-256")};
    const QString month = overview.month.toString(QStringLiteral("MM.yyyy"));
    project.setParam(QStringLiteral("txtUebersicht"), MonthOverviewTexts::tr("Monatsübersicht"));
    project.setParam(QStringLiteral("Monat"), month);
    project.setParam(QStringLiteral("txtZusammenfassung"), MonthOverviewTexts::tr("Einträge je Ergebnis"));
    project.setParam(QStringLiteral("Zusammenfassung"), overviewCounts(overview));
    project.setParam(QStringLiteral("Fusszeile"),
                     MonthOverviewTexts::tr(
                         "Erstellt am %1. SHA-256: die ersten 8 Zeichen des Fingerabdrucks der Logdatei "
                         "bei ihrer Aufnahme.")
                         .arg(Formats::formatDateTime(DateTimes::fromQDateTime(overview.made))));
    project.setParam(QStringLiteral("txtUnterschrift"),
                     MonthOverviewTexts::tr("Geprüft: Datum, Unterschrift"));
    project.setParam(QStringLiteral("Seite"),
                     MonthOverviewTexts::tr("Seite %1 von %2").arg(page + 1).arg(pages));

    std::vector<QStringList> cells(std::size(columns));
    // Example: 120 rows on page 1 (the second) give first 50 and last min(120, 100) = 100, rows 50
    // to 99; page 2 gets rows 100 to 119. With no rows, page 0 leaves every column empty.
    const size_t first = size_t(page) * OverviewRowsPerPage;
    const size_t last = std::min(overview.rows.size(), first + OverviewRowsPerPage);
    for (size_t i = first; i < last; ++i) {
        const QStringList row = overviewCells(overview.rows[i]);
        for (size_t c = 0; c < cells.size(); ++c)
            cells[c] << row.at(qsizetype(c));
    }
    for (size_t c = 0; c < cells.size(); ++c) {
        project.setParam(QStringLiteral("txt") + QLatin1String(columns[c]), headings.at(qsizetype(c)));
        // Rows are joined by newlines, so the n-th line of every column belongs to the same entry.
        project.setParam(QLatin1String(columns[c]), cells[c].join(QLatin1Char('\n')));
    }
}

// Appends the pages of `from` to `to`, with their pictures.
void appendPages(const ReportEngine::Document &from, ReportEngine::Document &to)
{
    for (const ReportEngine::DocumentPage &source : from.pages()) {
        ReportEngine::DocumentPage page = source;
        for (ReportEngine::DocumentItem &item : page.items) {
            // A picture item refers by index to its own document's picture list, so its data is
            // added to `to` and the item takes the new index.
            if (item.picture >= 0) {
                const ReportEngine::DocumentPicture &picture = from.pictures().at(item.picture);
                item.picture = to.addPicture(picture.format, picture.data);
            }
        }
        to.addPage(page);
    }
}

} // namespace

QString releaseText(BatchRelease release)
{
    switch (release) {
    case BatchRelease::Released:
        return MonthOverviewTexts::tr("freigegeben");
    case BatchRelease::Refused:
        return MonthOverviewTexts::tr("nicht freigegeben");
    case BatchRelease::Open:
        return MonthOverviewTexts::tr("offen");
    case BatchRelease::NotABatch:
        // Events show a dash instead of a release text.
        return QStringLiteral("--");
    case BatchRelease::LogChanged:
        return MonthOverviewTexts::tr("Log verändert");
    case BatchRelease::LogMissing:
        return MonthOverviewTexts::tr("Log fehlt");
    case BatchRelease::LogDamaged:
        return MonthOverviewTexts::tr("Log fehlerhaft");
    }
    // Reached only for a value outside the enumeration.
    return QString();
}

QStringList overviewCells(const OverviewRow &row)
{
    // The order of these texts is the order of the columns in setPageParams; the fingerprint is
    // cut to its first 8 characters, as the footer states.
    return {Formats::formatDate(row.start) + QLatin1Char(' ') +
                DateTimes::timePart(row.start).toString(QStringLiteral("HH:mm")),
            deviceNumberText(row.deviceNumber, row.machineType),
            QString::number(row.cycle),
            row.resultCode,
            releaseText(row.release),
            row.printDate.isValid()
                ? Formats::formatDate(DateTimes::fromDateAndTime(row.printDate, QTime(0, 0)))
                : QStringLiteral("--"),
            QString::fromLatin1(row.sha256.left(8))};
}

QString overviewCounts(const MonthOverview &overview)
{
    QStringList parts;
    for (const auto &[code, count] : overview.counts)
        parts << QStringLiteral("%1 %2").arg(code).arg(count);
    const QString total = MonthOverviewTexts::tr("Einträge gesamt: %1").arg(overview.rows.size());
    return parts.isEmpty() ? total : parts.join(QStringLiteral(" · ")) + QStringLiteral(" — ") + total;
}

MonthOverview collectMonthOverview(Catalogue &catalogue, const QDate &month)
{
    MonthOverview overview;
    // Normalised to the first day, so any day of the month selects the same month.
    overview.month = QDate(month.year(), month.month(), 1);
    overview.made = QDateTime::currentDateTime();
    EntryQuery query;
    query.month = overview.month;
    std::vector<CatalogueEntry> entries = catalogue.entries(query);
    // Ties of the start time are ordered by file name, so the row order does not depend on the
    // catalogue's order.
    std::stable_sort(entries.begin(), entries.end(), [](const CatalogueEntry &a, const CatalogueEntry &b) {
        return a.start != b.start ? a.start < b.start : a.fileName < b.fileName;
    });

    const QString folder = catalogue.logFolder();
    // Known results in the catalogue's order, each named by the code of its
    // first entry; codes the catalogue does not know after them, by name.
    struct Count
    {
        QString code;
        int entries = 0;
    };
    // Keyed by the result's enumeration value; known results use an empty name so all their
    // entries share one count, while unknown results also key on their code and are counted per
    // code.
    std::map<std::pair<int, QString>, Count> counts;
    for (const CatalogueEntry &entry : entries) {
        OverviewRow row;
        row.start = entry.start;
        row.deviceNumber = entry.deviceNumber;
        row.machineType = entry.machineType;
        row.cycle = entry.cycle;
        row.resultCode = entry.resultCode;
        row.printDate = entry.printDate;
        row.fileName = entry.fileName;
        QByteArray found;
        row.release = releaseOf(folder, entry, &found);
        // The stored fingerprint wins; the one found now is used only when none was stored, and
        // stays empty when the log is missing.
        row.sha256 = entry.sha256.isEmpty() ? found : entry.sha256;
        overview.rows.push_back(row);
        const bool known = entry.result != EntryResult::Unknown;
        Count &count = counts[{int(entry.result), known ? QString() : entry.resultCode}];
        // The first entry of a result gives the count its displayed code.
        if (count.entries++ == 0)
            count.code = entry.resultCode;
    }
    for (const auto &[key, count] : counts)
        overview.counts.emplace_back(count.code, count.entries);
    return overview;
}

bool buildOverviewDocument(const MonthOverview &overview, const QString &projectFile,
                           ReportEngine::Document *document, QString *error)
{
    ReportEngine::Project project;
    project.setProjectFile(projectFile);
    if (!project.open(error))
        return false;
    const QString report = QStringLiteral("ReportUebersicht");
    // A project without that report fails with its own error naming both the file and the report.
    if (!project.selectReport(report)) {
        if (error)
            *error = MonthOverviewTexts::tr("Das Berichtsprojekt \"%1\" enthält keinen Bericht \"%2\".")
                         .arg(QDir::toNativeSeparators(projectFile), report);
        return false;
    }
    const int rows = int(overview.rows.size());
    // Example: 0 rows give 1 page, 50 rows 1 page, 51 rows 2 pages.
    const int pages = std::max(1, (rows + OverviewRowsPerPage - 1) / OverviewRowsPerPage);
    ReportEngine::Document all;
    for (int page = 0; page < pages; ++page) {
        // Cleared before every page so no parameter of the previous page carries over.
        project.clearParams();
        setPageParams(project, overview, page, pages);
        ReportEngine::Document one;
        // A failure on any page abandons the whole overview; `*document` is only assigned after
        // all pages succeed.
        if (!project.execute(&one, error))
            return false;
        appendPages(one, all);
    }
    // The title is set on the joined document, since appendPages copies only pages and pictures.
    all.setTitle(
        MonthOverviewTexts::tr("Monatsübersicht %1").arg(overview.month.toString(QStringLiteral("MM.yyyy"))));
    *document = all;
    return true;
}
