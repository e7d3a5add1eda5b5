/*
 * Maps a controller machine-type byte to the model's report name and to its short code; unknown
 * codes give an empty string.
 */
#include "machinetype.h"

#include "textcache.h"

QString ModelName(std::uint8_t machineType)
{
    switch (machineType) {
    case 0:
        return TextCache::instance().reportText(TextId::SKT390);
    case 1:
        return TextCache::instance().reportText(TextId::SKT390Injection);
    case 2:
        return QStringLiteral("RXL8");
    case 3:
        return QStringLiteral("RXL6");
    case 4:
        return QStringLiteral("RXL4");
    default:
        return QString();
    }
}

QString ModelCode(std::uint8_t machineType)
{
    switch (machineType) {
    case 2:
        return QStringLiteral("R8");
    case 3:
        return QStringLiteral("R6");
    case 4:
        return QStringLiteral("R4");
    // Types 0 and 1 have no short code, so they return empty too.
    default:
        return QString();
    }
}
