#pragma once

#include "datetime.h"

#include <cstdint>

// The controller's timestamp: seconds since 1 January 2000 00:00 in the low
// 31 bits; a set bit 31 adds one hour. No time-zone conversion takes place.
DateTime DecodeLogTime(std::uint32_t value);
