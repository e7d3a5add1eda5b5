// The everyday refresh, when nothing in the log folder changed since the
// last one: every log has its row and its file stamp, so nothing is read.
//   - 100,000 small logs against listing them with
//     `find LOGS -name '*.blg' -printf '%s %T@\n'`: at most 1.5 times;
//   - 10,000 logs of two-hour runs against `cat` of them: at most 0.25 times.
// One run each, warm cache; the catalogue is taken in once beforehand.
#include "benchlogs.h"
#include "catalogue.h"
#include "logfile.h"
#include "loggen.h"
#include "refresh.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

struct Fixture
{
    QTemporaryDir dir;
    QString work;
    QString logs;
    explicit Fixture(int count, bool small)
    {
        work = dir.filePath(QStringLiteral("work"));
        logs = QDir(work).filePath(QStringLiteral("Logs"));
        Catalogue::initialiseWorkDir(work);
        if (small) {
            // Short runs, so that 100,000 of them fit a test machine's disk.
            for (int i = 0; i < count; ++i) {
                LogGen::ProcessPlan p;
                p.seed = std::uint32_t(i);
                p.samplesPerMinute = 12;
                p.cleaningMinutes = 1;
                p.disinfectionMinutes = 1;
                p.deviceNumber = 100000 + std::uint32_t(i % 7);
                p.cycleNumber = std::uint32_t(i);
                const QByteArray records = LogGen::makeProcessLog(p);
                const QString name = QStringLiteral("log_%1.blg").arg(i);
                LogGen::writeLog(logs, name, LogGen::withChecksum(records, name));
            }
        } else {
            BenchLogs::write(logs, count);
        }
        Catalogue catalogue;
        catalogue.setWorkDir(work);
        catalogue.OpenCatalogue();
        CatalogueRefresh(catalogue).RefreshCatalogue();
        catalogue.SaveCatalogue();
    }
};

Fixture &fixture(int count)
{
    static std::map<int, std::unique_ptr<Fixture>> fixtures;
    auto &f = fixtures[count];
    if (!f)
        f = std::make_unique<Fixture>(count, count > 20000);
    return *f;
}

void shell(const QString &folder, const QString &command)
{
    QProcess p;
    p.setWorkingDirectory(folder);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(QStringLiteral("sh"), {QStringLiteral("-c"), command});
    p.waitForFinished(-1);
}

void BM_Find(benchmark::State &state)
{
    Fixture &f = fixture(int(state.range(0)));
    for (auto _ : state)
        shell(f.work, QStringLiteral("find Logs -name '*.blg' -printf '%s %T@\\n'"));
}

void BM_Cat(benchmark::State &state)
{
    Fixture &f = fixture(int(state.range(0)));
    for (auto _ : state)
        shell(f.logs, QStringLiteral("find . -name '*.blg' -exec cat {} +"));
}

void BM_RefreshUnchanged(benchmark::State &state)
{
    Fixture &f = fixture(int(state.range(0)));
    Catalogue catalogue;
    catalogue.setWorkDir(f.work);
    catalogue.OpenCatalogue();
    const int opened = RefreshSteps::logsOpened();
    for (auto _ : state)
        CatalogueRefresh(catalogue).RefreshCatalogue();
    state.counters["rows"] = catalogue.entryCount();
    state.counters["read"] = RefreshSteps::logsOpened() - opened;
}

// Its parts: listing the folder, and taking the catalogue's keys and stamps.
void BM_Scan(benchmark::State &state)
{
    Fixture &f = fixture(int(state.range(0)));
    RefreshReporter quiet;
    for (auto _ : state)
        benchmark::DoNotOptimize(RefreshSteps::scan(f.logs, quiet));
}

void BM_TakeKeys(benchmark::State &state)
{
    Fixture &f = fixture(int(state.range(0)));
    Catalogue catalogue;
    catalogue.setWorkDir(f.work);
    catalogue.OpenCatalogue();
    for (auto _ : state)
        benchmark::DoNotOptimize(CatalogueKeys::take(catalogue.table()));
}

BENCHMARK(BM_Scan)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TakeKeys)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Find)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_RefreshUnchanged)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_Cat)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_RefreshUnchanged)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
