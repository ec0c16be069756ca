/*
 * Ties a pooled entity to a particle system, so that the effect restarts on each spawn and goes
 * back to its pool when the system stops. OnAllocate finds the system and sets its stop callback
 * once per copy, and that callback serves the later lendings too. Both ways back, the callback and
 * the delayed call, check IsSpawned first, because Despawn logs an error for an entity already
 * returned.
 */
#include "core/entities/EntityParticle.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/log/Logger.h"
#include "platform/tween/TweenEngine.h"
#include "platform/video/ParticleSystem.h"

#include <stdexcept>

namespace LGF::Entities {

void EntityParticle::Register(platform::ComponentRegistry& registry)
{
    registry.Register<EntityParticle>("LGF.Entities.EntityParticle")
        .Field("m_despawnAutomatically", &EntityParticle::m_despawnAutomatically)
        .Field("m_particlesToRecolor", &EntityParticle::m_particlesToRecolor);
}

void EntityParticle::OnAllocate()
{
    m_particle = GetComponent<platform::ParticleSystem>();
    if (!m_particle) {
        const std::string message = "EntityParticle with no Particle System! " + GetSceneObject().Name();
        platform::Logger::Error(message);
        throw std::runtime_error(message);
    }
    m_particle->SetStopCallback([this] { OnParticleSystemStopped(); });
}

bool EntityParticle::Init(platform::SceneObject* templateObject, platform::Vector3 pos, platform::Quaternion rot,
                          platform::Vector3 scale)
{
    // The base runs first so that the effect starts from the new pose and the entity already
    // counts as spawned.
    EntityBase::Init(templateObject, pos, rot, scale);
    if (m_particle) {
        // A restart: the stop this makes is taken back by the play, so no stop callback.
        m_particle->Stop(true, true);
        m_particle->Play(true);
    }
    return true;
}

void EntityParticle::OnParticleSystemStopped()
{
    if (m_despawnAutomatically && IsSpawned()) Despawn();
}

void EntityParticle::DelayedDespawn(float delay)
{
    // The handle belongs to the current lending. Once the copy has gone back, Get yields null, so
    // the next use of the same copy is not cut short.
    platform::Ref<EntityParticle> lending(this);
    GetEngine().Tweens().DelayedCall(&GetSceneObject(), delay, [lending] {
        if (EntityParticle* self = lending.Get()) self->OnDelayedDespawn();
    });
}

void EntityParticle::OnDelayedDespawn()
{
    if (IsSpawned()) Despawn();
}

void EntityParticle::SetStartColor(platform::Color col)
{
    // Recolours just the listed systems; m_particle keeps its colour unless it is in the list.
    for (const auto& system : m_particlesToRecolor)
        if (platform::ParticleSystem* particle = system.Get()) particle->SetStartColor(col);
}

} // namespace LGF::Entities
