/*
 * Enters the gameplay component types in the registry passed in, one of them directly by name and
 * the others through the registration function that each type or group supplies.
 */
#include "gameplay/GameplayComponents.h"

#include "gameplay/camera/GameCamera.h"
#include "gameplay/character/Player.h"
#include "gameplay/level/LevelComponents.h"
#include "gameplay/pickups/Pickup.h"
#include "gameplay/pickups/PickupTemplate.h"
#include "gameplay/pickups/TriggerAction.h"
#include "gameplay/pickups/TutorialJumpPointer.h"
#include "gameplay/rig/RigComponents.h"
#include "gameplay/scenery/SceneryComponents.h"
#include "gameplay/root/Game.h"
#include "gameplay/root/SetupAudioSession.h"
#include "platform/data/ComponentRegistry.h"

void RegisterGameplayComponents(platform::ComponentRegistry& registry)
{
    Game::RegisterType(registry);
    registry.Register<SetupAudioSession>("SetupAudioSession");
    GameCamera::Register(registry);
    RegisterRigComponents(registry);
    // This call also registers Extender, the jaw component, so the jaws need no line of their own
    // here.
    Player::Register(registry);
    PickupTemplate::Register(registry);
    Pickup::Register(registry);
    TriggerAction::Register(registry);
    TutorialJumpPointer::Register(registry);
    RegisterLevelComponents(registry);
    RegisterSceneryComponents(registry);
}
