/*
 * Keeps the states in a vector that owns them, while m_currentState and m_prevState only point
 * into it. SwitchState moves those pointers and calls the exit and entry hooks; the two update
 * methods forward to the current state and do nothing while there is none.
 */
#include "gameplay/states/GameStateMachine.h"

#include "gameplay/states/GameStateBase.h"

#include <algorithm>
#include <stdexcept>

GameStateMachine::GameStateMachine(Game& game) : m_game(game) {}

GameStateMachine::~GameStateMachine() = default;

void GameStateMachine::AddState(std::unique_ptr<GameStateBase> state)
{
    state->Init(*this);
    // Read while state still holds the object, because the move below empties it.
    const std::string id = state->GetId();
    auto same = std::find_if(m_stateLookup.begin(), m_stateLookup.end(), [&](const auto& entry) { return entry.first == id; });
    if (same != m_stateLookup.end()) {
        // Both raw pointers are cleared before the erase destroys the state they may point to.
        if (m_prevState == same->second.get()) m_prevState = nullptr;
        if (m_currentState == same->second.get()) m_currentState = nullptr;
        m_stateLookup.erase(same);
    }
    // A replacement goes to the end, so it loses its predecessor's place in GetState's search
    // order.
    m_stateLookup.emplace_back(id, std::move(state));
}

GameStateMachine::GameStateBase* GameStateMachine::Find(const std::string& stateId) const
{
    for (const auto& [id, state] : m_stateLookup)
        if (id == stateId) return state.get();
    return nullptr;
}

void GameStateMachine::SwitchState(const std::string& stateId, const EntryDataBase* entryData)
{
    // Looked up before anything changes, so an unknown id leaves the current state running and not
    // exited.
    GameStateBase* next = Find(stateId);
    if (!next) throw std::out_of_range("GameStateMachine: no state " + stateId);
    m_prevState = m_currentState;
    if (m_currentState) m_currentState->OnExit();
    // Set before the entry hook, so code run on entry already sees the new state as current.
    m_currentState = next;
    m_currentState->OnEnterInternal(entryData);
}

std::string GameStateMachine::CurrentStateID() const { return m_currentState ? m_currentState->GetId() : std::string(); }

std::string GameStateMachine::PrevStateID() const { return m_prevState ? m_prevState->GetId() : std::string(); }

void GameStateMachine::UpdateFSM()
{
    if (m_currentState) m_currentState->UpdateState();
}

void GameStateMachine::UpdateFSMFixed()
{
    if (m_currentState) m_currentState->UpdateStateFixed();
}
