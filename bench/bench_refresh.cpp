// A catalogue refresh over 20,000 generated logs (12 samples per minute)
// against reading the same files with `cat` into /dev/null, in one run with
// a warm page cache. Target: the refresh costs at most 1.5 times the cat.
#include "catalogue.h"
#include "benchlogs.h"
#include "refresh.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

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
        cat.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("find . -name '*.blg' -exec cat {} +")});
        cat.waitForFinished(-1);
    }
}
BENCHMARK(BM_CatLogs)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

// Every row exists already: the everyday refresh after an import.
void BM_RefreshExisting(benchmark::State &state)
{
    Catalogue catalogue;
    catalogue.setWorkDir(fixture().work);
    catalogue.OpenCatalogue();
    catalogue.setEventPump([] { QCoreApplication::processEvents(); });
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
        catalogue.setEventPump([] { QCoreApplication::processEvents(); });
        state.ResumeTiming();
        CatalogueRefresh(catalogue).RefreshCatalogue();
        state.counters["rows"] = catalogue.entryCount();
    }
}
BENCHMARK(BM_RefreshEmpty)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
