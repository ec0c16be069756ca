#pragma once

#include "gameplay/camera/GameCamera.h"
#include "gameplay/states/GameStateMachine.h"

#include <string>

class UI;

// One game state: entered and left by the machine, updated by the game each frame.
class GameStateMachine::GameStateBase {
public:
    using EntryDataBase = GameStateMachine::EntryDataBase;

    virtual ~GameStateBase() = default;

    virtual std::string GetId() const = 0;
    virtual void Init(GameStateMachine& parent);
    virtual void OnEnter(const EntryDataBase* entryData);
    virtual void OnExit() {}
    virtual void OnReturnToApp() {}
    // Counts the unscaled time since the state was entered.
    virtual void UpdateState();
    virtual void UpdateStateFixed() {}

    // Starts the state's clock, then enters it.
    void OnEnterInternal(const EntryDataBase* entryData);

    Game& GameParent() const { return m_parent->GetGame(); }
    // The screen root, once it exists.
    ::UI* UI() const;
    float StateTime() const { return m_stateTime; }

protected:
    // Turns the camera to the pillar spawn point of the level's start section.
    static void AimCameraAtStartSection(GameCamera::CameraMode mode, bool hardCut);

    GameStateMachine* m_parent = nullptr;
    // Unscaled seconds since the state was last entered.
    float m_stateTime = 0.0f;
};
