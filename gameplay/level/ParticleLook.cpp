/*
 * On waking, gives the object's particle system its sprite and alpha curve; an empty setting
 * leaves that part untouched.
 */
#include "gameplay/level/ParticleLook.h"

#include "platform/engine/Engine.h"
#include "platform/video/ParticleSystem.h"
#include "platform/video/Renderer.h"
#include "platform/video/SpriteLibrary.h"

void ParticleLook::Awake()
{
    auto* system = GetSceneObject().GetComponent<platform::ParticleSystem>();
    if (!system) return;
    if (!m_sprite.empty()) system->sprite = GetEngine().Renderer().Sprites().Load(m_sprite, m_spritePixels);
    if (m_alphaKeys.empty()) return;
    std::vector<platform::GradientAlphaKey> alphas;
    // Stored pairs are (time, alpha) but the gradient key takes alpha first, so {0.25, 1} becomes
    // {1, 0.25}.
    for (const auto& key : m_alphaKeys)
        if (key.size() == 2) alphas.push_back({key[1], key[0]});
    system->colorOverLifetime.SetKeys({{platform::Color::White(), 0.0f}}, alphas);
    system->useColorOverLifetime = true;
}
