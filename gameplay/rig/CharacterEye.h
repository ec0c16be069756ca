#pragma once

#include "gameplay/rig/CharacterEyeParams.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <optional>
#include <string>

namespace platform {
class ComponentRegistry;
}

// A googly eye: blinks, picks something to look at every few seconds and darts its pupil
// toward it in small steps. Its owner calls UpdateEye every frame, open or closed.
class CharacterEye : public platform::Component {
public:
    enum class CurrentTarget : std::int32_t { SUGGESTED_TARGET = 0, WANDER = 1 };

    static constexpr float SACCADE_TIME = 0.04f;

    static void Register(platform::ComponentRegistry& registry);

    void Init(const std::string& defaultParams);
    // None leaves the eye inactive.
    void InitTemplate(const CharacterEyeParams* tpl);
    void UpdateEye(std::optional<platform::Vector3> suggested);
    void SetIsBlinking(bool blinking);
    void ClearTarget();

    bool IsBlinking() const { return m_blinking; }
    CharacterEye* ParentEye() const { return m_parent.Get(); }
    std::optional<platform::Vector3> EyeTarget() const { return m_targetPosition; }
    CurrentTarget TargetType() const { return m_targetType; }
    // The behaviour taken at Init (a copy of the level's template), none before.
    const CharacterEyeParams* Params() const { return m_tpl ? &*m_tpl : nullptr; }
    // Active in the scene and given a template (hides the component's own enabled flag).
    bool IsEnabled() const;

    // Editor fields.
    platform::Ref<platform::SceneObject> m_movingPart;
    platform::Ref<platform::SceneObject> m_blink;
    float m_moveRadius = 0.15f;
    float m_moveYScale = 1.0f;
    float m_moveYClamp = 1.0f;
    std::string m_paramsId;
    platform::Ref<CharacterEye> m_parent;

private:
    double Now() const;
    void UpdateBlink(double now);
    void UpdateTarget(double now, std::optional<platform::Vector3> suggested);
    platform::Vector3 WanderPoint() const;
    void UpdatePupil(double now);

    platform::Transform* m_transform = nullptr;
    std::optional<CharacterEyeParams> m_tpl;
    platform::Vector2 m_basePupilPos{};
    double m_nextTargetTime = 0.0;
    double m_nextBlinkTime = 0.0;
    double m_nextStaccadeTime = 0.0;
    bool m_blinking = false;
    std::optional<platform::Vector3> m_targetPosition;
    CurrentTarget m_targetType = CurrentTarget::WANDER;
};
