#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <string>

namespace platform {
class ComponentRegistry;
class Label;
} // namespace platform

class SpriteAnimation;

// An animated inline icon (a spinning coin, a ticking timer) in front of a label's text. Keys
// are counted in rendered frames, and any text another part of the game writes is kept behind
// the icon.
class UITextSpriteAnimation : public platform::Component {
public:
    enum class SpriteType : std::int32_t { COIN = 0, TIMER = 1 };

    static constexpr const char* SPRITE_TAG_START = "<sprite=";
    static constexpr const char* SPRITE_TAG_END = ">";

    static void Register(platform::ComponentRegistry& registry);

    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;

    // The animation in use; set at start from the screen root.
    void SetAnimation(const SpriteAnimation* animation);
    int CurrentFrame() const { return m_currentFrame; }

private:
    bool CanAnimate() const;
    void Rewrite();

    SpriteType m_type = SpriteType::COIN;
    int m_currentFrame = 0;
    int m_spriteTimer = 0;
    platform::Ref<platform::Label> m_text;
    std::string m_baseString;
    std::string m_currentString;
    const SpriteAnimation* m_anim = nullptr;
};
