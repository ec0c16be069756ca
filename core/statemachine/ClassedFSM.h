#pragma once

#include "core/statemachine/ClassedFSMState.h"

#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace LGF::StateMachine {

// A machine whose states are objects. It owns the states it is given; the first is the
// initial state. Main thread only.
class ClassedFSM {
public:
    ClassedFSM() = default;
    explicit ClassedFSM(std::vector<std::unique_ptr<ClassedFSMState>> states);

    // Binds every state and enters the first. Throws std::logic_error for an empty list.
    void Init();
    // Throws std::out_of_range for an id that no state has (and changes nothing).
    void SwitchState(const std::string& stateId);

    void UpdateFSM();
    void UpdateFSMFixed();

    ClassedFSMState* CurrentState() const { return m_currentState; }
    ClassedFSMState* PrevState() const { return m_prevState; }
    // Empty while there is no current state.
    std::string CurrentStateID() const;

    // The first state whose type is exactly T (derived types do not match).
    template <typename T>
    T* GetState() const
    {
        for (const auto& state : m_states)
            if (typeid(*state) == typeid(T)) return static_cast<T*>(state.get());
        return nullptr;
    }

private:
    std::vector<std::unique_ptr<ClassedFSMState>> m_states;
    std::map<std::string, ClassedFSMState*> m_stateLookup;
    ClassedFSMState* m_currentState = nullptr;
    ClassedFSMState* m_prevState = nullptr;
};

} // namespace LGF::StateMachine
