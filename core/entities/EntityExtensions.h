/*
 * Tells whether an entity pointer can be used, counting a null pointer the same as a despawned
 * entity.
 */
#pragma once

#include "core/entities/EntityBase.h"

namespace LGF::Entities {

struct EntityExtensions {
    static bool NotNullOrDespawned(const EntityBase* entity) { return entity && entity->IsSpawned(); }
    static bool IsNullOrDespawned(const EntityBase* entity) { return !NotNullOrDespawned(entity); }
};

} // namespace LGF::Entities
