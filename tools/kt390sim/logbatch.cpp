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
    return QByteArray(UserNames[std::size_t(noise.between(0, int(UserNames.size()) - 1))]);
}

QString versionText(std::uint16_t firmware, std::uint8_t build)
{
    return QStringLiteral("%1.%2.%3").arg(firmware / 100).arg(firmware % 100).arg(build);
}

BatchKind pickMixed(Noise &noise)
{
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

ProcessSpec processSpec(const BatchOptions &options, const Machine &machine, BatchKind kind, Noise &noise)
{
    ProcessSpec spec;
    spec.seed = noise.next();
    spec.deviceNumber = machine.deviceNumber;
    spec.machineType = machine.machineType;
    spec.firmware = machine.firmware;
    spec.firmwareBuild = machine.build;
    spec.samplesPerMinute = machine.samplesPerMinute;
    switch (kind) {
    case BatchKind::Test:
        spec.programKind = LogFormat::ProgramKindTest;
        break;
    case BatchKind::Service:
        spec.programKind = LogFormat::ProgramKindService;
        break;
    default:
        spec.programKind = noise.chance(80) ? 1 : 0;
        break;
    }
    spec.sampleLayout = spec.programKind == 0 && noise.chance(50) ? 0 : 2;
    // Some runs fall short of the report's 20-minute minimum on purpose.
    spec.cleaningMinutes = options.cleaningMinutes.value_or(noise.between(18, 30));
    spec.disinfectionMinutes = options.disinfectionMinutes.value_or(noise.between(5, 25));
    spec.waterConductivity = std::uint16_t(noise.between(5, 25));
    spec.tabConductivity = std::uint16_t(noise.between(900, 2200));
    spec.checkConductivity = std::uint16_t(spec.tabConductivity + noise.between(-100, 100));
    spec.rinseConductivity = std::uint16_t(noise.between(4, 15));
    spec.standingMinutes = std::uint16_t(noise.between(1, 30));
    spec.sprayArmRpm = std::uint8_t(noise.between(35, 48));
    spec.startUser = pickUser(noise);
    spec.releaseUser = pickUser(noise);
    spec.abortUser = pickUser(noise);
    if (noise.chance(12))
        spec.errorFlags =
            1u << PlausibleErrorBits[std::size_t(noise.between(0, int(PlausibleErrorBits.size()) - 1))];
    if (noise.chance(6))
        spec.abortAfterMinutes = noise.between(5, 30);
    return spec;
}

EventSpec eventSpec(const Machine &machine, BatchKind kind, Noise &noise)
{
    EventSpec spec;
    spec.kind = kind == BatchKind::Filter      ? EventKind::FilterCleaning
                : kind == BatchKind::Cartridge ? EventKind::CartridgeChange
                                               : EventKind::ServiceKit;
    spec.deviceNumber = machine.deviceNumber;
    spec.machineType = machine.machineType;
    spec.firmware = machine.firmware;
    spec.firmwareBuild = machine.build;
    spec.user = pickUser(noise);
    spec.cartridgeConductivity = std::uint16_t(noise.between(1, 30));
    return spec;
}

QString processSummary(const ProcessSpec &spec)
{
    QString kind;
    if (spec.programKind == LogFormat::ProgramKindTest)
        kind = QStringLiteral("test program");
    else if (spec.programKind == LogFormat::ProgramKindService)
        kind = QStringLiteral("service program");
    else
        kind = QStringLiteral("process kind %1, cleaning %2 min, disinfection %3 min")
                   .arg(spec.programKind)
                   .arg(spec.cleaningMinutes)
                   .arg(spec.disinfectionMinutes);
    QString text = QStringLiteral("%1, cycle %2, firmware %3, %4/min, errors 0x%5")
                       .arg(kind)
                       .arg(spec.cycleNumber)
                       .arg(versionText(spec.firmware, spec.firmwareBuild))
                       .arg(spec.samplesPerMinute)
                       .arg(spec.errorFlags, 8, 16, QLatin1Char('0'));
    if (spec.abortAfterMinutes)
        text += QStringLiteral(", aborted after %1 min").arg(*spec.abortAfterMinutes);
    return text;
}

QString eventSummary(const EventSpec &spec)
{
    const QString kind = spec.kind == EventKind::FilterCleaning    ? QStringLiteral("filter cleaning")
                         : spec.kind == EventKind::CartridgeChange ? QStringLiteral("cartridge change")
                                                                   : QStringLiteral("service kit");
    return QStringLiteral("%1, cycle %2, firmware %3, user %4")
        .arg(kind)
        .arg(spec.cycleNumber)
        .arg(versionText(spec.firmware, spec.firmwareBuild), QString::fromLatin1(spec.user));
}

} // namespace

QList<BatchEntry> makeBatch(const BatchOptions &options)
{
    Noise noise(options.seed);
    static const std::array<std::uint16_t, 4> Firmwares = {205, 221, 222, 230};
    Machine machine{};
    machine.deviceNumber = options.deviceNumber.value_or(std::uint32_t(noise.between(100000, 999999)));
    machine.machineType = options.machineType.value_or(std::uint8_t(noise.between(0, 4)));
    machine.firmware = options.firmware.value_or(Firmwares[std::size_t(noise.between(0, 3))]);
    machine.build = std::uint8_t(noise.between(0, 9));
    machine.samplesPerMinute = options.samplesPerMinute.value_or(noise.chance(75) ? 60 : 12);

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
        const int counter = (options.startCounter + i) & 0xff;
        BatchEntry entry;
        QByteArray log;
        if (kind == BatchKind::Process || kind == BatchKind::Test || kind == BatchKind::Service) {
            ProcessSpec spec = processSpec(options, machine, kind, noise);
            spec.cycleNumber = ++cycle;
            eventsThisCycle.clear();
            spec.start = clock;
            log = makeProcessLog(spec);
            entry.summary = processSummary(spec);
            clock = clock.addSecs(60 * (90 + noise.between(10, 60)));
        } else {
            EventSpec spec = eventSpec(machine, kind, noise);
            spec.cycleNumber = cycle;
            eventsThisCycle.append(kind);
            spec.time = clock;
            log = makeEventLog(spec);
            entry.summary = eventSummary(spec);
            clock = clock.addSecs(60 * noise.between(3, 15));
        }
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
        if (name == QLatin1String(text))
            return kind;
    }
    return std::nullopt;
}

} // namespace LogGen
