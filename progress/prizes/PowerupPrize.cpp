/*
 * Dresses a prize ball in the colours and icon of the powerup its record names, looked up through
 * the game's powerup manager.
 */
#include "progress/prizes/PowerupPrize.h"

#include "gameplay/pickups/PowerupManager.h"
#include "gameplay/root/Game.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/video/Renderer.h"
#include "platform/video/SpriteLibrary.h"

void PowerupPrize::Register(platform::ComponentRegistry& registry)
{
    auto builder = registry.Register<PowerupPrize>("PowerupPrize");
    AddFields(builder).Field("m_icon", &PowerupPrize::m_icon);
}

void PowerupPrize::Init(PrizeMachine& machine, PrizeHandle record)
{
    ::PowerupManager* powerups = Game::PowerupManager();
    // The lookup must come before the record is moved into the base Init, which leaves this handle
    // no longer usable.
    const auto* definition = record && powerups ? powerups->GetPowerup(record->prize.itemId) : nullptr;
    PrizeObject::Init(machine, std::move(record));
    SetSortingOrder(1);
    // A missing record, manager or definition leaves the ball with its template look.
    if (!definition) return;
    if (platform::SpriteRenderer* backing = m_backing.Get()) backing->SetColor(definition->BallColor());
    if (platform::SpriteRenderer* icon = m_icon.Get()) {
        icon->SetColor(definition->IconColor());
        // With no icon named, the sprite already there stays and takes just the new colour.
        if (!definition->Icon().empty()) icon->SetSprite(GetEngine().Renderer().Sprites().Load(definition->Icon()));
    }
}
