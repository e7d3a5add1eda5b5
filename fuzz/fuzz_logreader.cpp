// The log reader on arbitrary bytes: the first byte chooses how many of the
// following bytes form the file name, the rest is the file.
#include "cycleevaluation.h"
#include "logformat.h"
#include "logreader.h"
#include "sampleblock.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

struct Point
{
    double x;
    double y;
    bool operator==(const Point &other) const { return x == other.x && y == other.y; }
};

// The points of a series, checked against what any series must satisfy.
std::vector<Point> checkedPoints(const CurveSeries &series, bool temperature)
{
    std::vector<Point> points;
    for (const CurvePoint &p : series) {
        // x counts up from 0 without gaps on the temperature curve; the
        // conductivity curve leaves out samples without a value.
        check(temperature ? p.x == double(points.size()) : (points.empty() || p.x > points.back().x));
        check(temperature || p.y != 0);
        check(p.x <= 7200);
        points.push_back({p.x, p.y});
    }
    check(points.size() == series.size());
    return points;
}

// The evaluation over stretches of the samples, passed over at once where
// their range allows, must end as single steps do.
void checkEvaluation(const CurveSamples &samples, std::size_t stretch)
{
    CycleEvaluation steps;
    CycleEvaluation stretches;
    sctLogInfo stepInfo;
    sctLogInfo stretchInfo;
    for (std::size_t begin = 0; begin < samples.size(); begin += stretch) {
        const std::size_t end = std::min(samples.size(), begin + stretch);
        CycleEvaluation::SampleRange range{255, 0, 255};
        for (std::size_t i = begin; i < end; ++i) {
            const CurveSample &s = samples[i];
            steps.step(s.temperature, s.phaseGate, 12, stepInfo);
            range.minTemperature = std::min(range.minTemperature, s.temperature);
            range.maxTemperature = std::max(range.maxTemperature, s.temperature);
            range.minPhaseGate = std::min(range.minPhaseGate, s.phaseGate);
        }
        stretches.run(samples.data() + begin, samples.data() + end, range, 12, stretchInfo);
        check(stretches.state() == steps.state() && stretches.counter() == steps.counter());
    }
    check(stretchInfo.cleaningMinutes == stepInfo.cleaningMinutes &&
          stretchInfo.disinfectionMinutes == stepInfo.disinfectionMinutes);
}

// The vector copy of a block of records must give what the plain one gives.
void checkBlocks(const unsigned char *data, std::size_t size)
{
    constexpr std::size_t blockSize = SampleBlock::Records * LogFormat::RecordSize;
    for (std::size_t offset = 0; offset + blockSize <= size; offset += blockSize) {
        std::array<CurveSample, SampleBlock::Records> fast;
        std::array<CurveSample, SampleBlock::Records> plain;
        const SampleBlock::Summary a = SampleBlock::copy(data + offset, fast.data());
        const SampleBlock::Summary b = SampleBlock::copyPortable(data + offset, plain.data());
        check(a.sum == b.sum && a.minType == b.minType && a.maxType == b.maxType &&
              a.minTemperature == b.minTemperature && a.maxTemperature == b.maxTemperature &&
              a.minPhaseGate == b.minPhaseGate && fast == plain);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t nameLength = std::min<size_t>(data[0] % 40, size - 1);
    const QByteArrayView name(reinterpret_cast<const char *>(data + 1), qsizetype(nameLength));
    const QByteArrayView content(reinterpret_cast<const char *>(data + 1 + nameLength),
                                 qsizetype(size - 1 - nameLength));

    sctLogInfo info;
    CurveSamples samples;
    CurveData chart;
    const LogReadResult first = ReadLogData(content, name, info, samples, &chart);

    // The chart holds at most two hours of points whatever the file's length.
    const std::vector<Point> temperature = checkedPoints(chart.temperature(), true);
    const std::vector<Point> conductivity = checkedPoints(chart.conductivity(), false);
    check(temperature.size() <= 7201 && conductivity.size() <= temperature.size());
    check(samples.size() <= size_t(content.size()) / LogFormat::RecordSize);
    if (first.intact) {
        bool hasChecksum = false;
        for (qsizetype i = 0; i + 8 <= content.size(); i += 8)
            hasChecksum |= uint8_t(content[i]) == LogFormat::RecChecksum;
        check(hasChecksum);
    }
    checkEvaluation(samples, 1 + data[0] % 70);
    checkBlocks(reinterpret_cast<const unsigned char *>(content.data()), size_t(content.size()));

    // A second read into the same objects, and one into fresh objects, give
    // the same record, samples and chart: nothing carries over between reads.
    const CurveSamples firstSamples = samples;
    sctLogInfo again;
    CurveSamples samplesAgain;
    CurveData chartAgain;
    ReadLogData(content, name, again, samplesAgain, &chartAgain);
    check(ReadLogData(content, name, info, samples, &chart).intact == first.intact);
    check(samples == firstSamples && samplesAgain == firstSamples);
    check(checkedPoints(chart.temperature(), true) == temperature &&
          checkedPoints(chartAgain.conductivity(), false) == conductivity);
    const auto a = logInfoFields(info);
    const auto b = logInfoFields(again);
    for (size_t i = 0; i < a.size(); ++i) {
        check(a[i].number == b[i].number && a[i].text == b[i].text && a[i].flag == b[i].flag &&
              a[i].date == b[i].date);
    }
    return 0;
}
