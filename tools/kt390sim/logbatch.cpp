/*
 * Generates a reproducible batch of synthetic controller logs for one machine. makeBatch seeds a
 * Noise from options.seed and fixes the Machine once. For each entry it then picks a kind and
 * builds a ProcessPlan or EventPlan, turns it into a log with makeProcessLog or makeEventLog,
 * wraps that with makeLogFile and writes a text summary. A cycle counter and a UTC clock advance
 * across entries, so the logs follow one another in time. Every value comes from the one Noise in
 * call order, so adding or moving a draw changes everything after it for a given seed.
 */
#include "logbatch.h"

#include "loggen.h"
#include "noise.h"

#include <QStringList>
#include <array>
#include <logformat.h>
#include <utility>

namespace LogGen {
namespace {

const std::array<const char *, 8> UserNames = {
    "Meier", "Schulz", "Huber", "Novak", "Wagner", "Admin", "Becker-Lindqvist", "Dr. Ferreira-Oyelaran"};

// Error bits a controller plausibly reports on its own.
const std::array<int, 8> PlausibleErrorBits = {2, 3, 5, 6, 7, 9, 14, 15};

QByteArray pickUser(Noise &noise)
{
    // Each name has equal weight.
    return QByteArray(UserNames[std::size_t(noise.between(0, int(UserNames.size()) - 1))]);
}

QString versionText(std::uint16_t firmware, std::uint8_t build)
{
    // Firmware 221 with build 3 gives "2.21.3".
    return QStringLiteral("%1.%2.%3").arg(firmware / 100).arg(firmware % 100).arg(build);
}

BatchKind pickMixed(Noise &noise)
{
    // A mixed series is 70 % process, 8 % test, 7 % service and 5 % each filter, cartridge and
    // service kit.
    const int roll = noise.between(0, 99);
    if (roll < 70)
        return BatchKind::Process;
    if (roll < 78)
        return BatchKind::Test;
    if (roll < 85)
        return BatchKind::Service;
    if (roll < 90)
        return BatchKind::Filter;
    if (roll < 95)
        return BatchKind::Cartridge;
    return BatchKind::ServiceKit;
}

// What stays the same for every log of one machine.
struct Machine
{
    std::uint32_t deviceNumber;
    std::uint8_t machineType;
    std::uint16_t firmware;
    std::uint8_t build;
    int samplesPerMinute;
};

ProcessPlan processPlan(const BatchOptions &options, const Machine &machine, BatchKind kind, Noise &noise)
{
    ProcessPlan plan;
    plan.seed = noise.next();
    plan.deviceNumber = machine.deviceNumber;
    plan.machineType = machine.machineType;
    plan.firmware = machine.firmware;
    plan.firmwareBuild = machine.build;
    plan.samplesPerMinute = machine.samplesPerMinute;
    plan.a0Percent = options.a0Percent;
    switch (kind) {
    case BatchKind::Test:
        plan.programKind = LogFormat::ProgramKindTest;
        break;
    case BatchKind::Service:
        plan.programKind = LogFormat::ProgramKindService;
        break;
    default:
        // A process run is kind 1 four times in five, otherwise kind 0.
        plan.programKind = noise.chance(80) ? 1 : 0;
        break;
    }
    // && stops early, so the 50 % draw happens only for kind 0 and the number of draws depends on
    // the kind.
    plan.sampleLayout = plan.programKind == 0 && noise.chance(50) ? 0 : 2;
    // Some runs fall short of the report's 20-minute minimum on purpose.
    plan.cleaningMinutes = options.cleaningMinutes.value_or(noise.between(18, 30));
    // value_or evaluates its argument in any case, so the draw happens even when the option is set
    // and later values stay the same either way.
    plan.disinfectionMinutes = options.disinfectionMinutes.value_or(noise.between(5, 25));
    plan.waterConductivity = std::uint16_t(noise.between(5, 25));
    plan.tabConductivity = std::uint16_t(noise.between(900, 2200));
    // The check value lies within 100 of the tab value: 1500 gives 1400 to 1600.
    plan.checkConductivity = std::uint16_t(plan.tabConductivity + noise.between(-100, 100));
    plan.rinseConductivity = std::uint16_t(noise.between(4, 15));
    plan.standingMinutes = std::uint16_t(noise.between(1, 30));
    plan.sprayArmRpm = std::uint8_t(noise.between(35, 48));
    plan.startUser = pickUser(noise);
    plan.releaseUser = pickUser(noise);
    plan.abortUser = pickUser(noise);
    // In 12 % of runs one error bit from the list is reported as a single-bit mask, so bit 5 gives
    // 0x20.
    if (noise.chance(12))
        plan.errorFlags =
            1u << PlausibleErrorBits[std::size_t(noise.between(0, int(PlausibleErrorBits.size()) - 1))];
    if (noise.chance(6))
        plan.abortAfterMinutes = noise.between(5, 30);
    return plan;
}

EventPlan eventPlan(const Machine &machine, BatchKind kind, Noise &noise)
{
    EventPlan plan;
    plan.kind = kind == BatchKind::Filter      ? EventKind::FilterCleaning
                : kind == BatchKind::Cartridge ? EventKind::CartridgeChange
                                               : EventKind::ServiceKit;
    plan.deviceNumber = machine.deviceNumber;
    plan.machineType = machine.machineType;
    plan.firmware = machine.firmware;
    plan.firmwareBuild = machine.build;
    plan.user = pickUser(noise);
    plan.cartridgeConductivity = std::uint16_t(noise.between(1, 30));
    return plan;
}

QString processSummary(const ProcessPlan &plan)
{
    QString kind;
    if (plan.programKind == LogFormat::ProgramKindTest)
        kind = QStringLiteral("test program");
    else if (plan.programKind == LogFormat::ProgramKindService)
        kind = QStringLiteral("service program");
    else
        kind = QStringLiteral("process kind %1, cleaning %2 min, disinfection %3 min")
                   .arg(plan.programKind)
                   .arg(plan.cleaningMinutes)
                   .arg(plan.disinfectionMinutes);
    QString text = QStringLiteral("%1, cycle %2, firmware %3, %4/min, errors 0x%5")
                       .arg(kind)
                       .arg(plan.cycleNumber)
                       .arg(versionText(plan.firmware, plan.firmwareBuild))
                       .arg(plan.samplesPerMinute)
                       .arg(plan.errorFlags, 8, 16, QLatin1Char('0'));
    // abortAfterMinutes is optional; its text appears only when it is set.
    if (plan.abortAfterMinutes)
        text += QStringLiteral(", aborted after %1 min").arg(*plan.abortAfterMinutes);
    // The A0 note is left out for test and service runs and when the share is 100.
    if (plan.a0Percent != 100 && plan.programKind != LogFormat::ProgramKindTest &&
        plan.programKind != LogFormat::ProgramKindService)
        text += QStringLiteral(", A0 reported at %1 % of the curve's").arg(plan.a0Percent);
    return text;
}

QString eventSummary(const EventPlan &plan)
{
    const QString kind = plan.kind == EventKind::FilterCleaning    ? QStringLiteral("filter cleaning")
                         : plan.kind == EventKind::CartridgeChange ? QStringLiteral("cartridge change")
                                                                   : QStringLiteral("service kit");
    return QStringLiteral("%1, cycle %2, firmware %3, user %4")
        .arg(kind)
        .arg(plan.cycleNumber)
        .arg(versionText(plan.firmware, plan.firmwareBuild), QString::fromLatin1(plan.user));
}

} // namespace

QList<BatchEntry> makeBatch(const BatchOptions &options)
{
    Noise noise(options.seed);
    static const std::array<std::uint16_t, 4> Firmwares = {205, 221, 222, 230};
    Machine machine{};
    // The machine is drawn before any entry, each field in this order, with every draw happening
    // even when its option is given.
    machine.deviceNumber = options.deviceNumber.value_or(std::uint32_t(noise.between(100000, 999999)));
    machine.machineType = options.machineType.value_or(std::uint8_t(noise.between(0, 4)));
    machine.firmware = options.firmware.value_or(Firmwares[std::size_t(noise.between(0, 3))]);
    machine.build = std::uint8_t(noise.between(0, 9));
    // Without the option, a machine logs 60 samples a minute three times in four, otherwise 12.
    machine.samplesPerMinute = options.samplesPerMinute.value_or(noise.chance(75) ? 60 : 12);

    // Each process run increments the cycle before using it, and events take the current value, so
    // an event carries the number of the last process.
    std::uint32_t cycle = std::uint32_t(noise.between(1, 4000));
    // UTC only so that stepping the clock never meets a daylight-saving gap;
    // the log keeps the wall-clock fields.
    QDateTime clock(QDate(2024, 1, 8).addDays(noise.between(0, 300)), QTime(7, noise.between(0, 59)),
                    Qt::UTC);

    QList<BatchEntry> entries;
    QList<BatchKind> eventsThisCycle;
    for (int i = 0; i < options.count; ++i) {
        BatchKind kind = options.kind == BatchKind::Mix ? pickMixed(noise) : options.kind;
        // A mixed series logs each kind of event at most once per cycle.
        if (options.kind == BatchKind::Mix && eventsThisCycle.contains(kind))
            kind = BatchKind::Process;
        // The file counter wraps within one byte: start 250 with 10 entries gives 250 to 255, then
        // 0 to 3.
        const int counter = (options.startCounter + i) & 0xff;
        BatchEntry entry;
        QByteArray log;
        if (kind == BatchKind::Process || kind == BatchKind::Test || kind == BatchKind::Service) {
            ProcessPlan plan = processPlan(options, machine, kind, noise);
            plan.cycleNumber = ++cycle;
            // A new process cycle clears the events seen, so each event kind may appear once more
            // after it.
            eventsThisCycle.clear();
            plan.start = clock;
            log = makeProcessLog(plan);
            entry.summary = processSummary(plan);
            // A process run moves the clock on by 100 to 150 minutes, an event by 3 to 15.
            clock = clock.addSecs(60 * (90 + noise.between(10, 60)));
        } else {
            EventPlan plan = eventPlan(machine, kind, noise);
            plan.cycleNumber = cycle;
            eventsThisCycle.append(kind);
            plan.time = clock;
            log = makeEventLog(plan);
            entry.summary = eventSummary(plan);
            clock = clock.addSecs(60 * noise.between(3, 15));
        }
        // makeLogFile gets its own seed, drawn after all of the plan's draws.
        entry.file = makeLogFile(counter, log, options.damage, noise.next());
        if (options.damage == Damage::Checksum)
            entry.summary += QStringLiteral(", checksum damaged");
        else if (options.damage == Damage::Truncated)
            entry.summary += QStringLiteral(", cut short");
        entries.append(entry);
    }
    return entries;
}

std::optional<BatchKind> batchKindFromName(const QString &name)
{
    static const std::array<std::pair<const char *, BatchKind>, 7> Names = {{
        {"process", BatchKind::Process},
        {"test", BatchKind::Test},
        {"service", BatchKind::Service},
        {"filter", BatchKind::Filter},
        {"cartridge", BatchKind::Cartridge},
        {"servicekit", BatchKind::ServiceKit},
        {"mix", BatchKind::Mix},
    }};
    for (const auto &[text, kind] : Names) {
        // The match is exact and case-sensitive; an unknown name falls through to nullopt.
        if (name == QLatin1String(text))
            return kind;
    }
    return std::nullopt;
}

} // namespace LogGen
