#pragma once

#include "datetime.h"

#include <QString>
#include <cstdint>
#include <vector>

// The summary of one log file: everything the reports print about one process
// or one maintenance event. The log reader clears it and fills it completely
// from one file; the cycle evaluation adds the phase durations.
struct sctLogInfo
{
    DateTime startTime = 0;
    std::uint8_t startLayout = 0;  // while not 0, the process header records are refused
    std::uint8_t sampleLayout = 0; // samples are refused above 2; conductivity is drawn at 2
    std::uint8_t endLayout = 0;
    QString startUser;
    DateTime endTime = 0;
    std::uint8_t processMinutes = 0; // firmware 222 and later only
    std::uint8_t startKind = 0;      // 0 when started by record 1, 1 by record 5
    QString abortUser;
    DateTime releaseTime = 0;
    QString releaseUser;
    DateTime unlockTime = 0;
    bool unlockSeen = false;
    QString versionText = QStringLiteral("---");
    std::uint16_t version = 0; // firmware version number, 221 for 2.21
    std::uint8_t versionBuild = 0;
    std::uint16_t waterConductivity = 0;
    std::uint16_t tabConductivity = 0;
    std::uint16_t checkConductivity = 0;
    std::uint16_t rinseConductivity = 0;
    std::uint32_t errorFlags = 0; // bit i: error i of the batch report's error list
    std::uint16_t a0Value = 0;    // as the controller reports it
    // The A0 worked out from the samples (see a0.h), unrounded; 0 without a curve.
    double a0FromCurve = 0;
    std::uint8_t machineType = 0;
    std::uint16_t standingMinutes = 0;
    std::uint8_t resultFlags = 0; // bit 0: drying optimal
    std::uint8_t sprayArmRpm = 0;
    std::uint8_t sprayArmTargetRpm = 0;
    std::uint32_t deviceNumber = 0;
    std::uint32_t cycleNumber = 0;
    DateTime filterTime = 0;
    QString filterUser;
    DateTime cartridgeTime = 0;
    QString cartridgeUser;
    std::uint16_t cartridgeConductivity = 0;
    std::uint8_t cleaningMinutes = 0;
    std::uint8_t controllerPhaseValue = 0;
    std::uint8_t disinfectionMinutes = 0;
    DateTime serviceKitTime = 0;
    QString serviceKitUser;
    std::uint8_t programKind = 0; // 2 test program, 3 service program, else a batch program

    // Every field 0, false or empty; versionText "---".
    void clear() { *this = sctLogInfo(); }
};

// The fields of sctLogInfo that the records set, by name in declared order,
// for machine-readable output (the command-line tool) and for tests.
// a0FromCurve, worked out rather than read, is not among them.
struct LogInfoField
{
    enum Kind
    {
        Date,
        Number,
        Flag,
        Text
    };
    const char *name;
    Kind kind;
    DateTime date;
    std::uint32_t number;
    bool flag;
    QString text;
};
std::vector<LogInfoField> logInfoFields(const sctLogInfo &info);
