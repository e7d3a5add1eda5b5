#pragma once

#include "loginfo.h"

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
            if (temperature >= 52)
                m_state = Cleaning;
            break;
        case Cleaning:
            if (temperature >= 50)
                ++m_counter;
            if (temperature < 48 || phaseGate < 10)
                m_state = CleaningOver;
            break;
        case CleaningOver:
            // The duration is stored on the sample after the phase ended; that sample is not looked at.
            info.cleaningMinutes = std::uint8_t(m_counter / std::uint32_t(samplesPerMinute));
            m_counter = 0;
            m_state = WaitingForHeating;
            break;
        case WaitingForHeating:
            if (temperature >= 75)
                m_state = Heating;
            break;
        case Heating:
            ++m_counter;
            if (temperature > 85)
                m_state = Disinfection;
            break;
        case Disinfection:
            ++m_counter;
            if (temperature <= 75)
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
    State m_state = WaitingForCleaning;
    std::uint32_t m_counter = 0;
};
