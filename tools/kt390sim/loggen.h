#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cstdint>
#include <optional>

namespace LogGen {

// Minutes that the generated cleaning and disinfection curve spends between
// 75 and 85 °C around the disinfection hold, heating and cooling together.
// The cycle evaluation of firmware below 222 counts them together with the
// hold, so such a log evaluates to disinfectionMinutes + this many minutes.
constexpr int DisinfectionRampMinutes = 5;

// Error bit set in the result record of a process aborted by hand.
constexpr std::uint32_t ErrorBitAbortedByHand = 1u << 16;

// One run of a program as the controller would log it. The defaults describe
// an intact, successful cleaning and disinfection run of firmware 2.21 whose
// every record reaches the reader.
struct ProcessPlan
{
    // Seeds the noise of the curves only; every other value is taken as given.
    std::uint32_t seed = 1;

    // Wall-clock start; the controller's clock has no time zone.
    QDateTime start = QDateTime(QDate(2024, 3, 14), QTime(8, 0));
    std::uint32_t deviceNumber = 123456;
    std::uint32_t cycleNumber = 1;
    std::uint8_t machineType = 0; // 0 to 4
    // 0 or 1 cleaning and disinfection (the conductivity curve is drawn only
    // for 1), 2 test program, 3 service program.
    std::uint8_t programKind = 1;
    std::uint16_t firmware = 221; // 221 shows as "2.21"; from 222 on the controller reports its phases
    std::uint8_t firmwareBuild = 3;
    int samplesPerMinute = 60; // 60; any other value gives 12

    // Samples held at 52 to 55 °C with a phase gate of 10 or more, after the
    // first sample that reaches 52 °C. Firmware 222 and later also reports it
    // in the phase record.
    int cleaningMinutes = 25;
    // Samples above 85 °C (up to about 93 °C). 0 gives a curve that turns back at 85 °C.
    int disinfectionMinutes = 22;
    // Ends the curve after this many minutes of samples, sets
    // ErrorBitAbortedByHand and writes the abort user.
    std::optional<int> abortAfterMinutes;

    // Layout bytes. The defaults let every record through; the others make
    // the reader refuse records (for tests of exactly that).
    std::uint8_t startLayoutByte = 0; // byte 5 of record 1; 2 or more refuses the header records
    std::uint8_t sampleLayout = 2;    // 2: samples carry conductivity; above 2 refuses samples
    std::uint8_t endLayout = 0;       // byte 6 of record 160; 2, 3, 4 or above 4 refuse result records
    bool startFromRecord5 = false;    // start record 5 instead of 1
    // Writes both end records (160 then 161), whatever the firmware; the
    // reader takes the end time from the one that fits the firmware and the
    // end layout from 160. Otherwise firmware below 222 gets 160 and later
    // firmware 161.
    bool bothEndRecords = false;
    bool altResultRecords = false; // 191, 190, 189 instead of 176, 177, 178

    std::uint32_t errorFlags = 0;
    // The A0 value of the result record. When not given, the controller's
    // own: the curve's A0 (seconds at T weighted by 10^((T - 80) / 10) from
    // 65 °C on, T in whole degrees, each sample lasting 60 / samples per
    // minute seconds), times a0Percent / 100, rounded. Another percentage
    // gives a controller that reports more (or less) than its curve shows.
    std::optional<std::uint16_t> a0Value;
    int a0Percent = 100;
    std::uint16_t waterConductivity = 12;
    std::uint16_t standingMinutes = 4;
    // Bit 0 drying optimal, 1 demineralisation active, 2 softening active,
    // 3 batch released, 4 batch refused. When not given: drying optimal
    // unless aborted, demineralisation active, and released or (with errors)
    // refused.
    std::optional<std::uint8_t> resultFlags;
    std::uint8_t sprayArmRpm = 42;
    std::uint8_t sprayArmTargetRpm = 30;
    std::uint16_t tabConductivity = 1450;
    std::uint16_t checkConductivity = 1380;
    std::uint16_t rinseConductivity = 9; // written for machine types 2 to 4 only

    QByteArray startUser = "Meier";
    QByteArray abortUser = "Admin";
    QByteArray releaseUser = "Schulz";

    bool withResult = true;  // without it the process is unfinished and is not downloaded
    bool withRelease = true; // release record and release user
    bool withUnlock = true;  // door unlock record
};

enum class EventKind
{
    FilterCleaning,
    CartridgeChange,
    ServiceKit,
};

// One maintenance event as the controller logs it, in a file of its own.
struct EventPlan
{
    EventKind kind = EventKind::FilterCleaning;
    QDateTime time = QDateTime(QDate(2024, 3, 14), QTime(7, 45));
    std::uint32_t deviceNumber = 123456;
    std::uint32_t cycleNumber = 1;
    std::uint8_t machineType = 0;
    std::uint16_t firmware = 222;
    std::uint8_t firmwareBuild = 0;
    QByteArray user = "Meier";
    std::uint16_t cartridgeConductivity = 18; // cartridge change only
};

// The records of a process log in the controller's order, without the
// checksum record that the download appends.
QByteArray makeProcessLog(const ProcessPlan &plan);

// The records of an event log, without the checksum record.
QByteArray makeEventLog(const EventPlan &plan);

} // namespace LogGen
