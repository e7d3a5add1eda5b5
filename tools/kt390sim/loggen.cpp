#include "loggen.h"

#include "noise.h"
#include "recordwriter.h"

#include <QList>
#include <algorithm>
#include <cmath>
#include <logformat.h>

namespace LogGen {
namespace {

using namespace LogFormat;

// What the controller is doing at a sample; stored in the sample's extra byte.
enum Phase : std::uint8_t
{
    PhasePreRinse = 1,
    PhaseCleaningHeat,
    PhaseCleaningHold,
    PhaseDrain,
    PhaseIntermediateRinse,
    PhaseDisinfectionHeat,
    PhaseDisinfectionHold,
    PhaseCooling,
    PhaseDrying,
    PhaseTest,
    PhaseService,
};

// Phase gate values: the cleaning program holds its gate at 10 or more; the
// drain after cleaning drops it, which ends the cleaning phase for the
// evaluation of old firmware.
constexpr int GateIdle = 5;
constexpr int GateDrain = 2;
constexpr int GateCleaning = 20;
constexpr int GateDisinfection = 30;

// The chamber heats at about 3 °C per minute.
constexpr int HeatingPerMinute = 3;

struct Sample
{
    int temperature = 0;
    int conductivity = 0;
    int gate = 0;
    int phase = 0;
};

// Builds a temperature and conductivity curve out of phases. Every phase keeps
// its temperatures within fixed bounds, so the noise never moves a sample
// across a threshold of the cycle evaluation.
class CurveBuilder
{
public:
    CurveBuilder(const ProcessPlan &plan, Noise &noise)
        : m_setup(plan), m_noise(noise), m_perMinute(plan.samplesPerMinute == 60 ? 60 : 12),
          m_withConductivity(plan.sampleLayout == 2)
    {
    }

    QList<Sample> build()
    {
        switch (m_setup.programKind) {
        case ProgramKindTest:
            testProgram();
            break;
        case ProgramKindService:
            serviceProgram();
            break;
        default:
            cleaningAndDisinfection();
            break;
        }
        if (m_setup.abortAfterMinutes && samples(*m_setup.abortAfterMinutes) < m_samples.size())
            m_samples.resize(std::max(0, samples(*m_setup.abortAfterMinutes)));
        return m_samples;
    }

private:
    int samples(int minutes) const { return std::max(0, minutes) * m_perMinute; }

    void add(int temperature, int conductivity, int gate, int phase)
    {
        Sample s;
        s.temperature = temperature;
        s.gate = gate;
        s.phase = phase;
        if (m_withConductivity && conductivity > 0) {
            const int spread = std::max(1, conductivity / 50);
            s.conductivity = std::clamp(conductivity + m_noise.between(-spread, spread), 1, 65535);
        }
        m_samples.append(s);
    }

    // A straight line from `from` to `to` over `count` samples, with a little
    // noise that stays between the two ends.
    template <typename Conductivity>
    void ramp(int count, int from, int to, int gate, int phase, Conductivity conductivity)
    {
        const int lo = std::min(from, to);
        const int hi = std::max(from, to);
        for (int i = 0; i < count; ++i) {
            const int line = count == 1 ? from : from + (to - from) * i / (count - 1);
            const int t = i == 0 || i == count - 1 ? line : std::clamp(line + m_noise.between(-1, 1), lo, hi);
            add(t, conductivity(i, count), gate, phase);
        }
    }

    // Holds a temperature that drifts by a degree now and then, within lo to hi.
    template <typename Conductivity>
    void hold(int count, int first, int lo, int hi, int gate, int phase, Conductivity conductivity)
    {
        int t = first;
        for (int i = 0; i < count; ++i) {
            add(t, conductivity(i, count), gate, phase);
            if (m_noise.chance(600 / m_perMinute))
                t = std::clamp(t + (m_noise.chance(50) ? 1 : -1), lo, hi);
        }
    }

    static auto constant(int value)
    {
        return [value](int, int) { return value; };
    }

