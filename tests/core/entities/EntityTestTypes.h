/*
 * Small entity types shared by the entity tests, which record what pools and managers do to them.
 * One family counts its life-cycle calls, the other copies a value from its template so that a
 * test can see which template was applied.
 */
#pragma once

#include "core/entities/EntityTemplated.h"

#include <string>
#include <vector>

namespace entity_test {

struct Calls {
    int allocated = 0;
    int despawned = 0;
    int initialized = 0;
    int updated = 0;
};

class CountingEntity : public LGF::Entities::EntityBase {
public:
    void OnAllocate() override { ++calls.allocated; }
    void OnDespawn() override { ++calls.despawned; }
    void Initialize() override { ++calls.initialized; }
    void UpdateEntity() override { ++calls.updated; }
    Calls calls;
};

// Asks for the per-frame class pass.
class UpdatedEntity : public CountingEntity {
public:
    std::uint32_t ClassHooks() const override { return HOOK_UPDATE; }
};

// Unrelated to the counting types, so a cast between them fails.
class OtherEntity : public LGF::Entities::EntityBase {};

class LookTemplate : public LGF::Entities::EntityTemplateBase {
public:
    int colour = 0;
};

class LookEntity : public LGF::Entities::EntityTemplated<LookTemplate> {
public:
    bool InitTemplate() override
    {
        appliedColour = Template()->colour;
        return true;
    }
    // Starts at -1, which differs from the template's default of 0, so a copy whose InitTemplate
    // has not run can be recognised.
    int appliedColour = -1;
};

} // namespace entity_test
