/*
 * Keeps pooled particle effects, both from settings and added at run time, and spawns them by
 * name. Loading builds one class per record, then Init gives each its container and enters it in
 * the lookup that Spawn reads. Run-time effects share that lookup and can hide a built-in one of
 * the same name until they are released. The lookup holds plain pointers, while the lists of
 * unique pointers own the classes.
 */
#include "core/entities/ParticleManager.h"

#include "core/entities/EntityPrototypes.h"
#include "platform/data/AssetPaths.h"
#include "platform/log/Logger.h"

namespace LGF::Entities {

std::uint32_t ParticleManager::NameHash(std::string_view name)
{
    // An empty name returns this start value unchanged. For "a" the one round XORs in 97 and
    // multiplies, wrapping modulo 2^32, which gives 0xE40C292C.
    std::uint32_t hash = 2166136261u;
    // Bytes are read as unsigned because a negative char would be sign-extended and flip the upper
    // 24 bits in the XOR.
    for (unsigned char byte : name) {
        hash ^= byte;
        hash *= 16777619u;
    }
    return hash;
}

std::unique_ptr<ParticleManager> ParticleManager::FromJson(const nlohmann::json& record, EntityPrototypes& prototypes)
{
    std::vector<std::unique_ptr<SimpleEntityClass>> pools;
    auto list = record.is_object() ? record.find("m_particlePools") : record.end();
    if (!record.is_object() || list == record.end() || !list->is_array()) {
        platform::Logger::Error("ParticleManager: settings have no m_particlePools list");
        return std::make_unique<ParticleManager>();
    }
    for (const nlohmann::json& entry : *list) {
        if (!entry.is_object()) {
            pools.push_back(nullptr); // an empty entry, skipped at start
            continue;
        }
        // An entry without "m_pool" is read as an empty record, which yields a pool with no
        // source; Init then skips it.
        pools.push_back(std::make_unique<SimpleEntityClass>(
            prototypes.PoolFromJson(entry.value("m_pool", nlohmann::json::object()))));
    }
    return std::make_unique<ParticleManager>(std::move(pools));
}

std::unique_ptr<ParticleManager> ParticleManager::Load(const platform::AssetPaths& assets, EntityPrototypes& prototypes)
{
    std::optional<platform::Json> record = assets.LoadSettingsJson("particles");
    if (!record) return std::make_unique<ParticleManager>();
    // Goes through text to turn the platform's JSON value into the nlohmann::json that FromJson
    // takes.
    return FromJson(nlohmann::json::parse(record->dump()), prototypes);
}

void ParticleManager::Init(platform::Transform& containerObject)
{
    m_container = &containerObject;
    for (const auto& pool : m_particlePools) {
        // A class that fails here is never entered in the lookup, so Spawn reports its name as not
        // existing.
        if (!pool || !pool->Init(containerObject)) continue;
        const std::string id = pool->EntityId();
        // emplace keeps the existing entry, so of two classes with the same key the earlier one in
        // the list stays reachable.
        if (!m_particleLookup.emplace(NameHash(id), pool.get()).second)
            platform::Logger::Error("Multiple Particle Entities defined with same name! " + id);
    }
}

EntityParticle* ParticleManager::Spawn(const std::string& entityId, platform::Vector3 pos,
                                       std::optional<platform::Quaternion> rot, std::optional<platform::Vector3> scale)
{
    auto it = m_particleLookup.find(NameHash(entityId));
    if (it == m_particleLookup.end()) {
        platform::Logger::Warning(entityId + " does not exist");
        return nullptr;
    }
    EntityBase* entity = it->second->Spawn(pos, rot, scale);
    if (!entity) return nullptr;
    if (auto* particle = dynamic_cast<EntityParticle*>(entity)) return particle;
    platform::Logger::Error("SpawnParticle " + entityId + " not a particle");
    // Nobody holds a copy of the wrong type, so it goes straight back.
    entity->Despawn();
    return nullptr;
}

EntityParticle* ParticleManager::Spawn(const EntityParticle* effect, platform::Vector3 pos,
                                       std::optional<platform::Quaternion> rot, std::optional<platform::Vector3> scale)
{
    if (!effect) return nullptr;
    // The effect only supplies its object's name; the copy comes from whichever class is
    // registered under that name now, which may be a run-time replacement.
    return Spawn(effect->GetSceneObject().Name(), pos, rot, scale);
}

void ParticleManager::LoadExternalParticle(EntityParticle* particle, EntityPool::CopyMaker makeCopy, int numToAllocate,
                                           int allocBlock)
{
    // Init has to run first: until it has set the container, the call does nothing.
    if (!particle || !m_container) return;
    auto external = std::make_unique<SimpleEntityClass>(EntityPool(particle, std::move(makeCopy), numToAllocate, allocBlock));
    if (!external->Init(*m_container)) return;
    // Assignment overwrites, unlike the emplace in Init, so the newest effect of a name wins. The
    // raw pointer stays valid when the unique pointer moves into the list, since the class object
    // itself does not move.
    m_particleLookup[NameHash(external->EntityId())] = external.get();
    m_externalEntities.push_back(std::move(external));
}

int ParticleManager::ReleaseAllExternalParticles()
{
    const int count = static_cast<int>(m_externalEntities.size());
    // A built-in effect that a run-time one replaced becomes reachable again.
    for (const auto& external : m_externalEntities) {
        const std::string id = external->EntityId();
        // GetParticlePoolByName searches only the catalogue's own pools, so it cannot hand back
        // the run-time class being released.
        if (SimpleEntityClass* builtIn = GetParticlePoolByName(id)) m_particleLookup[NameHash(id)] = builtIn;
        else m_particleLookup.erase(NameHash(id));
    }
    // Their copies stay where they are, so the classes that own them stay alive too.
    for (auto& external : m_externalEntities) m_released.push_back(std::move(external));
    // Moving left null pointers behind; they must go, as the release methods dereference each
    // element of this list.
    m_externalEntities.clear();
    return count;
}

void ParticleManager::ReleaseExternalParticle(const std::string& id)
{
    const std::uint32_t key = NameHash(id);
    // Walking backwards means an erase shifts only entries already visited. The loop goes on after
    // a match, so every run-time class with this name is released.
    for (std::size_t i = m_externalEntities.size(); i-- > 0;) {
        if (m_externalEntities[i]->EntityId() != id) continue;
        if (SimpleEntityClass* builtIn = GetParticlePoolByName(id)) m_particleLookup[key] = builtIn;
        else m_particleLookup.erase(key);
        m_released.push_back(std::move(m_externalEntities[i]));
        m_externalEntities.erase(m_externalEntities.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

SimpleEntityClass* ParticleManager::GetParticlePoolByName(const std::string& ent) const
{
    if (ent.empty()) return nullptr;
    for (const auto& pool : m_particlePools) {
        if (!pool) continue;
        platform::SceneObject* source = pool->GetPool().SourceObject();
        if (source && source->Name() == ent) return pool.get();
    }
    return nullptr;
}

} // namespace LGF::Entities
