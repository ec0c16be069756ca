#pragma once

#include <cstdint>

namespace LGF::StateMachine {

// An integer state with its time in state and a countdown; a base for classes that switch
// their own states. The owner feeds it the frame time through Update(dt).
class StateTimed {
public:
    StateTimed() = default;
    virtual ~StateTimed() = default;

    void Update(float dt);

    void SetTimeDown(float time) { m_stateTimeDown = time; }
    bool IsTimeDownComplete() const { return m_stateTimeDown <= 0.0f; }

    std::int32_t State() const { return m_state; }
    std::int32_t StatePrev() const { return m_statePrev; }
    float Time() const { return m_stateTime; }
    float TimeDown() const { return m_stateTimeDown; }

    float GetTimeScaled(float period) const;
    // Share of the countdown used up since the state began; 1 once the countdown is done
    // (also when both the time and the countdown are 0).
    float GetTimeDownScaled() const;
    bool IsFinished(float statePeriod) const { return m_stateTime > statePeriod; }

protected:
    void SetState(std::int32_t newState, bool allowReentry);

    std::int32_t m_state = 0;
    std::int32_t m_statePrev = 0;

private:
    float m_stateTime = 0.0f;
    float m_stateTimeDown = 0.0f;
};

} // namespace LGF::StateMachine
