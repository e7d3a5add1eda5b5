/*
 * Lists the fields of an sctLogInfo that the records set, by name, for machine-readable output.
 * Four local helpers each build a LogInfoField of one kind. Each fills only the member for that
 * kind and leaves the others 0, false or empty, so a consumer reads the member that matches
 * `kind`.
 */
#include "loginfo.h"

namespace {

LogInfoField date(const char *name, DateTime v)
{
    return {name, LogInfoField::Date, v, 0, false, {}};
}
LogInfoField number(const char *name, std::uint32_t v)
{
    return {name, LogInfoField::Number, 0, v, false, {}};
}
LogInfoField flag(const char *name, bool v)
{
    return {name, LogInfoField::Flag, 0, 0, v, {}};
}
LogInfoField text(const char *name, const QString &v)
{
    return {name, LogInfoField::Text, 0, 0, false, v};
}

} // namespace

// The order follows the declaration of sctLogInfo, and a0FromCurve is not included. A field added
// to sctLogInfo appears here only when a line is added for it by hand.
std::vector<LogInfoField> logInfoFields(const sctLogInfo &i)
{
    // The 8- and 16-bit fields are widened into the 32-bit number member without loss, and
    // errorFlags, deviceNumber and cycleNumber fit it as they are. For example, a version of 221
    // reads as the number 221.
    return {
        date("startTime", i.startTime),
        number("startLayout", i.startLayout),
        number("sampleLayout", i.sampleLayout),
        number("endLayout", i.endLayout),
        text("startUser", i.startUser),
        date("endTime", i.endTime),
        number("processMinutes", i.processMinutes),
        number("startKind", i.startKind),
        text("abortUser", i.abortUser),
        date("releaseTime", i.releaseTime),
        text("releaseUser", i.releaseUser),
        date("unlockTime", i.unlockTime),
        flag("unlockSeen", i.unlockSeen),
        text("versionText", i.versionText),
        number("version", i.version),
        number("versionBuild", i.versionBuild),
        number("waterConductivity", i.waterConductivity),
        number("tabConductivity", i.tabConductivity),
        number("checkConductivity", i.checkConductivity),
        number("rinseConductivity", i.rinseConductivity),
        number("errorFlags", i.errorFlags),
        number("a0Value", i.a0Value),
        number("machineType", i.machineType),
        number("standingMinutes", i.standingMinutes),
        number("resultFlags", i.resultFlags),
        number("sprayArmRpm", i.sprayArmRpm),
        number("sprayArmTargetRpm", i.sprayArmTargetRpm),
        number("deviceNumber", i.deviceNumber),
        number("cycleNumber", i.cycleNumber),
        date("filterTime", i.filterTime),
        text("filterUser", i.filterUser),
        date("cartridgeTime", i.cartridgeTime),
        text("cartridgeUser", i.cartridgeUser),
        number("cartridgeConductivity", i.cartridgeConductivity),
        number("cleaningMinutes", i.cleaningMinutes),
        number("controllerPhaseValue", i.controllerPhaseValue),
        number("disinfectionMinutes", i.disinfectionMinutes),
        date("serviceKitTime", i.serviceKitTime),
        text("serviceKitUser", i.serviceKitUser),
        number("programKind", i.programKind),
    };
}
