#pragma once

#include "platform/scene/Ref.h"
#include "platform/video/SpriteRenderer.h"
#include "progress/prizes/PrizeObject.h"

// A powerup ball: the powerup's colour with its icon on it.
class PowerupPrize : public PrizeObject {
public:
    static void Register(platform::ComponentRegistry& registry);

    void Init(PrizeMachine& machine, PrizeHandle record);

    platform::Ref<platform::SpriteRenderer> m_icon;
};
