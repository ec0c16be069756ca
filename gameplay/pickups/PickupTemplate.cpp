/*
 * Turns the asset names in m_sprites into sprites and hands out the same stored list on each later
 * call.
 */
#include "gameplay/pickups/PickupTemplate.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/video/Renderer.h"
#include "platform/video/SpriteLibrary.h"

void PickupTemplate::Register(platform::ComponentRegistry& registry)
{
    registry.Register<PickupTemplate>("PickupTemplate")
        .Field("pickupType", &PickupTemplate::pickupType)
        .Field("m_sprites", &PickupTemplate::m_sprites);
}

const std::vector<std::shared_ptr<platform::Sprite>>& PickupTemplate::Sprites()
{
    if (!m_spritesLoaded) {
        // Set before loading, so a failed frame is not tried again. Each name adds one entry,
        // which keeps indices in step with m_sprites.
        m_spritesLoaded = true;
        platform::SpriteLibrary& library = GetEngine().Renderer().Sprites();
        for (const std::string& name : m_sprites) m_loadedSprites.push_back(library.Load(name, FRAME_PIXELS));
    }
    return m_loadedSprites;
}
