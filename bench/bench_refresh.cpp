// A catalogue refresh over 20,000 generated logs (12 samples per minute)
// against reading the same files with `cat` into /dev/null, in one run with
// a warm page cache. Target: the refresh costs at most 1.5 times the cat,
// on the calling thread (BM_Refresh*) and on the worker the window uses
// (BM_StartRefresh*, until the rows are applied).
//
// The first intake of the same logs as a writer does it (rows, fingerprints,
// one journal line per log flushed to disk, the catalogue saved: BM_Intake)
// against `sha256sum` of the same files: at most 1.0 times.
#include "benchlogs.h"
#include "catalogue.h"
#include "journal.h"
#include "refresh.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

constexpr int LogCount = 20000;

struct Fixture
{
    QTemporaryDir dir;
    QString work;
    Fixture()
    {
        work = dir.filePath(QStringLiteral("work"));
        Catalogue::initialiseWorkDir(work);
        const QString logs = QDir(work).filePath(QStringLiteral("Logs"));
        BenchLogs::write(logs, LogCount);
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_CatLogs(benchmark::State &state)
{
    const QString logs = QDir(fixture().work).filePath(QStringLiteral("Logs"));
    for (auto _ : state) {
        QProcess cat;
        cat.setWorkingDirectory(logs);
        cat.setStandardOutputFile(QProcess::nullDevice());
        cat.start(QStringLiteral("sh"),
                  {QStringLiteral("-c"), QStringLiteral("find . -name '*.blg' -exec cat {} +")});
        cat.waitForFinished(-1);
    }
}
BENCHMARK(BM_CatLogs)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

void BM_Sha256sumLogs(benchmark::State &state)
{
    const QString logs = QDir(fixture().work).filePath(QStringLiteral("Logs"));
    for (auto _ : state) {
        QProcess sum;
        sum.setWorkingDirectory(logs);
        sum.setStandardOutputFile(QProcess::nullDevice());
        sum.start(QStringLiteral("sh"),
                  {QStringLiteral("-c"), QStringLiteral("find . -name '*.blg' -exec sha256sum {} +")});
        sum.waitForFinished(-1);
    }
}
BENCHMARK(BM_Sha256sumLogs)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

// The fixture's working directory as it was: an empty catalogue, no journal.
void emptyWorkDir()
{
    QFile::remove(QDir(fixture().work).filePath(QStringLiteral("Journal.jsonl")));
    Catalogue empty;
    empty.setWorkDir(fixture().work);
    empty.OpenCatalogue();
    empty.table().createDataSet();
    empty.SaveCatalogue();
}

// The first intake: an empty catalogue and journal, every log read,
// fingerprinted, journaled and stored, the catalogue saved.
void BM_Intake(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        emptyWorkDir();
        Catalogue catalogue;
        catalogue.setWorkDir(fixture().work);
        catalogue.OpenCatalogue();
        state.ResumeTiming();
        CatalogueChange change(catalogue, Catalogue::LongLockWaitMs);
        change.begin();
        CatalogueRefresh(catalogue).RefreshCatalogue();
        if (!change.commit({}, true)) {
            state.SkipWithError("the intake was not stored");
            return;
        }
        state.counters["rows"] = catalogue.entryCount();
    }
    emptyWorkDir();
}
BENCHMARK(BM_Intake)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The parts of the intake after the reading: the journal's 20,000 lines in
// one append, and the catalogue's save.
void BM_IntakeJournal(benchmark::State &state)
{
    std::vector<JournalAct> acts;
    for (int i = 0; i < LogCount; ++i) {
        acts.push_back({QStringLiteral("intake"),
                        QJsonObject{{QStringLiteral("file"),
                                     QStringLiteral("%1_000100003_002_%2.blg").arg(i % 256).arg(i)},
                                    {QStringLiteral("sha256"), QString(64, QLatin1Char('a'))},
                                    {QStringLiteral("source"), QStringLiteral("folder")}}});
    }
    QTemporaryDir dir;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(dir.filePath(QStringLiteral("Journal.jsonl")));
        state.ResumeTiming();
        Journal(dir.filePath(QStringLiteral("Journal.jsonl"))).append(acts);
    }
}
BENCHMARK(BM_IntakeJournal)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

void BM_SaveCatalogue(benchmark::State &state)
{
    Catalogue catalogue;
    catalogue.setWorkDir(fixture().work);
    catalogue.OpenCatalogue();
    CatalogueRefresh(catalogue).RefreshCatalogue();
    QTemporaryDir dir;
    for (auto _ : state)
        catalogue.table().saveToFile(dir.filePath(QStringLiteral("Logs.cds")));
    state.counters["rows"] = catalogue.entryCount();
}
BENCHMARK(BM_SaveCatalogue)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// Starts the catalogue's background refresh and turns the event loop until
// its rows are applied; false when that has not happened within ten minutes.
bool refreshInBackground(Catalogue &catalogue)
{
    bool finished = false;
    const QMetaObject::Connection connection =
        QObject::connect(&catalogue, &Catalogue::refreshFinished, [&finished] { finished = true; });
    // Wakes the loop now and then, so that the time limit is looked at even
    // when the worker stays silent.
    QTimer wake;
    wake.start(100);
    const QDeadlineTimer deadline(std::chrono::minutes(10));
    catalogue.startRefresh();
    while (!finished && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QObject::disconnect(connection);
    return finished;
}

// Every row exists already: the everyday refresh after an import, on the
// calling thread.
void BM_RefreshExisting(benchmark::State &state)
{
    Catalogue catalogue;
    catalogue.setWorkDir(fixture().work);
    catalogue.OpenCatalogue();
    CatalogueRefresh(catalogue).RefreshCatalogue();
    for (auto _ : state)
        CatalogueRefresh(catalogue).RefreshCatalogue();
    state.counters["rows"] = catalogue.entryCount();
}
BENCHMARK(BM_RefreshExisting)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

// An empty catalogue: every log becomes a row.
void BM_RefreshEmpty(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Catalogue catalogue;
        catalogue.setWorkDir(fixture().work);
        catalogue.OpenCatalogue(); // the empty catalogue of the fixture: it is never saved
        state.ResumeTiming();
        CatalogueRefresh(catalogue).RefreshCatalogue();
        state.counters["rows"] = catalogue.entryCount();
    }
}
BENCHMARK(BM_RefreshEmpty)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The window's way: the refresh on a worker, from the request until the
// rows are applied on this thread and refreshFinished() has come.
void BM_StartRefreshExisting(benchmark::State &state)
{
    Catalogue catalogue;
    catalogue.setWorkDir(fixture().work);
    catalogue.OpenCatalogue();
    if (!refreshInBackground(catalogue)) {
        state.SkipWithError("the refresh did not finish");
        return;
    }
    for (auto _ : state) {
        if (!refreshInBackground(catalogue)) {
            state.SkipWithError("the refresh did not finish");
            return;
        }
    }
    state.counters["rows"] = catalogue.entryCount();
}
BENCHMARK(BM_StartRefreshExisting)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

void BM_StartRefreshEmpty(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Catalogue catalogue;
        catalogue.setWorkDir(fixture().work);
        catalogue.OpenCatalogue();
        state.ResumeTiming();
        if (!refreshInBackground(catalogue)) {
            state.SkipWithError("the refresh did not finish");
            return;
        }
        state.counters["rows"] = catalogue.entryCount();
    }
}
BENCHMARK(BM_StartRefreshEmpty)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
