#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <cstdint>

namespace platform {
class ComponentRegistry;
class SpriteRenderer;
} // namespace platform

class Player;

// The jump-hint arrow: while the character rests on ground with its mouth closed it points the
// way a hop would go; it lingers a few frames after, so short contacts do not make it flicker.
class TutorialJumpPointer : public platform::Component {
public:
    static constexpr std::int32_t ATTACH_FRAMES = 6;
    static constexpr std::int32_t LINGER_FRAMES = 4;
    // Within this many degrees of straight up or down the hint cannot tell the way: it hides.
    static constexpr float UNDECIDED_DEGREES = 4.0f;

    // What the hint shows after one frame.
    struct Look {
        std::int32_t antiFlickerTimer = ATTACH_FRAMES;
        bool isUp = true;
        bool shown = false;
        float scale = 1.0f;
        float localRotation = 0.0f;
    };
    // One frame: `resting` is the character on ground with its mouth closed; `rotation` its
    // angle about the depth axis in degrees.
    static void Step(Look& look, bool resting, float rotation);

    static void Register(platform::ComponentRegistry& registry);

    // Rides on the character from now on, so it ends with it.
    void AddToPlayer(::Player& target);
    void Update() override;

    const Look& CurrentLook() const { return m_look; }

    platform::Ref<platform::SceneObject> m_arrow;

private:
    void Show(const Look& look);

    platform::Ref<platform::SpriteRenderer> m_arrowRender;
    platform::Ref<::Player> m_target;
    float m_startTime = 0.0f;
    Look m_look;
};
