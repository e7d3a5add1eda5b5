#pragma once

#include "catalogue.h"
#include "datetime.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace ReportEngine {
class Document;
}

// How a run's batch stands, as its log says.
enum class BatchRelease
{
    Released,   // "Charge freigegeben"
    Refused,    // "Charge NICHT freigegeben": refused, or the run had errors
    Open,       // neither (yet)
    NotABatch,  // a maintenance event
    LogChanged, // the log's bytes are not those taken in: nothing is read from it
    LogMissing,
    LogDamaged,
};

// One entry of the overview.
struct OverviewRow
{
    DateTime start = 0;
    std::uint32_t deviceNumber = 0;
    std::uint8_t machineType = 0;
    std::uint32_t cycle = 0;
    QString resultCode;
    BatchRelease release = BatchRelease::Open;
    QDate printDate;   // invalid: not printed
    QByteArray sha256; // the fingerprint taken at intake (found now when none was taken)
    QString fileName;
};

// Every entry of one month, oldest first, with the number of entries per result.
struct MonthOverview
{
    QDate month; // its first day
    QDateTime made;
    std::vector<OverviewRow> rows;
    std::vector<std::pair<QString, int>>
        counts; // result code and entries, in the catalogue's order of results
};

// The month's entries of the catalogue, each log read for its release and
// checked against its fingerprint. Any day of the month will do.
MonthOverview collectMonthOverview(Catalogue &catalogue, const QDate &month);

// Entries a page of the overview lists.
constexpr int OverviewRowsPerPage = 50;

// The overview as a document of the report project's "ReportUebersicht"
// (A4, OverviewRowsPerPage entries a page, at least one page), for the
// preview, the printer or PDF/A. False with the engine's error.
bool buildOverviewDocument(const MonthOverview &overview, const QString &projectFile,
                           ReportEngine::Document *document, QString *error = nullptr);

// The texts of a row as the overview prints them: start, device, cycle,
// result, release, print date, short fingerprint.
QStringList overviewCells(const OverviewRow &row);
// "OK 20 · FEHLER 2 · …", then the total.
QString overviewCounts(const MonthOverview &overview);
QString releaseText(BatchRelease release);

class MonthOverviewTexts
{
    Q_DECLARE_TR_FUNCTIONS(MonthOverview)
};