    void cleaningAndDisinfection()
    {
        const int water = m_setup.waterConductivity;
        const int tab = m_setup.tabConductivity;
        const int rinse = std::max<int>(m_setup.rinseConductivity, 1);
        const int ambient = m_noise.between(18, 22);

        ramp(samples(2), ambient, ambient + 1, GateIdle, PhasePreRinse, constant(water));

        // Heating to the cleaning temperature stays below 52 °C, so that the
        // cleaning hold starts with its own first sample. The detergent tab
        // dissolves during the first two minutes.
        const int heatMinutes = std::max(1, (51 - ambient + HeatingPerMinute - 1) / HeatingPerMinute);
        const int dissolve = samples(2);
        ramp(samples(heatMinutes), ambient, 51, GateCleaning, PhaseCleaningHeat,
             [=](int i, int) { return water + (tab - water) * std::min(i, dissolve) / dissolve; });

        // The first sample at 52 °C starts the phase; the chosen minutes follow it.
        hold(1 + samples(m_setup.cleaningMinutes), 52, 52, 55, GateCleaning, PhaseCleaningHold,
             constant(tab));

        // Below 48 °C with the gate dropped: the cleaning phase is over.
        add(46, tab, GateDrain, PhaseDrain);
        ramp(samples(2), 44, 32, GateIdle, PhaseIntermediateRinse,
             [=](int i, int n) { return tab / 8 + (3 * rinse - tab / 8) * i / std::max(1, n - 1); });

        const int heatToDisinfection = (74 - 33 + HeatingPerMinute - 1) / HeatingPerMinute;
        ramp(samples(heatToDisinfection), 33, 74, GateDisinfection, PhaseDisinfectionHeat, constant(rinse));
        // DisinfectionRampMinutes: three minutes from 75 to 85 °C and two back down.
        ramp(samples(3), 75, 85, GateDisinfection, PhaseDisinfectionHeat, constant(rinse));

        const int target = m_noise.between(91, 92);
        const int rampUp = std::max(1, m_perMinute / HeatingPerMinute);
        const int holdCount = samples(m_setup.disinfectionMinutes);
        int t = 86;
        for (int i = 0; i < holdCount; ++i) {
            add(t, rinse, GateDisinfection, PhaseDisinfectionHold);
            if (t < target) {
                if ((i + 1) % rampUp == 0)
                    ++t;
            } else if (m_noise.chance(600 / m_perMinute)) {
                t = std::clamp(t + (m_noise.chance(50) ? 1 : -1), target - 1, target + 1);
            }
        }
        ramp(samples(2), 85, 76, GateDisinfection, PhaseCooling, constant(rinse));

        // Drying: no water in the chamber, so no conductivity.
        ramp(samples(6), 75, 62, GateIdle, PhaseDrying, constant(0));
    }

    // The controller's test program heats the chamber once and lets it cool.
    void testProgram()
    {
        const int water = m_setup.waterConductivity;
        const int ambient = m_noise.between(18, 22);
        ramp(samples(2), ambient, ambient + 1, GateIdle, PhaseTest, constant(water));
        const int heatMinutes = std::max(1, (60 - ambient) / HeatingPerMinute);
        ramp(samples(heatMinutes), ambient, 60, GateCleaning, PhaseTest, constant(water));
        hold(samples(3), 60, 58, 62, GateCleaning, PhaseTest, constant(water));
        ramp(samples(2), 47, 40, GateDrain, PhaseTest, constant(water));
    }

    // The service program circulates cold water and drains it.
    void serviceProgram()
    {
        const int water = m_setup.waterConductivity;
        const int ambient = m_noise.between(18, 22);
        hold(samples(5), ambient, ambient - 1, ambient + 1, GateIdle, PhaseService, constant(water));
        ramp(samples(1), ambient, ambient, GateDrain, PhaseService, constant(0));
    }

