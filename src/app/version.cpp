#include "version.h"

#include "corvanta_version.h"

QString VersionText()
{
    // The version is compiled in from the build, the same numbers that the
    // Windows version resource of the program file carries.
    return QStringLiteral("Version %1.%2.%3.%4")
        .arg(CORVANTA_VERSION_MAJOR)
        .arg(CORVANTA_VERSION_MINOR)
        .arg(CORVANTA_VERSION_PATCH)
        .arg(CORVANTA_VERSION_TWEAK);
}
