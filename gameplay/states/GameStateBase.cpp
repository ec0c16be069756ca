/*
 * Gives game states their shared clock, access to the screen root and a camera helper. Entry
 * passes through OnEnterInternal, and derived states that override UpdateState must call this one
 * to keep the clock running.
 */
#include "gameplay/states/GameStateBase.h"

#include "gameplay/level/Level.h"
#include "gameplay/level/LevelChunk.h"
#include "gameplay/root/Game.h"
#include "platform/engine/Engine.h"

void GameStateMachine::GameStateBase::Init(GameStateMachine& parent) { m_parent = &parent; }

void GameStateMachine::GameStateBase::OnEnter(const EntryDataBase* /*entryData*/) {}

void GameStateMachine::GameStateBase::UpdateState() { m_stateTime += GameParent().GetEngine().GetTime().UnscaledDeltaTime(); }

void GameStateMachine::GameStateBase::OnEnterInternal(const EntryDataBase* entryData)
{
    // Zeroed before OnEnter, so an override that reads StateTime there sees 0 and not the previous
    // visit's time.
    m_stateTime = 0.0f;
    OnEnter(entryData);
}

UI* GameStateMachine::GameStateBase::UI() const { return Game::Ui(); }

void GameStateMachine::GameStateBase::AimCameraAtStartSection(GameCamera::CameraMode mode, bool hardCut)
{
    GameCamera* camera = Game::Camera();
    ::Level* level = Game::Level();
    LevelChunk* start = level ? level->SectionStart() : nullptr;
    platform::SceneObject* spawnPoint = start ? start->GetSpawnPoint() : nullptr;
    if (camera && spawnPoint) camera->SetMode(mode, &spawnPoint->GetTransform(), hardCut);
}
