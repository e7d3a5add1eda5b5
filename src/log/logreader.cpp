#include "logreader.h"

#include "a0.h"
#include "cycleevaluation.h"
#include "logformat.h"
#include "logtime.h"
#include "sampleblock.h"
#include "text1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>

using namespace LogFormat;

namespace {

// Highest chart point index for a sampling rate: both are 120 minutes of samples.
std::uint32_t chartLimit(int samplesPerMinute)
{
    return samplesPerMinute == SamplesPerMinuteFast ? 7200 : 1440;
}

// Assembles user names from their three pieces. One buffer serves all name
// records of a file; it starts empty for every file, so a piece-3 record
// without its earlier pieces can never complete a name from another log.
class NameAssembly
{
public:
    NameAssembly() { std::memset(m_buffer, 0, sizeof m_buffer); }

    // Copies a piece (1 to 3) up to its first zero byte, padding with zeros.
    void setPiece(int piece, const unsigned char *record)
    {
        char *dst = m_buffer + (piece - 1) * NamePieceLength;
        int i = 0;
        for (; i < NamePieceLength && record[1 + i] != 0; ++i)
            dst[i] = char(record[1 + i]);
        for (; i < NamePieceLength; ++i)
            dst[i] = 0;
    }

    // The name up to the first zero, without leading or trailing blanks and control characters.
    QString text() const
    {
        const auto *b = reinterpret_cast<const unsigned char *>(m_buffer);
        int end = 0;
        while (end < NameLength && b[end] != 0)
            ++end;
        int begin = 0;
        while (begin < end && b[begin] <= 32)
            ++begin;
        while (end > begin && b[end - 1] <= 32)
            --end;
        return Text1252::decode(m_buffer + begin, end - begin);
    }

private:
    char m_buffer[NameLength + 1];
};

// "2.21.3" for version 221 and build 3: each part in decimal without leading
// zeros. Written by hand: three QString::arg calls cost more than the rest
// of a version record.
QString versionText(std::uint16_t version, std::uint8_t build)
{
    QChar text[12];
    qsizetype length = 0;
    const auto append = [&](unsigned value) {
        QChar digits[5];
        int count = 0;
        do {
            digits[count++] = QChar(char16_t(u'0' + value % 10));
            value /= 10;
        } while (value != 0);
        while (count > 0)
            text[length++] = digits[--count];
    };
    append(version / 100u);
    text[length++] = u'.';
    append(version % 100u);
    text[length++] = u'.';
    append(build);
    return QString(text, length);
}

class Reader
{
public:
    Reader(sctLogInfo &info, CurveSamples &samples, CurveData *chart)
        : m_info(info), m_samples(samples), m_chart(chart)
    {
    }

