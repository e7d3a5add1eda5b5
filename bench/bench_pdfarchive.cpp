// The PDF archive against printing to PDF: 1,000 entries of a working
// directory, each record built from its log and written as a PDF/A-1b file
// (BuildReport with the intake fingerprint, then writePdf: what "report
// --pdf" does), against archiveEntries writing the same records as PDF/A-3b
// with the log embedded, each under the working directory's lock and
// journaled. Reports the milliseconds per entry of both and their ratio.
// Target: the archive takes at most 1.3 times as long per entry.
#include "catalogue.h"
#include "logfile.h"
#include "loggen.h"
#include "recordarchive.h"
#include "refresh.h"
#include "reportbuilder.h"
#include "reportdocument.h"
#include "reportfill.h"
#include "reportpdf.h"
#include "textcache.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Entries = 1000;

// Logs of a few machines, every 50th an event and every 9th run failed, under
// the download's names (which the catalogue keeps whole: 30 characters at most).
void writeLogs(const QString &logFolder)
{
    for (int i = 0; i < Entries; ++i) {
        QByteArray records;
        if (i % 50 == 49) {
            LogGen::EventPlan e;
            e.kind = LogGen::EventKind(i % 3);
            e.deviceNumber = 100000 + std::uint32_t(i % 7);
            e.cycleNumber = std::uint32_t(i);
            records = LogGen::makeEventLog(e);
        } else {
            LogGen::ProcessPlan p;
            p.seed = std::uint32_t(i);
            p.deviceNumber = 100000 + std::uint32_t(i % 7);
            p.machineType = std::uint8_t(i % 5);
            p.firmware = i % 2 ? 222 : 221;
            p.cycleNumber = std::uint32_t(i);
            p.start = p.start.addSecs(qint64(i) * 3600);
            p.errorFlags = i % 9 == 0 ? 4u : 0u;
            records = LogGen::makeProcessLog(p);
        }
        const QString name = LogGen::downloadFileName(i % 256, LogGen::downloadInfo(records));
        LogGen::writeLog(logFolder, name, LogGen::withChecksum(records, name));
    }
}

struct Fixture
{
    QTemporaryDir dir;
    QString work;
    std::vector<CatalogueEntry> entries;
    int runs = 0;
    Fixture()
    {
        work = dir.filePath(QStringLiteral("work"));
        Catalogue::initialiseWorkDir(work);
        writeLogs(QDir(work).filePath(Catalogue::LogFolderName));
        Catalogue catalogue;
        catalogue.setWorkDir(work);
        catalogue.OpenCatalogue();
        CatalogueRefresh(catalogue).RefreshCatalogue();
        CatalogueChange(catalogue).commit({}, true);
        entries = catalogue.entries({});
        if (entries.size() != size_t(Entries))
            qFatal("the catalogue took %d of %d logs in", int(entries.size()), Entries);
    }
    // A folder no run has written to yet.
    QString freshFolder(const char *what)
    {
        return dir.filePath(QLatin1String(what) + QString::number(++runs));
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

QString projectFile()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/Protokoll.rav"));
}

// Prints one entry's record to PDF as "report --pdf" does; false with the reason.
bool printRecord(ReportBuilder &builder, const CatalogueEntry &entry, const QDir &out, QString *error)
{
    const RecordEvidence evidence{entry.sha256, DateTimes::datePart(entry.intakeTime)};
    ReportEngine::Document document;
    return builder.BuildReport(entry.fileName, reportKindForCode(entry.resultCode), evidence, error) ==
               ReportBuilder::Outcome::Shown &&
           builder.reportStream().seek(0) &&
           ReportEngine::Document::read(&builder.reportStream(), &document, error) &&
           ReportEngine::writePdf(document, out.filePath(entry.fileName + QStringLiteral(".pdf")), error);
}

// The two take turns a hundred entries at a time, so that other work on the
// machine weighs on both alike; the time reported is the archive's.
void BM_ArchiveAgainstPrint(benchmark::State &state)
{
    constexpr size_t Block = 100;
    Fixture &f = fixture();
    ReportBuilder builder;
    builder.setProjectFile(projectFile());
    builder.setLogFolder(QDir(f.work).filePath(Catalogue::LogFolderName));
    ArchiveOptions options;
    options.projectFile = projectFile();
    const size_t n = f.entries.size();
    for (auto _ : state) {
        const QDir printed(f.freshFolder("print"));
        QDir().mkpath(printed.path());
        const QString archive = f.freshFolder("archive");
        qint64 printNs = 0, archiveNs = 0;
        for (size_t first = 0; first < n; first += Block) {
            const std::vector<CatalogueEntry> block(f.entries.begin() + qsizetype(first),
                                                    f.entries.begin() + qsizetype(qMin(first + Block, n)));
            QElapsedTimer clock;
            clock.start();
            for (const CatalogueEntry &entry : block) {
                QString error;
                if (!printRecord(builder, entry, printed, &error)) {
                    state.SkipWithError(error.toUtf8().constData());
                    return;
                }
            }
            printNs += clock.nsecsElapsed();
            clock.restart();
            const ArchiveOutcome outcome = archiveEntries(f.work, archive, block, options);
            archiveNs += clock.nsecsElapsed();
            if (!outcome.ok() || outcome.written.size() != block.size()) {
                state.SkipWithError(outcome.error.isEmpty() ? "not every record was archived"
                                                            : outcome.error.toUtf8().constData());
                return;
            }
        }
        state.SetIterationTime(double(archiveNs) / 1e9);
        state.counters["print_ms"] = double(printNs) / 1e6 / double(n);
        state.counters["archive_ms"] = double(archiveNs) / 1e6 / double(n);
        state.counters["ratio"] = double(archiveNs) / double(printNs);
    }
}
BENCHMARK(BM_ArchiveAgainstPrint)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3)->UseManualTime();

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Formats::setProcessWide();
    TextCache::instance().fill();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
