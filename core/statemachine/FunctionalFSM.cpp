#include "core/statemachine/FunctionalFSM.h"

#include "platform/log/Logger.h"

#include <algorithm>

namespace LGF::StateMachine {

FunctionalFSM::FunctionalFSM(DeltaTimeSource deltaTime)
    : m_deltaTime(std::move(deltaTime))
{
}

void FunctionalFSM::SetUpdateFunc(const std::string& state, UpdateAction action)
{
    // Takes effect from the next switch into the state.
    m_updates[state] = std::move(action);
}

void FunctionalFSM::SetEnterFunc(const std::string& state, EnterAction action)
{
    m_entry[state] = std::move(action);
}

void FunctionalFSM::SetExitFunc(const std::string& state, ExitAction action)
{
    m_exit[state] = std::move(action);
}

void FunctionalFSM::ToPreviousState()
{
    if (!m_statePrev) {
        platform::Logger::Warning("FunctionalFSM: no previous state to return to");
        return;
    }
    const std::string previous = *m_statePrev;
    InternalSetState(previous);
}

void FunctionalFSM::Update()
{
    if (m_deltaTime) m_stateTime += m_deltaTime();
    // A copy: the action may switch state, which replaces m_updateFunction while it runs.
    if (UpdateAction action = m_updateFunction) action();
}

float FunctionalFSM::GetTimeScaled(float period) const
{
    return std::min(m_stateTime / period, 1.0f);
}

void FunctionalFSM::InternalSetState(const std::string& newState)
{
    if (m_state == newState) return;
    const unsigned switchNumber = ++m_switchCount;

    if (m_state) {
        const auto exit = m_exit.find(*m_state);
        if (exit != m_exit.end() && exit->second) {
            ExitAction action = exit->second;
            action(newState);
            // The exit action switched elsewhere itself; that switch stands.
            if (m_switchCount != switchNumber) return;
        }
    }

    m_statePrev = m_state;
    m_state = newState;

    const auto enter = m_entry.find(newState);
    if (enter != m_entry.end() && enter->second) {
        EnterAction action = enter->second;
        action(m_statePrev);
        // The enter action moved on to another state, which already set up its own action.
        if (m_switchCount != switchNumber) return;
    }

    const auto update = m_updates.find(newState);
    m_updateFunction = update != m_updates.end() ? update->second : UpdateAction{};
    m_stateTime = 0.0f;
}

} // namespace LGF::StateMachine
