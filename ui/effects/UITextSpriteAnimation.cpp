/*
 * Animates an icon in front of a label's text by rewriting the text with a different sprite tag.
 * Start takes the label, its text and the timer or coin animation from the UI root; LateUpdate
 * then steps through the keys and picks up text that other code has set.
 */
#include "ui/effects/UITextSpriteAnimation.h"

#include "gameplay/root/Game.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/log/Logger.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "ui/effects/SpriteAnimation.h"
#include "ui/root/UI.h"

void UITextSpriteAnimation::Register(platform::ComponentRegistry& registry)
{
    registry.Register<UITextSpriteAnimation>("UITextSpriteAnimation").Field("m_type", &UITextSpriteAnimation::m_type);
}

void UITextSpriteAnimation::Start()
{
    platform::Label* label = GetSceneObject().GetComponent<platform::Label>();
    m_text.Reset(label);
    if (label) {
        m_baseString = label->Text();
        m_currentString = label->Text();
    }
    const UI* root = GetSceneObject().GetComponentInParent<UI>();
    if (!root) root = Game::Ui();
    const SpriteAnimation* animation = nullptr;
    if (root) animation = m_type == SpriteType::TIMER ? root->TimerAnimation() : root->CoinAnimation();
    // Comes after m_text is stored, because SetAnimation gives the sprite sheet to that label.
    SetAnimation(animation);
    if (!CanAnimate())
        platform::Logger::Error("UITextSpriteAnimation: nothing to animate on " + GetSceneObject().Name());
}

void UITextSpriteAnimation::SetAnimation(const SpriteAnimation* animation)
{
    m_anim = animation;
    if (platform::Label* label = m_text.Get(); label && m_anim) label->SetSpriteSheet(m_anim->SpriteAsset());
}

void UITextSpriteAnimation::OnEnable()
{
    m_currentFrame = 0;
    m_spriteTimer = 0;
}

bool UITextSpriteAnimation::CanAnimate() const
{
    return m_text && m_anim && !m_anim->Keys().empty();
}

void UITextSpriteAnimation::LateUpdate()
{
    if (!CanAnimate()) return;
    // Text that differs from the last string written here came from outside, so it becomes the new
    // base and gets its icon back in the same frame.
    if (m_text->Text() != m_currentString) {
        m_baseString = m_text->Text();
        Rewrite();
    }
    if (m_spriteTimer <= 0) {
        const int count = static_cast<int>(m_anim->Keys().size());
        m_currentFrame = (m_currentFrame + 1) % count;
        Rewrite();
        // A key with 3 frames is shown, then counted down 3, 2, 1 over the next three updates, and
        // the fourth moves on. The modulo above wraps the last key to the first.
        m_spriteTimer = m_anim->Keys()[static_cast<std::size_t>(m_currentFrame)].Frames();
    } else {
        --m_spriteTimer;
    }
}

void UITextSpriteAnimation::Rewrite()
{
    const int sprite = m_anim->Keys()[static_cast<std::size_t>(m_currentFrame)].Sprite();
    // Built from the base string and not from the label's text, or a new tag would pile up at
    // every step.
    m_currentString = SPRITE_TAG_START + std::to_string(sprite) + SPRITE_TAG_END + m_baseString;
    m_text->SetText(m_currentString);
}
