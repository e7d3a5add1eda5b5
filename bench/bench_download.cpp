// The log download at its real 20 ms tick: 500 logs from the simulated
// controller on loopback, through the program's link socket. The protocol
// moves at most one block per tick (50 blocks per second); the target is
// 95 % of that, 47.5 blocks per second. Counters: blocks, blocks_per_s and
// share_of_limit (blocks per second / 50).
#include "controllersim.h"
#include "downloadrun.h"
#include "logbatch.h"
#include "udplink.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int LogCount = 500;

// Writes a mixed batch of 500 logs, at 12 samples per minute, into a temporary folder that the
// simulated controller serves as its log folder.
struct Source
{
    QTemporaryDir dir;
    Source()
    {
        LogGen::BatchOptions batch;
        batch.count = LogCount;
        batch.kind = LogGen::BatchKind::Mix;
        batch.samplesPerMinute = 12;
        for (const LogGen::BatchEntry &entry : LogGen::makeBatch(batch))
            LogGen::writeLog(dir.path(), entry.file.name, entry.file.bytes);
    }
};

void BM_Download500Logs(benchmark::State &state)
{
    // Static, so the logs are written once and reused on later calls.
    static Source source;
    Kt390Sim::ControllerOptions options;
    options.address = QHostAddress(QStringLiteral("127.0.0.5"));
    options.textPort = 0;
    options.logDir = source.dir.path();
    // Block size comes from the benchmark argument; 4096 is the only one registered.
    options.blockSize = int(state.range(0));
    Kt390Sim::ControllerSim controller(options);
    QString error;
    if (!controller.start(&error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    UdpLink link;
    double blocks = 0;
    double seconds = 0;
    for (auto _ : state) {
        // A fresh working folder each pass, so every log is downloaded again.
        QTemporaryDir work;
        DownloadSettings settings;
        settings.workDir = work.path();
        settings.deviceIp = options.address.toString();
        settings.devicePort = controller.blockPort();
        settings.devicePassword = options.password;
        std::uint8_t counter = 0;
        DownloadRun run(settings, counter, linkSender(link));
        installDownloadHandler(link, run.download());
        // dataReplies counts up across passes, so this pass's block count is the difference taken
        // after the run.
        const int before = controller.stats().dataReplies;
        QElapsedTimer clock;
        clock.start();
        bool ok = false;
        // finished ends the nested event loop started by exec below and records whether the
        // download succeeded.
        QObject::connect(&run, &DownloadRun::finished, [&ok](bool success) {
            ok = success;
            QCoreApplication::exit();
        });
        run.start(true);
        QCoreApplication::exec();
        seconds += clock.nsecsElapsed() / 1e9;
        blocks += controller.stats().dataReplies - before;
        // Clears the link's read handler, which was installed for this pass's run, before run is
        // destroyed at the end of the pass.
        link.clearOnUDPRead();
        if (!ok || run.download().writtenFiles().size() != LogCount)
            state.SkipWithError("the download did not bring every log");
    }
    // blocks is averaged per pass, while the rate uses the summed time; share_of_limit divides by
    // 50 blocks per second, so 47.5 blocks per second gives 0.95.
    state.counters["blocks"] = blocks / double(state.iterations());
    state.counters["blocks_per_s"] = blocks / seconds;
    state.counters["share_of_limit"] = blocks / seconds / 50.0;
}
// One pass only, reported in seconds of wall time.
BENCHMARK(BM_Download500Logs)->Arg(4096)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    // The application object must exist before the event loop is turned by QCoreApplication::exec
    // in the benchmark.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
