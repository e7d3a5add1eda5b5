// The logs' fingerprints: SHA-256 throughput of both implementations on a
// 64 KB buffer (a typical log) and a 4 MB one (the steady rate). A first
// intake of many thousand logs should hash no slower than sha256sum, which
// reaches about 300 MB/s here; the bytes_per_second column is the figure.
#include "sha256.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

namespace {

using Sha256::Implementation;

void BM_Sha256(benchmark::State &state, Implementation impl, qsizetype size)
{
    if (!Sha256::isAvailable(impl)) {
        state.SkipWithError("this processor has no SHA extensions");
        return;
    }
    QByteArray data(size, Qt::Uninitialized);
    QRandomGenerator random(390);
    for (char &c : data)
        c = char(random.bounded(256));
    for (auto _ : state) {
        QByteArray digest = Sha256::hash(data, impl);
        benchmark::DoNotOptimize(digest.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * size);
    state.SetLabel(Sha256::name(impl));
}

BENCHMARK_CAPTURE(BM_Sha256, qt_64k, Implementation::Qt, 64 * 1024);
BENCHMARK_CAPTURE(BM_Sha256, shani_64k, Implementation::ShaNi, 64 * 1024);
BENCHMARK_CAPTURE(BM_Sha256, qt_4m, Implementation::Qt, 4 * 1024 * 1024);
BENCHMARK_CAPTURE(BM_Sha256, shani_4m, Implementation::ShaNi, 4 * 1024 * 1024);

} // namespace

BENCHMARK_MAIN();
