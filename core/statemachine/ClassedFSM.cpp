/*
 * Runs one current state at a time and finds the next one by id. Init must come before the first
 * switch, because it fills the lookup that SwitchState searches; until then both updates do
 * nothing.
 */
#include "core/statemachine/ClassedFSM.h"

#include <stdexcept>

namespace LGF::StateMachine {

ClassedFSM::ClassedFSM(std::vector<std::unique_ptr<ClassedFSMState>> states)
    : m_states(std::move(states))
{
}

void ClassedFSM::Init()
{
    if (m_states.empty()) throw std::logic_error("ClassedFSM: no states to start in");
    m_prevState = nullptr;
    m_stateLookup.clear();
    for (const auto& state : m_states) {
        state->Init(*this);
        m_stateLookup[state->GetId()] = state.get(); // a later duplicate id wins
    }
    // Every state is bound and listed by now, so the first OnEnter may already switch to another.
    SwitchState(m_states.front()->GetId());
}

void ClassedFSM::SwitchState(const std::string& stateId)
{
    const auto found = m_stateLookup.find(stateId);
    if (found == m_stateLookup.end()) throw std::out_of_range("ClassedFSM: no state with id " + stateId);
    // The current id is accepted too: that state exits, enters again and becomes its own
    // predecessor.
    m_prevState = m_currentState;
    if (m_prevState) m_prevState->OnExit();
    m_currentState = found->second;
    m_currentState->OnEnter();
}

void ClassedFSM::UpdateFSM()
{
    if (m_currentState) m_currentState->UpdateState();
}

void ClassedFSM::UpdateFSMFixed()
{
    if (m_currentState) m_currentState->UpdateStateFixed();
}

std::string ClassedFSM::CurrentStateID() const
{
    return m_currentState ? m_currentState->GetId() : std::string();
}

} // namespace LGF::StateMachine
