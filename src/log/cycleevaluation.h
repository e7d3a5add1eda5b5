#pragma once

#include "curvesamples.h"
#include "loginfo.h"

#include <algorithm>
#include <cstdint>

// Works out the cleaning and disinfection durations of a cycle of firmware
// below 222 from its temperature curve, one sample at a time, in file order.
class CycleEvaluation
{
public:
    enum State : std::uint8_t
    {
        WaitingForCleaning = 0,
        Cleaning = 1,
        CleaningOver = 2,
        WaitingForHeating = 3,
        Heating = 4,
        Disinfection = 5,
        DisinfectionOver = 6,
        Done = 7,
    };

    // The temperatures (°C) and the phase gate at which the state changes or a sample counts.
    static constexpr std::uint8_t CleaningStartsAt = 52;
    static constexpr std::uint8_t CleaningCountsFrom = 50;
    static constexpr std::uint8_t CleaningEndsBelow = 48;
    static constexpr std::uint8_t CleaningGateEndsBelow = 10;
    static constexpr std::uint8_t HeatingStartsAt = 75;
    static constexpr std::uint8_t DisinfectionStartsAbove = 85;
    static constexpr std::uint8_t DisinfectionEndsAtOrBelow = 75;

    void reset()
    {
        m_state = WaitingForCleaning;
        m_counter = 0;
    }

    // One transition for the sample's temperature and phase gate.
    void step(std::uint8_t temperature, std::uint8_t phaseGate, int samplesPerMinute, sctLogInfo &info)
    {
        switch (m_state) {
        case WaitingForCleaning:
            if (temperature >= CleaningStartsAt)
                m_state = Cleaning;
            break;
        case Cleaning:
            if (temperature >= CleaningCountsFrom)
                ++m_counter;
            if (temperature < CleaningEndsBelow || phaseGate < CleaningGateEndsBelow)
                m_state = CleaningOver;
            break;
        case CleaningOver:
            // The duration is stored on the sample after the phase ended; that sample is not looked at.
            info.cleaningMinutes = std::uint8_t(m_counter / std::uint32_t(samplesPerMinute));
            m_counter = 0;
            m_state = WaitingForHeating;
            break;
        case WaitingForHeating:
            if (temperature >= HeatingStartsAt)
                m_state = Heating;
            break;
        case Heating:
            ++m_counter;
            if (temperature > DisinfectionStartsAbove)
                m_state = Disinfection;
            break;
        case Disinfection:
            ++m_counter;
            if (temperature <= DisinfectionEndsAtOrBelow)
                m_state = DisinfectionOver;
            break;
        case DisinfectionOver:
            info.disinfectionMinutes = std::uint8_t(m_counter / std::uint32_t(samplesPerMinute));
            m_counter = 0;
            m_state = Done;
            break;
        case Done:
            break;
        }
    }

    // The steps for the samples from `sample` up to `end`, in order: the same
    // as step() on each of them, but a phase is passed over in one scan.
    void run(const CurveSample *sample, const CurveSample *end, int samplesPerMinute, sctLogInfo &info)
    {
        // State and counter in locals: the samples are read as bytes, which
        // may alias the members, so members would go through memory on every sample.
        State state = m_state;
        std::uint32_t counter = m_counter;
        while (sample != end && state != Done) {
            switch (state) {
            case WaitingForCleaning:
                sample = std::find_if(sample, end,
                                      [](const CurveSample &s) { return s.temperature >= CleaningStartsAt; });
                if (sample != end) {
                    state = Cleaning;
                    ++sample;
                }
                break;
            case Cleaning:
                while (sample != end) {
                    const CurveSample s = *sample++;
                    counter += s.temperature >= CleaningCountsFrom ? 1 : 0;
                    if (s.temperature < CleaningEndsBelow || s.phaseGate < CleaningGateEndsBelow) {
                        state = CleaningOver;
                        break;
                    }
                }
                break;
            case CleaningOver:
                info.cleaningMinutes = std::uint8_t(counter / std::uint32_t(samplesPerMinute));
                counter = 0;
                state = WaitingForHeating;
                ++sample;
                break;
            case WaitingForHeating:
                sample = std::find_if(sample, end,
                                      [](const CurveSample &s) { return s.temperature >= HeatingStartsAt; });
                if (sample != end) {
                    state = Heating;
                    ++sample;
                }
                break;
            case Heating:
                sample = countUntil(sample, end, counter, [](const CurveSample &s) {
                    return s.temperature > DisinfectionStartsAbove;
                });
                if (sample != end) {
                    state = Disinfection;
                    ++sample;
                }
                break;
            case Disinfection:
                sample = countUntil(sample, end, counter, [](const CurveSample &s) {
                    return s.temperature <= DisinfectionEndsAtOrBelow;
                });
                if (sample != end) {
                    state = DisinfectionOver;
                    ++sample;
                }
                break;
            case DisinfectionOver:
                info.disinfectionMinutes = std::uint8_t(counter / std::uint32_t(samplesPerMinute));
                counter = 0;
                state = Done;
                ++sample;
                break;
            case Done:
                break;
            }
        }
        m_state = state;
        m_counter = counter;
    }

    // The lowest and highest temperature and the lowest phase gate of a stretch of samples.
    struct SampleRange
    {
        std::uint8_t minTemperature;
        std::uint8_t maxTemperature;
        std::uint8_t minPhaseGate;
    };

    // The steps for a stretch of samples whose range is known: a stretch in
    // which no sample can change the state is passed over at once.
    void run(const CurveSample *sample, const CurveSample *end, const SampleRange &range,
             int samplesPerMinute, sctLogInfo &info)
    {
        const auto count = std::uint32_t(end - sample);
        switch (m_state) {
        case WaitingForCleaning:
            if (range.maxTemperature < CleaningStartsAt)
                return;
            break;
        case Cleaning:
            // 48 and 49 °C neither count nor end the phase: such a stretch goes step by step.
            if (range.minTemperature >= CleaningCountsFrom && range.minPhaseGate >= CleaningGateEndsBelow) {
                m_counter += count;
                return;
            }
            break;
        case WaitingForHeating:
            if (range.maxTemperature < HeatingStartsAt)
                return;
            break;
        case Heating:
            if (range.maxTemperature <= DisinfectionStartsAbove) {
                m_counter += count;
                return;
            }
            break;
        case Disinfection:
            if (range.minTemperature > DisinfectionEndsAtOrBelow) {
                m_counter += count;
                return;
            }
            break;
        case Done:
            return;
        case CleaningOver:
        case DisinfectionOver:
            break;
        }
        run(sample, end, samplesPerMinute, info);
    }

    // After the last record: a log whose door was unlocked while the
    // disinfection was running or had just ended gets the samples counted so far.
    void finish(int samplesPerMinute, sctLogInfo &info) const
    {
        if (info.unlockSeen && (m_state == Disinfection || m_state == DisinfectionOver))
            info.disinfectionMinutes = std::uint8_t(m_counter / std::uint32_t(samplesPerMinute));
    }

    State state() const { return m_state; }
    std::uint32_t counter() const { return m_counter; }

private:
    // Counts the samples up to and including the first that meets `ends`;
    // returns that sample, or `end`.
    template <typename Predicate>
    static const CurveSample *countUntil(const CurveSample *sample, const CurveSample *end,
                                         std::uint32_t &counter, Predicate ends)
    {
        const CurveSample *hit = std::find_if(sample, end, ends);
        counter += std::uint32_t(hit - sample) + (hit != end ? 1 : 0);
        return hit;
    }

    State m_state = WaitingForCleaning;
    std::uint32_t m_counter = 0;
};
