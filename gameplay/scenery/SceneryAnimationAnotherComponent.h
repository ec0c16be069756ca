#pragma once

#include "gameplay/scenery/SceneryAnimationBase.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <vector>

// A second kind of animated scenery whose manager hooks do nothing; kept for templates that
// name it.
class SceneryAnimationAnotherComponent : public SceneryAnimationManager::SceneryAnimationBase {
public:
    struct InputStruct {
        std::int32_t m_active = 0;
        float m_startTime = 0.0f;
        platform::Vector2 GetOffset(float /*time*/) const { return {}; }
    };

    void StartAnim();
    void StopAnim();
    const InputStruct& GetInputStruct() const { return m_params; }
    const std::vector<platform::Ref<platform::SceneObject>>& Transforms() const { return m_transforms; }

    InputStruct m_params;
    std::vector<platform::Ref<platform::SceneObject>> m_transforms;
};
