/*
 * Binds the scenery components to the names that templates use for them. Each registration pairs a
 * type name with its fields, and each field pairs a string key with a pointer to the member it
 * fills. The strings are separate from the C++ names, so renaming a member does not rename its
 * key.
 */
#include "gameplay/scenery/SceneryComponents.h"

#include "gameplay/scenery/ProcAnimExtrude.h"
#include "gameplay/scenery/Scenery.h"
#include "gameplay/scenery/SceneryAnimationAnotherComponent.h"
#include "gameplay/scenery/SceneryAnimationPeriodicComponent.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/video/SortingGroup.h"
#include "platform/video/SpriteRenderer.h"

void RegisterSceneryComponents(platform::ComponentRegistry& registry)
{
    // The m_params entries are whole waves, whose own keys are read by the from_json overload for
    // InputStruct; a new wave field needs a line there, not here.
    registry.Register<SceneryAnimationPeriodicComponent>("SceneryAnimationPeriodicComponent")
        .Field("m_params", &SceneryAnimationPeriodicComponent::m_params)
        .Field("m_transforms", &SceneryAnimationPeriodicComponent::m_transforms);
    registry.Register<Scenery>("Scenery")
        .Field("m_placement", &Scenery::m_placement)
        .Field("m_sortingGroup", &Scenery::m_sortingGroup)
        .Field("m_bounds", &Scenery::m_bounds)
        .Field("m_spriteRenderers", &Scenery::m_spriteRenderers);
    registry.Register<ProcAnimExtrude>("ProcAnimExtrude")
        .Field("m_duplicateCount", &ProcAnimExtrude::m_duplicateCount)
        .Field("m_offsetPos", &ProcAnimExtrude::m_offsetPos)
        .Field("m_offsetRot", &ProcAnimExtrude::m_offsetRot)
        .Field("m_periodOffset", &ProcAnimExtrude::m_periodOffset)
        .Field("m_template", &ProcAnimExtrude::m_template)
        .Field("m_parentToPrev", &ProcAnimExtrude::m_parentToPrev);
    registry.Register<SceneryAnimationAnotherComponent>("SceneryAnimationAnotherComponent")
        .Field("m_transforms", &SceneryAnimationAnotherComponent::m_transforms);
}
