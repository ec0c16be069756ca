#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

class Game;

// The game's states by id: at most one current; switching exits the current state before it
// enters the next.
class GameStateMachine {
public:
    class GameStateBase;
    // The empty base of what a state may be handed on entry (also GameStateBase::EntryDataBase).
    struct EntryDataBase {
        virtual ~EntryDataBase() = default;
    };

    explicit GameStateMachine(Game& game);
    ~GameStateMachine();
    GameStateMachine(const GameStateMachine&) = delete;
    GameStateMachine& operator=(const GameStateMachine&) = delete;

    // Initialises the state, then keeps it under its id; a state already kept under that id is
    // dropped (it must not be current).
    void AddState(std::unique_ptr<GameStateBase> state);
    // Throws std::out_of_range for an id no state has, changing nothing. Switching to the
    // current id exits and re-enters it.
    void SwitchState(const std::string& stateId, const EntryDataBase* entryData = nullptr);

    // Empty while no state is current.
    std::string CurrentStateID() const;
    // Empty when there was no previous state.
    std::string PrevStateID() const;
    GameStateBase* CurrentState() const { return m_currentState; }
    GameStateBase* PrevState() const { return m_prevState; }
    Game& GetGame() const { return m_game; }

    template <typename T>
    T* GetCurrentState() const
    {
        return dynamic_cast<T*>(m_currentState);
    }
    // The first registered state of the type.
    template <typename T>
    T* GetState() const
    {
        for (const auto& [id, state] : m_stateLookup)
            if (auto* typed = dynamic_cast<T*>(state.get())) return typed;
        return nullptr;
    }

    void UpdateFSM();
    void UpdateFSMFixed();

private:
    GameStateBase* Find(const std::string& stateId) const;

    // In registration order, so GetState finds the first registered.
    std::vector<std::pair<std::string, std::unique_ptr<GameStateBase>>> m_stateLookup;
    GameStateBase* m_currentState = nullptr;
    GameStateBase* m_prevState = nullptr;
    Game& m_game;
};
