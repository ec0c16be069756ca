#pragma once

#include "core/entities/EntityBase.h"
#include "platform/math/Color.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace platform {
class ComponentRegistry;
class ParticleSystem;
} // namespace platform

namespace LGF::Entities {

// A pooled particle effect. It returns to its pool by itself when its system has really
// stopped, unless told to stay.
class EntityParticle : public EntityBase {
public:
    // "LGF.Entities.EntityParticle" with its editor fields "m_despawnAutomatically", "m_particlesToRecolor".
    static void Register(platform::ComponentRegistry& registry);

    platform::ParticleSystem* Particle() const { return m_particle; }
    void SetParticle(platform::ParticleSystem* particle) { m_particle = particle; }
    const std::vector<platform::Ref<platform::ParticleSystem>>& ParticlesToRecolor() const { return m_particlesToRecolor; }
    bool DespawnsAutomatically() const { return m_despawnAutomatically; }

    void SetAutoDespawn(bool despawnAutomatically) { m_despawnAutomatically = despawnAutomatically; }
    // Through a delayed call of the tween engine; a call that outlives this lending does nothing.
    void DelayedDespawn(float delay);
    void OnDelayedDespawn();
    void SetStartColor(platform::Color col);

    // Throws std::runtime_error for an object without a particle system (a broken asset).
    void OnAllocate() override;
    bool Init(platform::SceneObject* templateObject, platform::Vector3 pos, platform::Quaternion rot,
              platform::Vector3 scale) override;

private:
    void OnParticleSystemStopped();

    bool m_despawnAutomatically = true;
    platform::ParticleSystem* m_particle = nullptr;
    std::vector<platform::Ref<platform::ParticleSystem>> m_particlesToRecolor;
};

} // namespace LGF::Entities
