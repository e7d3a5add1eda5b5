#pragma once

#include "logfile.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace LogGen {

enum class BatchKind
{
    Process,    // cleaning and disinfection programs
    Test,       // the controller's test program
    Service,    // the controller's service program
    Filter,     // filter cleaning events
    Cartridge,  // cartridge change events
    ServiceKit, // service kit events
    Mix,        // mostly processes, with test and service programs and events in between
};

// A series of logs of one machine, as a download of all its logs would bring
// them. Values that are not given are chosen from the seed.
struct BatchOptions
{
    std::uint32_t seed = 1;
    int count = 10;
    BatchKind kind = BatchKind::Process;
    int startCounter = 0; // file counter of the first log; wraps from 255 to 0
    std::optional<int> cleaningMinutes;
    std::optional<int> disinfectionMinutes;
    std::optional<int> samplesPerMinute;
    std::optional<std::uint16_t> firmware;
    std::optional<std::uint8_t> machineType;
    std::optional<std::uint32_t> deviceNumber;
    int a0Percent = 100; // the controllers' A0 as this share of their curves' (ProcessPlan::a0Percent)
    Damage damage = Damage::None; // applied to every file
};

struct BatchEntry
{
    LogFile file;
    QString summary; // one line saying what the log holds
};

// The logs of a batch in download order, named with consecutive counters.
QList<BatchEntry> makeBatch(const BatchOptions &options);

// "process", "test", "service", "filter", "cartridge", "servicekit", "mix".
std::optional<BatchKind> batchKindFromName(const QString &name);

} // namespace LogGen
