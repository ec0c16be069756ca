/*
 * Dresses an entity from its template: InitTemplate sets a random scale, the sprite and a colour
 * drawn by the template.
 */
#include "gameplay/rig/EntTemplated.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/random/Random.h"
#include "platform/video/Renderer.h"
#include "platform/video/SpriteLibrary.h"
#include "platform/video/SpriteRenderer.h"

void EntTemplated::Register(platform::ComponentRegistry& registry)
{
    registry.Register<EntTemplated>("EntTemplated").Field("m_spriteRenderer", &EntTemplated::m_spriteRenderer);
}

bool EntTemplated::InitTemplate()
{
    // A random value of 0 keeps the template's scale and 0.5 doubles it; the factor approaches 3
    // as the value nears 1.
    const float grow = 1.0f + 2.0f * platform::Random::Value();
    GetTransform().SetLocalScale(m_template->GetTransform().LocalScale() * grow);
    if (platform::SpriteRenderer* renderer = m_spriteRenderer.Get()) {
        // An empty name leaves the renderer's present sprite in place, but the colour is still
        // set.
        if (!m_template->m_sprite.empty())
            renderer->SetSprite(GetEngine().Renderer().Sprites().Load(m_template->m_sprite));
        renderer->SetColor(m_template->GetColour());
    }
    return true;
}

void EntTemplated::UpdateEntity()
{
    // The base update is skipped while the entity is not spawned.
    if (IsSpawned()) EntityBase::UpdateEntity();
}