    bool run(const unsigned char *data, std::size_t size, std::uint32_t nameSum)
    {
        m_sum = nameSum;
        m_info.errorFlags = ErrorFlagsUntilResult;
        const std::size_t count = size / RecordSize;
        // Room for every record being a sample; cut to the samples read at the end.
        m_sampleData = m_samples.resizeForOverwrite(count);
        for (std::size_t i = 0; i < count;) {
            const unsigned char *rec = data + i * RecordSize;
            const std::uint8_t type = rec[0];
            if (type == RecSample && !m_rejected && m_info.sampleLayout <= 2) {
                i += readSamples(rec, count - i);
                continue;
            }
            ++i;
            if (type == RecChecksum) {
                m_storedSum = readU32(rec + 1);
                m_sumSeen = true;
                continue;
            }
            m_sum += recordChecksum(rec);
            if (type <= RecUnlock) {
                if (!m_rejected)
                    applyProcess(type, rec);
            } else {
                applyEvent(type, rec);
            }
        }
        m_samples.resizeForOverwrite(m_sampleCount);
        if (m_chart)
            m_chart->setSamples(m_samples);
        m_evaluation.finish(m_samplesPerMinute, m_info);
        m_info.a0FromCurve = m_a0;
        return m_sumSeen && m_storedSum == m_sum;
    }

private:
    void applyProcess(std::uint8_t type, const unsigned char *r)
    {
        sctLogInfo &info = m_info;
        const bool headerRefused = info.startLayout != 0;
        const bool resultRefused = info.endLayout > 4;
        switch (type) {
        case RecStart:
            info.startKind = 0;
            info.startTime = DecodeLogTime(readU32(r + 1));
            info.startLayout = std::uint8_t(r[5] >> 1);
            break;
        case RecCycle:
            if (headerRefused)
                return reject();
            info.cycleNumber = readU32(r + 1);
            info.sampleLayout = r[6];
            break;
        case RecDevice:
            // The program kind is kept even from a refused device record.
            info.programKind = r[6];
            if (headerRefused)
                return reject();
            info.deviceNumber = readU32(r + 1);
            info.machineType = r[5];
            break;
        case RecVersion:
            if (headerRefused)
                return reject();
            setVersion(r);
            m_samplesPerMinute = r[7] == 0 ? SamplesPerMinuteFast : SamplesPerMinuteSlow;
            break;
        case RecStartAlt:
            info.startKind = 1;
            info.startTime = DecodeLogTime(readU32(r + 1));
            break;
        case RecStartUser1:
        case RecStartUser2:
        case RecStartUser3:
            if (headerRefused)
                return reject();
            m_names.setPiece(type - RecStartUser1 + 1, r);
            if (type == RecStartUser3)
                info.startUser = m_names.text();
            break;
        case RecSample:
            // Accepted samples never come here: readSamples takes them.
            return reject();
        case RecEnd:
            if (info.version < FirmwareWithPhaseRecord)
                info.endTime = DecodeLogTime(readU32(r + 1));
            info.endLayout = r[6];
            break;
        case RecEnd222:
            if (info.version >= FirmwareWithPhaseRecord) {
                info.endTime = DecodeLogTime(readU32(r + 1));
                info.processMinutes = r[5];
            }
            break;
        case RecAbortUser1:
        case RecAbortUser2:
        case RecAbortUser3:
            if (resultRefused)
                return reject();
            m_names.setPiece(type - RecAbortUser1 + 1, r);
            if (type == RecAbortUser3)
                info.abortUser = m_names.text();
            break;
        case RecResult:
        case RecResultAlt:
            if (resultRefused)
                return reject();
            info.errorFlags = readU32(r + 1);
            info.a0Value = readU16(r + 5);
            break;
        case RecWater:
        case RecWaterAlt:
            info.waterConductivity = readU16(r + 1);
            info.standingMinutes = readU16(r + 3);
            info.resultFlags = r[5];
            info.sprayArmRpm = r[6];
            info.sprayArmTargetRpm = r[7];
            if (info.endLayout == 2)
                reject();
            break;
        case RecPhase:
        case RecPhaseAlt:
            info.tabConductivity = readU16(r + 1);
            info.checkConductivity = readU16(r + 3);
            if (info.version >= FirmwareWithPhaseRecord) {
                info.cleaningMinutes = r[5];
                info.controllerPhaseValue = r[6];
            }
            if (info.endLayout == 3)
                reject();
            break;
        case RecRinse:
            info.rinseConductivity = readU16(r + 1);
            if (info.endLayout == 4)
                reject();
            break;
        case RecRelease:
            info.releaseTime = DecodeLogTime(readU32(r + 1));
            break;
        case RecReleaseUser1:
        case RecReleaseUser2:
        case RecReleaseUser3:
            m_names.setPiece(type - RecReleaseUser1 + 1, r);
            if (type == RecReleaseUser3)
                info.releaseUser = m_names.text();
            break;
        case RecUnlock:
            if (!info.unlockSeen) {
                info.unlockTime = DecodeLogTime(readU32(r + 1));
                info.unlockSeen = true;
            }
            break;
        default:
            break;
        }
    }

    void applyEvent(std::uint8_t type, const unsigned char *r)
    {
        sctLogInfo &info = m_info;
        switch (type) {
        case RecFilterTime:
            info.filterTime = DecodeLogTime(readU32(r + 1));
            break;
        case RecServiceTime:
            info.serviceKitTime = DecodeLogTime(readU32(r + 1));
            break;
        case RecCartridgeTime:
            info.cartridgeTime = DecodeLogTime(readU32(r + 1));
            info.cartridgeConductivity = readU16(r + 6);
            break;
        case RecFilterCycle:
        case RecServiceCycle:
        case RecCartridgeCycle:
            info.cycleNumber = readU32(r + 1);
            break;
        case RecFilterDevice:
        case RecServiceDevice:
        case RecCartridgeDevice:
            info.deviceNumber = readU32(r + 1);
            break;
        case RecFilterVersion:
        case RecServiceVersion:
        case RecCartridgeVersion:
            setVersion(r);
            info.machineType = r[7];
            break;
        case RecFilterUser1:
        case RecFilterUser2:
        case RecFilterUser3:
            m_names.setPiece(type - RecFilterUser1 + 1, r);
            if (type == RecFilterUser3)
                info.filterUser = m_names.text();
            break;
        case RecCartridgeUser1:
        case RecCartridgeUser2:
        case RecCartridgeUser3:
            m_names.setPiece(type - RecCartridgeUser1 + 1, r);
            if (type == RecCartridgeUser3)
                info.cartridgeUser = m_names.text();
            break;
        case RecServiceUser1:
        case RecServiceUser2:
        case RecServiceUser3:
            m_names.setPiece(type - RecServiceUser1 + 1, r);
            if (type == RecServiceUser3)
                info.serviceKitUser = m_names.text();
            break;
        default:
            break;
        }
    }

    void setVersion(const unsigned char *r)
    {
        m_info.version = readU16(r + 1);
        m_info.versionBuild = r[3];
        m_info.versionText = versionText(m_info.version, m_info.versionBuild);
    }

