#pragma once

#include <string>

namespace LGF::StateMachine {

class ClassedFSM;

// One state of a ClassedFSM; derived classes give the id and override the hooks they need.
class ClassedFSMState {
public:
    virtual ~ClassedFSMState() = default;

    virtual std::string GetId() const = 0;
    virtual void Init(ClassedFSM& parent) { m_parent = &parent; }
    virtual void OnEnter() {}
    virtual void OnExit() {}
    virtual void UpdateState() {}
    virtual void UpdateStateFixed() {}

protected:
    ClassedFSM* m_parent = nullptr; // the machine that owns this state
};

} // namespace LGF::StateMachine
