#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <string>

namespace platform {
class CanvasGroup;
class ComponentRegistry;
class Image;
class Label;
class RectTransform;
class Transform;
} // namespace platform

// The home screen's marker of the score to beat: it appears beside the goal and slides to
// its place, with a picture telling a game best from the head's own best.
class UIBestScore : public platform::Component {
public:
    static constexpr float MOVE_TIME = 2.0f;
    static constexpr float SLIDE_TIME = 1.0f;
    static constexpr float TARGET_OFFSET_X = 3.0f;
    static constexpr float TARGET_OFFSET_Y = 3.0f;

    static void Register(platform::ComponentRegistry& registry);
    // A sprite name as the game root holds it ("ui/gameBest") as the image loads it.
    static std::string SpritePath(const std::string& name);

    void Init();
    void ShowBest(const platform::Transform& target, const std::string& text, bool isGameBest);
    void MoveBest(float prog);
    void SetAlpha(float alpha);

    platform::Label* Text() const { return m_text.Get(); }
    platform::Image* Picture() const { return m_milestoneSprite.Get(); }

private:
    platform::Ref<platform::RectTransform> m_rect;
    platform::Ref<platform::CanvasGroup> m_canvasGroup;
    platform::Ref<platform::Image> m_milestoneSprite;
    platform::Ref<platform::Label> m_text;
    float m_prog = 0.0f;
    platform::Vector2 m_bestStartPos{};
};