    // Reads the sample records that follow each other from `rec` on (at most
    // `available` records, the first a sample) as one run: nothing in a run
    // can change the state that decides what a sample does. Returns the
    // number of records taken.
    std::size_t readSamples(const unsigned char *rec, std::size_t available)
    {
        const std::size_t first = m_sampleCount;
        CurveSample *const out = m_sampleData + first;
        const bool evaluate = m_info.version < FirmwareWithPhaseRecord;
        double weights = 0; // the run's A0 at one second a sample
        // Whole blocks first. A block is copied before its types are known;
        // one that holds another record is copied again record by record
        // below, and what was written past the run is overwritten or cut off.
        std::size_t count = 0;
        for (; count + SampleBlock::Records <= available; count += SampleBlock::Records) {
            const SampleBlock::Summary block = SampleBlock::copy(rec + count * RecordSize, out + count);
            if (!block.allSamples())
                break;
            m_sum += block.sum;
            // A block that stays below the A0 range adds nothing to it.
            if (block.maxTemperature >= A0::CountsFrom)
                weights += A0::sumOfWeights(out + count, out + count + SampleBlock::Records);
            if (evaluate) {
                m_evaluation.run(out + count, out + count + SampleBlock::Records,
                                 {block.minTemperature, block.maxTemperature, block.minPhaseGate},
                                 m_samplesPerMinute, m_info);
            }
        }
        const std::size_t tail = count;
        for (; count < available; ++count) {
            const unsigned char *r = rec + count * RecordSize;
            if (r[0] != RecSample)
                break;
            m_sum += recordChecksum(r);
            SampleBlock::store(SampleBlock::readRecord(r), out + count);
        }
        weights += A0::sumOfWeights(out + tail, out + count);
        m_a0 += weights * (60.0 / m_samplesPerMinute);
        if (evaluate)
            m_evaluation.run(out + tail, out + count, m_samplesPerMinute, m_info);
        m_sampleCount += count;

        // The point index advances only while it is within the chart limit.
        const std::uint32_t limit = chartLimit(m_samplesPerMinute);
        if (m_pointIndex <= limit) {
            const std::size_t points = std::min<std::size_t>(count, limit - m_pointIndex + 1);
            if (m_chart) {
                m_chart->temperature().addSamplePoints(first, points, m_pointIndex, m_pointLabel, 0);
                const bool conductivity = m_info.programKind == 1 && m_info.sampleLayout == 2;
                if (conductivity)
                    m_chart->conductivity().addSamplePoints(first, points, m_pointIndex, m_pointLabel, 0);
                m_chart->conductivity().setActive(conductivity);
            }
            m_pointIndex += std::uint32_t(points);
        }
        return count;
    }

    void reject() { m_rejected = true; }

    sctLogInfo &m_info;
    CurveSamples &m_samples;
    CurveData *m_chart;
    NameAssembly m_names;
    CycleEvaluation m_evaluation;
    const QString m_pointLabel = QStringLiteral("test");
    CurveSample *m_sampleData = nullptr;
    std::size_t m_sampleCount = 0;
    int m_samplesPerMinute = DefaultSamplesPerMinute;
    std::uint32_t m_pointIndex = 0;
    double m_a0 = 0;
    std::uint32_t m_sum = 0;
    std::uint32_t m_storedSum = 0;
    bool m_sumSeen = false;
    bool m_rejected = false;
};

void clearOutputs(sctLogInfo &info, CurveSamples &samples, CurveData *chart)
{
    // The chart first: it shares the samples, which are then no longer
    // shared and keep their memory for the next read.
    if (chart)
        chart->clearPoints();
    samples.clear();
    info.clear();
}

} // namespace

LogReadResult ReadLogData(QByteArrayView data, QByteArrayView fileName, sctLogInfo &info,
                          CurveSamples &samples, CurveData *chart)
{
    clearOutputs(info, samples, chart);
    const std::uint32_t nameSum = nameChecksum(fileName.data(), std::size_t(fileName.size()));
    Reader reader(info, samples, chart);
    LogReadResult result;
    result.opened = true;
    result.intact =
        reader.run(reinterpret_cast<const unsigned char *>(data.data()), std::size_t(data.size()), nameSum);
    return result;
}

bool readLogBytes(const QString &logDir, const QString &fileName, QByteArray *data)
{
    data->clear();
    QFile file(QDir(logDir).filePath(fileName));
    // A regular file of sensible size only: a pipe or device named like a log
    // would block the read or never end.
    const QFileInfo fileInfo(file.fileName());
    if (!fileInfo.isFile() || fileInfo.size() > MaxLogFileSize || !file.open(QIODevice::ReadOnly))
        return false;
    // The whole file in one read. Not mapped: a log that another program cuts
    // short while it is mapped would crash the reader instead of failing it.
    *data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        data->clear();
        return false;
    }
    return true;
}

bool ReadLogFile(const QString &logDir, const QString &fileName, sctLogInfo &info, CurveSamples &samples,
                 CurveData *chart, bool *opened)
{
    if (opened)
        *opened = false;
    QByteArray data;
    if (!readLogBytes(logDir, fileName, &data)) {
        clearOutputs(info, samples, chart);
        return false;
    }
    const LogReadResult result = ReadLogData(data, Text1252::encode(fileName), info, samples, chart);
    if (opened)
        *opened = result.opened;
    return result.intact;
}
