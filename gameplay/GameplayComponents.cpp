#include "gameplay/GameplayComponents.h"

#include "gameplay/root/Game.h"
#include "gameplay/root/SetupAudioSession.h"
#include "platform/data/ComponentRegistry.h"

void RegisterGameplayComponents(platform::ComponentRegistry& registry)
{
    Game::RegisterType(registry);
    registry.Register<SetupAudioSession>("SetupAudioSession");
}
