/*
 * Registers the framework's component types under the names used for them in the registry, and
 * binds some members to named fields.
 */
#include "core/host/CoreComponents.h"

#include "core/entities/EntityParticle.h"
#include "core/host/Main.h"
#include "core/host/StandInGame.h"
#include "core/localisation/LocalisedLabel.h"
#include "core/scene/Framerate.h"
#include "core/scene/MakePersistent.h"
#include "core/scene/SortingLayer.h"
#include "core/text/UITallyText.h"
#include "core/text/UITimerText.h"
#include "platform/data/ComponentRegistry.h"

namespace LGF {

void RegisterCoreComponents(platform::ComponentRegistry& registry)
{
    registry.Register<Main>("LGF.Main").Field("pathToGame", &Main::pathToGame);
    // The registration handle is kept so that LarkBuildGame can add its fields to StandInGame's
    // entry.
    auto standIn = registry.Register<StandInGame>("LGF.StandInGame");
    LarkBuildGame::RegisterFields(standIn);
    registry.Register<SortingLayer>("LGF.SortingLayer")
        .Field("m_layer", &SortingLayer::m_layer)
        .Field("m_sortingOrder", &SortingLayer::m_sortingOrder);
    registry.Register<MakePersistent>("LGF.MakePersistent");
    registry.Register<Framerate>("LGF.Framerate");
    // From here on the types register themselves through their own static functions, so changes to
    // their entries belong in those classes.
    Entities::EntityParticle::Register(registry);
    UITallyText::Register(registry);
    UITimerText::Register(registry);
    LocalisedLabel::Register(registry);
}

} // namespace LGF
