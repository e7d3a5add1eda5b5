#pragma once

// The logs the benchmarks work on: `count` generated logs of one machine
// (12 samples per minute, every 50th an event, every 9th process with an
// error), written under unique download names into `logFolder`.
#include "logfile.h"
#include "loggen.h"

#include <QString>

namespace BenchLogs {

inline void write(const QString &logFolder, int count)
{
    for (int i = 0; i < count; ++i) {
        QByteArray records;
        if (i % 50 == 49) {
            LogGen::EventPlan e;
            e.kind = LogGen::EventKind(i % 3);
            e.deviceNumber = 100000 + std::uint32_t(i % 7);
            e.cycleNumber = std::uint32_t(i);
            records = LogGen::makeEventLog(e);
        } else {
            LogGen::ProcessPlan p;
            p.seed = std::uint32_t(i);
            p.samplesPerMinute = 12;
            p.deviceNumber = 100000 + std::uint32_t(i % 7);
            p.machineType = std::uint8_t(i % 5);
            p.cycleNumber = std::uint32_t(i);
            p.start = p.start.addSecs(qint64(i) * 3600);
            p.errorFlags = i % 9 == 0 ? 4u : 0u;
            records = LogGen::makeProcessLog(p);
        }
        // Unique although the download counter wraps.
        const QString name = LogGen::downloadFileName(i % 256, LogGen::downloadInfo(records)) + QString::number(i) +
                             QStringLiteral(".blg");
        LogGen::writeLog(logFolder, name, LogGen::withChecksum(records, name));
    }
}

} // namespace BenchLogs
