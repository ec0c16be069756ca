#pragma once

#include "core/entities/EntityTemplated.h"
#include "gameplay/rig/TemplateEnt.h"
#include "platform/scene/Ref.h"

#include <cstdint>

namespace platform {
class ComponentRegistry;
class SpriteRenderer;
} // namespace platform

// A sample templated entity: takes its template's sprite, a random size and colour.
class EntTemplated : public LGF::Entities::EntityTemplated<TemplateEnt> {
public:
    enum class State : std::int32_t { IDLE = 0, EXPLODING = 1, DEAD = 2 };

    static void Register(platform::ComponentRegistry& registry);

    bool InitTemplate() override;
    void UpdateEntity() override;
    void OnTapped() {}

    platform::Ref<platform::SpriteRenderer> m_spriteRenderer;
};
