// The log reader on arbitrary bytes: the first byte chooses how many of the
// following bytes form the file name, the rest is the file.
#include "logformat.h"
#include "logreader.h"

#include <cstdlib>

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
    if (chart.temperature().size() > 7201 || chart.conductivity().size() > 7201)
        std::abort();
    if (samples.size() > size_t(content.size()) / LogFormat::RecordSize)
        std::abort();
    if (first.intact) {
        bool hasChecksum = false;
        for (qsizetype i = 0; i + 8 <= content.size(); i += 8)
            hasChecksum |= uint8_t(content[i]) == LogFormat::RecChecksum;
        if (!hasChecksum)
            std::abort();
    }
    // A second read gives the same record: nothing carries over between reads.
    sctLogInfo again;
    CurveSamples samplesAgain;
    CurveData chartAgain;
    ReadLogData(content, name, again, samplesAgain, &chartAgain);
    const auto a = logInfoFields(info);
    const auto b = logInfoFields(again);
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].number != b[i].number || a[i].text != b[i].text || a[i].flag != b[i].flag ||
            !(a[i].date == b[i].date))
            std::abort();
    }
    return 0;
}
