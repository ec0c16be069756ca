#include "gameplay/scenery/SceneryComponents.h"

#include "gameplay/scenery/SceneryAnimationAnotherComponent.h"
#include "gameplay/scenery/SceneryAnimationPeriodicComponent.h"
#include "platform/data/ComponentRegistry.h"

void RegisterSceneryComponents(platform::ComponentRegistry& registry)
{
    registry.Register<SceneryAnimationPeriodicComponent>("SceneryAnimationPeriodicComponent")
        .Field("m_params", &SceneryAnimationPeriodicComponent::m_params)
        .Field("m_transforms", &SceneryAnimationPeriodicComponent::m_transforms);
    registry.Register<SceneryAnimationAnotherComponent>("SceneryAnimationAnotherComponent")
        .Field("m_transforms", &SceneryAnimationAnotherComponent::m_transforms);
}
