// The catalogue's quick read on arbitrary bytes.
#include "refresh.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    sctLogs first;
    readLogSummary(reinterpret_cast<const char *>(data), size, first);
    // The read depends on the bytes alone; a truncated last record changes nothing.
    sctLogs again;
    readLogSummary(reinterpret_cast<const char *>(data), size - size % 8, again);
    if (first.deviceNumber != again.deviceNumber || first.cycleNumber != again.cycleNumber ||
        first.machineType != again.machineType || first.resultOk != again.resultOk ||
        first.filterChange != again.filterChange || first.cartridgeChange != again.cartridgeChange ||
        first.serviceKit != again.serviceKit || first.endMarkSeen != again.endMarkSeen ||
        first.processEnded != again.processEnded || first.programKind != again.programKind ||
        !(first.startTime == again.startTime) || !(first.eventTime == again.eventTime))
        std::abort();
    // A result only ever comes with the end of a process.
    if (first.resultOk && !first.processEnded)
        std::abort();
    return 0;
}
