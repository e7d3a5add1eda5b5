// How long the window's event loop stalls while long work runs: a 10 ms
// timer records how late it fires while the window refreshes 20,000 new logs
// and while it exports them. Target: the longest stall under 50 ms. The
// refresh's own time is reported beside the same refresh run in place.
#include "benchlogs.h"
#include "catalogue.h"
#include "dialogs.h"
#include "refresh.h"
#include "textcache.h"
#include "thaupt.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int Logs = 20000;

struct Fixture
{
    QTemporaryDir dir;
    QString work;
    QString ini;
    QString backup;
    Fixture()
    {
        work = dir.filePath(QStringLiteral("work"));
        ini = dir.filePath(QStringLiteral("bench.ini"));
        backup = dir.filePath(QStringLiteral("backup"));
        QDir().mkpath(backup);
        Catalogue::initialiseWorkDir(work);
        BenchLogs::write(work + QStringLiteral("/Logs"), Logs);
        QFile file(ini);
        if (file.open(QIODevice::WriteOnly))
            file.write("[PATH]\nWORK=" + work.toUtf8() + "\n");
    }
    // An empty catalogue again, so that every log is new to the refresh.
    void emptyCatalogue()
    {
        QFile::remove(QDir(work).filePath(QStringLiteral("Logs.cds")));
        Catalogue::initialiseWorkDir(work);
    }
    StartupEnvironment environment() const
    {
        StartupEnvironment e;
        e.programFilePath = QCoreApplication::applicationDirPath() + QStringLiteral("/corvanta-printer");
        e.currentDir = dir.path();
        e.iniPath = ini;
        e.volumes = [] { return QList<Platform::Volume>(); };
        return e;
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

// The window shown on the fixture's working directory; none, with the
// reason given to the benchmark, when it cannot start.
std::unique_ptr<THaupt> shownWindow(benchmark::State &state)
{
    auto window = std::make_unique<THaupt>(fixture().environment());
    QString error;
    if (!window->initialise(&error)) {
        state.SkipWithError(qPrintable(error));
        return nullptr;
    }
    window->closeWithoutSave = true;
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) {
        state.SkipWithError("the window was not shown");
        return nullptr;
    }
    // The first paints (fonts, styles, the grid's rows) belong to start-up.
    QTest::qWait(500);
    return window;
}

// Runs `start` in a shown window and waits until its work has ended (or,
// with `idleMilliseconds`, that long); the longest lateness of a 10 ms
// timer meanwhile, in milliseconds. The timer's first tick after the end
// counts too: the work's last step runs just before it ends.
double longestStall(THaupt &window, const std::function<void()> &start, double *seconds,
                    int idleMilliseconds = 0)
{
    QElapsedTimer sinceTick;
    double worst = 0;
    bool done = false;
    QEventLoop loop;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        worst = std::max(worst, sinceTick.nsecsElapsed() / 1e6 - 10.0);
        sinceTick.restart();
        if (done)
            loop.quit();
    });
    QObject::connect(&window, &THaupt::workFinished, &loop, [&] { done = true; });
    if (idleMilliseconds > 0)
        QTimer::singleShot(idleMilliseconds, &loop, [&] { done = true; });
    QElapsedTimer clock;
    clock.start();
    sinceTick.start();
    tick.start();
    start();
    if (window.isBusy() || idleMilliseconds > 0 || done)
        loop.exec();
    *seconds = clock.nsecsElapsed() / 1e9;
    return worst;
}

// The noise floor: the same timer in the same window while nothing runs.
void BM_StallIdle(benchmark::State &state)
{
    const std::unique_ptr<THaupt> window = shownWindow(state);
    if (!window)
        return;
    double worst = 0, seconds = 0;
    for (auto _ : state)
        worst = std::max(worst, longestStall(
                                    *window, [] {}, &seconds, 3000));
    state.counters["longest_stall_ms"] = worst;
}

void BM_StallWhileRefreshing(benchmark::State &state)
{
    Fixture &f = fixture();
    double worst = 0, seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.emptyCatalogue();
        const std::unique_ptr<THaupt> window = shownWindow(state);
        if (!window)
            return;
        state.ResumeTiming();
        worst = std::max(worst, longestStall(
                                    *window, [&] { window->refreshCatalogue(); }, &seconds));
        if (window->catalogue().entryCount() == 0)
            state.SkipWithError("nothing refreshed");
    }
    state.counters["longest_stall_ms"] = worst;
    state.counters["refresh_s"] = seconds;
}

void BM_RefreshInPlace(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.emptyCatalogue();
        Catalogue catalogue;
        catalogue.setWorkDir(f.work);
        catalogue.OpenCatalogue();
        state.ResumeTiming();
        CatalogueRefresh(catalogue).RefreshCatalogue();
    }
}

void BM_StallWhileExporting(benchmark::State &state)
{
    Fixture &f = fixture();
    f.emptyCatalogue();
    {
        Catalogue catalogue;
        catalogue.setWorkDir(f.work);
        catalogue.OpenCatalogue();
        CatalogueRefresh(catalogue).RefreshCatalogue();
        catalogue.SaveCatalogue();
    }
    const std::unique_ptr<THaupt> window = shownWindow(state);
    if (!window)
        return;
    double worst = 0, seconds = 0;
    for (auto _ : state) {
        const auto exportNow = [&] {
            Dialogs::answerNextPaths({f.backup});
            Dialogs::answerNext({QMessageBox::Ok});
            window->mnuExportClick();
        };
        worst = std::max(worst, longestStall(*window, exportNow, &seconds));
    }
    state.counters["longest_stall_ms"] = worst;
    state.counters["export_s"] = seconds;
}

} // namespace

BENCHMARK(BM_StallIdle)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_StallWhileRefreshing)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RefreshInPlace)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StallWhileExporting)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TextCache::instance().fill();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
