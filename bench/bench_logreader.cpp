// ReadLogFile on a two-hour log sampled 60 times a minute, against a plain
// read of the same file into memory. Both run in one process, so the ratio
// is what matters: the reader should cost at most three plain reads.
#include "logformat.h"
#include "logreader.h"
#include "recordwriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

const QString kName = QStringLiteral("000_000123456_001_00042.blg");

struct Fixture
{
    QTemporaryDir dir;
    Fixture()
    {
        using namespace LogFormat;
        LogGen::RecordWriter w;
        w.value(RecStart, 846066896);
        w.value(RecCycle, 42, 0, 2);
        w.value(RecDevice, 123456, 1, 1);
        w.raw(RecVersion, 221, 0, 3, 0, 0, 0, 0);
        w.name(RecStartUser1, "Anna Schmidt");
        const int samples = 120 * 60;
        for (int i = 0; i < samples; ++i) {
            // Heat to the cleaning phase, hold it, heat to disinfection, cool.
            const int minute = i / 60;
            const int t = minute < 5 ? 20 + minute * 6 : minute < 45 ? 53 : minute < 55 ? 60 + (minute - 45) * 3
                                                     : minute < 100 ? 91 : 70;
            const int gate = minute < 45 ? 20 : 5;
            const int conductivity = 400 + (i % 37);
            w.raw(RecSample, std::uint8_t(t), std::uint8_t(conductivity & 0xff), std::uint8_t(conductivity >> 8),
                  std::uint8_t(gate), 0);
        }
        w.value(RecEnd, 846066896 + 7200, 0, 1);
        w.pair(RecResult, 0, 0, 0x58, 0x02);
        w.pair(RecWater, 12, 8, 1, 55, 50);
        w.value(RecRelease, 846066896 + 7300);
        w.name(RecReleaseUser1, "Carla");
        w.value(RecUnlock, 846066896 + 7400);
        w.appendChecksum(kName.toLatin1());
        QFile f(dir.filePath(kName));
        f.open(QIODevice::WriteOnly);
        f.write(w.data());
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_PlainRead(benchmark::State &state)
{
    const QString path = fixture().dir.filePath(kName);
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        QByteArray data = file.readAll();
        benchmark::DoNotOptimize(data.data());
    }
}
BENCHMARK(BM_PlainRead);

void BM_ReadLogFile(benchmark::State &state)
{
    const QString dir = fixture().dir.path();
    // The record, samples and chart live on between reads, as in the main window.
    sctLogInfo info;
    CurveSamples samples;
    CurveData chart;
    for (auto _ : state) {
        const bool intact = ReadLogFile(dir, kName, info, samples, &chart);
        if (!intact)
            state.SkipWithError("the benchmark log is not intact");
        benchmark::DoNotOptimize(info.cleaningMinutes);
    }
}
BENCHMARK(BM_ReadLogFile);

// What the chart engine pays to walk the points of both curves once: the
// reader describes the curves as runs of samples and leaves the points to
// whoever draws them.
void BM_ChartPoints(benchmark::State &state)
{
    sctLogInfo info;
    CurveSamples samples;
    CurveData chart;
    ReadLogFile(fixture().dir.path(), kName, info, samples, &chart);
    // The coordinates of each curve copied out, as a drawing would, into
    // arrays of the series' size. Not push_back, nor a pair built first:
    // both cost GCC a trip through memory per point, which would be
    // measured instead of the walk.
    std::vector<double> xs(7201);
    std::vector<double> ys(7201);
    for (auto _ : state) {
        for (int series = 0; series < 2; ++series) {
            const CurveSeries &curve = chart.series(series);
            xs.resize(curve.size());
            ys.resize(curve.size());
            double *x = xs.data();
            double *y = ys.data();
            for (const CurvePoint &p : curve) {
                *x++ = p.x;
                *y++ = p.y;
            }
            benchmark::DoNotOptimize(xs.data());
            benchmark::DoNotOptimize(ys.data());
        }
    }
}
BENCHMARK(BM_ChartPoints);

} // namespace

BENCHMARK_MAIN();
