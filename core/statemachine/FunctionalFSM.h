#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace LGF::StateMachine {

// States are names with optional per-frame, enter and exit actions. The frame's delta time
// comes from the source given at construction (the engine's scaled delta in the game, a
// fixed value in tests). Main thread only.
class FunctionalFSM {
public:
    using DeltaTimeSource = std::function<float()>;
    using UpdateAction = std::function<void()>;
    // Receives the name of the state left; none on the first switch.
    using EnterAction = std::function<void(const std::optional<std::string>&)>;
    // Receives the name of the state entered.
    using ExitAction = std::function<void(const std::string&)>;

    explicit FunctionalFSM(DeltaTimeSource deltaTime);
    virtual ~FunctionalFSM() = default;

    void SetUpdateFunc(const std::string& state, UpdateAction action);
    void SetEnterFunc(const std::string& state, EnterAction action);
    void SetExitFunc(const std::string& state, ExitAction action);

    const std::optional<std::string>& State() const { return m_state; }
    void SetState(const std::string& state) { InternalSetState(state); }
    // Nothing happens (and a warning is logged) while there is no previous state.
    void ToPreviousState();

    const std::optional<std::string>& StatePrev() const { return m_statePrev; }
    float Time() const { return m_stateTime; }
    bool IsInTransition() const { return m_isInTransition; }
    void SetIsInTransition(bool inTransition) { m_isInTransition = inTransition; }

    // Once a frame: advances the time in state, then runs the state's per-frame action.
    void Update();

    float GetTimeScaled(float period) const;
    bool IsFinished(float statePeriod) const { return m_stateTime > statePeriod; }

protected:
    std::optional<std::string> m_state;
    std::optional<std::string> m_statePrev;

private:
    void InternalSetState(const std::string& newState);

    DeltaTimeSource m_deltaTime;
    float m_stateTime = 0.0f;
    std::map<std::string, UpdateAction> m_updates;
    std::map<std::string, EnterAction> m_entry;
    std::map<std::string, ExitAction> m_exit;
    bool m_isInTransition = false;
    UpdateAction m_updateFunction;
    unsigned m_switchCount = 0;
};

} // namespace LGF::StateMachine
