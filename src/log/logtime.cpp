/*
 * Decodes controller timestamps into DateTime values by adding fractional days to Year2000.
 */
#include "logtime.h"

DateTime DecodeLogTime(std::uint32_t value)
{
    std::uint32_t seconds = value & 0x7fffffffu;
    if (value & 0x80000000u)
        seconds += 3600;
    return DateTimes::Year2000 + double(seconds) / 86400.0;
}