    const ProcessPlan &m_setup;
    Noise &m_noise;
    int m_perMinute;
    bool m_withConductivity;
    QList<Sample> m_samples;
};

// The A0 of a curve: each sample's seconds weighted by 10^((T - 80) / 10)
// from 65 °C on, added in the order of the samples; then scaled by `percent`
// and rounded into the record's 16 bits.
std::uint16_t a0Of(const QList<Sample> &samples, int secondsPerSample, int percent)
{
    double a0 = 0;
    for (const Sample &s : samples) {
        if (s.temperature >= 65)
            a0 += std::pow(10.0, (s.temperature - 80) / 10.0) * secondsPerSample;
    }
    if (percent != 100)
        a0 = a0 * percent / 100;
    return std::uint16_t(std::clamp(std::round(a0), 0.0, 65535.0));
}

bool isCleaningProgram(std::uint8_t kind)
{
    return kind != ProgramKindTest && kind != ProgramKindService;
}

void writeVersion(RecordWriter &w, std::uint8_t type, std::uint16_t version, std::uint8_t build,
                  std::uint8_t byte7)
{
    w.raw(type, std::uint8_t(version & 0xff), std::uint8_t(version >> 8), build, 0, 0, 0, byte7);
}

} // namespace

QByteArray makeProcessLog(const ProcessPlan &plan)
{
    Noise noise(plan.seed);
    const QList<Sample> samples = CurveBuilder(plan, noise).build();
    const int perMinute = plan.samplesPerMinute == 60 ? 60 : 12;
    const int secondsPerSample = 60 / perMinute;
    const bool newFirmware = plan.firmware >= FirmwareWithPhaseRecord;
    const bool aborted = plan.abortAfterMinutes.has_value();
    const bool cleaning = isCleaningProgram(plan.programKind);

    const std::uint32_t start = encodeLogTime(plan.start);
    // The controller pumps out and vents for half a minute after the last sample.
    const std::uint32_t end = start + std::uint32_t(samples.size() * secondsPerSample) + (aborted ? 0 : 30);
    const std::uint32_t unlock = end + std::uint32_t(plan.standingMinutes) * 60;
    const std::uint32_t release = unlock + 45;
    const std::uint32_t errors = plan.errorFlags | (aborted ? ErrorBitAbortedByHand : 0);
    const std::uint16_t a0 = plan.a0Value.value_or(a0Of(samples, secondsPerSample, plan.a0Percent));
    std::uint8_t resultFlags = 0;
    if (plan.resultFlags) {
        resultFlags = *plan.resultFlags;
    } else {
        resultFlags = (aborted ? 0 : 1) | 2;
        if (plan.withRelease)
            resultFlags |= errors == 0 ? 8 : 16;
    }

    RecordWriter w;
    if (plan.startFromRecord5)
        w.value(RecStartAlt, start);
    else
        w.value(RecStart, start, plan.startLayoutByte);
    w.value(RecCycle, plan.cycleNumber, 0, plan.sampleLayout);
    w.value(RecDevice, plan.deviceNumber, plan.machineType, plan.programKind);
    writeVersion(w, RecVersion, plan.firmware, plan.firmwareBuild, perMinute == 60 ? 0 : 1);
    w.name(RecStartUser1, plan.startUser);

    for (const Sample &s : samples) {
        w.raw(RecSample, std::uint8_t(s.temperature), std::uint8_t(s.conductivity & 0xff),
              std::uint8_t(s.conductivity >> 8), std::uint8_t(s.gate), std::uint8_t(s.phase));
    }

    const std::uint8_t processMinutes = std::uint8_t(std::min<std::uint32_t>(255, (end - start) / 60));
    if (!newFirmware || plan.bothEndRecords)
        w.value(RecEnd, end, 0, plan.endLayout);
    if (newFirmware || plan.bothEndRecords)
        w.value(RecEnd222, end, processMinutes);
    if (aborted)
        w.name(RecAbortUser1, plan.abortUser);

    if (plan.withResult) {
        w.value(plan.altResultRecords ? RecResultAlt : RecResult, errors, std::uint8_t(a0 & 0xff),
                std::uint8_t(a0 >> 8));
        w.pair(plan.altResultRecords ? RecWaterAlt : RecWater, plan.waterConductivity, plan.standingMinutes,
               resultFlags, plan.sprayArmRpm, plan.sprayArmTargetRpm);
        // Old firmware leaves the phase bytes empty; the program works them out from the curve.
        const bool phases = newFirmware && cleaning;
        w.pair(plan.altResultRecords ? RecPhaseAlt : RecPhase, plan.tabConductivity, plan.checkConductivity,
               phases ? std::uint8_t(std::clamp(plan.cleaningMinutes, 0, 255)) : 0,
               phases ? std::uint8_t(std::clamp(plan.disinfectionMinutes, 0, 255)) : 0);
        if (plan.machineType >= 2 && plan.machineType <= 4)
            w.pair(RecRinse, plan.rinseConductivity, 0);
    }
    if (plan.withRelease) {
        w.value(RecRelease, release);
        w.name(RecReleaseUser1, plan.releaseUser);
    }
    if (plan.withUnlock)
        w.value(RecUnlock, unlock);
    return w.data();
}

QByteArray makeEventLog(const EventPlan &plan)
{
    struct Types
    {
        std::uint8_t time, cycle, device, version, user;
    };
    Types t{};
    switch (plan.kind) {
    case EventKind::FilterCleaning:
        t = {RecFilterTime, RecFilterCycle, RecFilterDevice, RecFilterVersion, RecFilterUser1};
        break;
    case EventKind::CartridgeChange:
        t = {RecCartridgeTime, RecCartridgeCycle, RecCartridgeDevice, RecCartridgeVersion, RecCartridgeUser1};
        break;
    case EventKind::ServiceKit:
        t = {RecServiceTime, RecServiceCycle, RecServiceDevice, RecServiceVersion, RecServiceUser1};
        break;
    }

    RecordWriter w;
    const std::uint32_t time = encodeLogTime(plan.time);
    if (plan.kind == EventKind::CartridgeChange)
        w.valueAndTail16(t.time, time, 0, plan.cartridgeConductivity);
    else
        w.value(t.time, time);
    w.value(t.cycle, plan.cycleNumber);
    w.value(t.device, plan.deviceNumber);
    writeVersion(w, t.version, plan.firmware, plan.firmwareBuild, plan.machineType);
    w.name(t.user, plan.user);
    return w.data();
}

} // namespace LogGen
