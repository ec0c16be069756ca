#pragma once

#include "core/entities/EntityParticle.h"
#include "core/entities/SimpleEntityClass.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class AssetPaths;
}

namespace LGF::Entities {

class EntityPrototypes;

// The catalogue of pooled particle effects (settings asset "particles"), keyed by a hash of
// each effect's name.
class ParticleManager {
public:
    ParticleManager() = default;
    explicit ParticleManager(std::vector<std::unique_ptr<SimpleEntityClass>> pools) : m_particlePools(std::move(pools)) {}
    ParticleManager(const ParticleManager&) = delete;
    ParticleManager& operator=(const ParticleManager&) = delete;

    // {"m_particlePools": [{"m_pool": {pool record}}]}; not of that shape: an empty catalogue
    // and a log line.
    static std::unique_ptr<ParticleManager> FromJson(const nlohmann::json& record, EntityPrototypes& prototypes);
    static std::unique_ptr<ParticleManager> Load(const platform::AssetPaths& assets, EntityPrototypes& prototypes);

    // FNV-1a over the name's UTF-8 bytes.
    static std::uint32_t NameHash(std::string_view name);

    void Init(platform::Transform& containerObject);
    EntityParticle* Spawn(const std::string& entityId, platform::Vector3 pos,
                          std::optional<platform::Quaternion> rot = std::nullopt,
                          std::optional<platform::Vector3> scale = std::nullopt);
    EntityParticle* Spawn(const EntityParticle* effect, platform::Vector3 pos,
                          std::optional<platform::Quaternion> rot = std::nullopt,
                          std::optional<platform::Vector3> scale = std::nullopt);

    // A run-time effect: `makeCopy` makes copies of `particle`'s object.
    void LoadExternalParticle(EntityParticle* particle, EntityPool::CopyMaker makeCopy, int numToAllocate, int allocBlock);
    int ReleaseAllExternalParticles();
    void ReleaseExternalParticle(const std::string& id);
    SimpleEntityClass* GetParticlePoolByName(const std::string& ent) const;
    const std::vector<std::unique_ptr<SimpleEntityClass>>& ParticlePools() const { return m_particlePools; }

private:
    std::vector<std::unique_ptr<SimpleEntityClass>> m_particlePools;
    platform::Transform* m_container = nullptr;
    std::map<std::uint32_t, SimpleEntityClass*> m_particleLookup;
    std::vector<std::unique_ptr<SimpleEntityClass>> m_externalEntities;
    // Released run-time classes: their copies may still be out and point at their pools.
    std::vector<std::unique_ptr<SimpleEntityClass>> m_released;
};

} // namespace LGF::Entities
