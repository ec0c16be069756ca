/*
 * Gives tappable controls their look and sound by tinting the images and labels beneath them.
 * Initialise records the original colours once, and the pressed and disabled looks are computed
 * from those records, never from what is on screen, so repeated tints don't add up. Every public
 * entry point that changes the control initialises first, which lets callers use one that hasn't
 * awoken yet. Derived classes decide what a click does.
 */
#include "ui/controls/UIButtonBase.h"

#include "core/sound/Sound.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

using platform::Color;

namespace {

constexpr const char* TAP_SOUND = "event:/General/uiButtonTap";
constexpr const char* CLICK_SOUND = "event:/General/uiButtonClick";

// Every channel scaled, then made opaque.
Color Scaled(Color base, float factor)
{
    return (base * factor).WithAlpha(1.0f);
}

} // namespace

// Runs once only: gathering again while a control is darkened would record the tinted colours as
// the originals. Colours and references are pushed in pairs, so index i means the same image or
// label in both vectors.
void UIButtonBase::Initialise()
{
    if (m_initialized) return;
    for (platform::Image* image : GetSceneObject().GetComponentsInChildren<platform::Image>()) {
        m_images.emplace_back(image);
        m_imageColors.push_back(image->GetColor());
    }
    for (platform::Label* label : GetSceneObject().GetComponentsInChildren<platform::Label>()) {
        m_text.emplace_back(label);
        m_textColors.push_back(label->GetColor());
    }
    m_enabled = true;
    m_initialized = true;
    m_interactive = true;
}

void UIButtonBase::OnPointerDown(platform::PointerEventData&)
{
    Initialise();
    if (!m_interactive || !m_updatePressedState) return;
    ShowPressed();
    GetTransform().SetLocalScale({SCALE_FACTOR, SCALE_FACTOR, SCALE_FACTOR});
    LGF::Sound::Play(TAP_SOUND, 0.5f, 1.0f);
}

void UIButtonBase::OnPointerUp(platform::PointerEventData&)
{
    Initialise();
    if (!m_interactive || !m_updatePressedState) return;
    GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    LGF::Sound::Play(TAP_SOUND, 0.25f, 1.5f);
    RestoreBaseColours();
}

// Checks only interactive. Whether the click may act is for the derived class to test through
// m_enabled before calling this.
void UIButtonBase::OnPointerClick(platform::PointerEventData&)
{
    Initialise();
    if (m_interactive) LGF::Sound::Play(CLICK_SOUND, 0.5f, 1.0f);
}

void UIButtonBase::SetEnabled(bool isEnabled)
{
    if (isEnabled) Enable();
    else Disable();
}

void UIButtonBase::Enable()
{
    Initialise();
    RestoreBaseColours();
    m_interactive = true;
    m_enabled = true;
}

// Image 0 keeps its colour and turns half transparent, while the others are darkened and stay
// opaque. With a factor of 0.5, an image 0 of (0.8, 0.6, 0.4) keeps those channels at alpha 0.5,
// and any other image of that colour becomes (0.4, 0.3, 0.2) at alpha 1.
void UIButtonBase::Disable()
{
    Initialise();
    for (std::size_t i = 0; i < m_images.size(); ++i) {
        platform::Image* image = m_images[i].Get();
        if (!image) continue;
        image->SetColor(i == 0 ? m_imageColors[i].WithAlpha(DISABLED_FACTOR) : Scaled(m_imageColors[i], DISABLED_FACTOR));
    }
    for (std::size_t i = 0; i < m_text.size(); ++i)
        if (platform::Label* label = m_text[i].Get()) label->SetColor(Scaled(m_textColors[i], DISABLED_FACTOR));
    m_interactive = false;
    m_enabled = false;
}

// Leaves colours and m_enabled alone, so an enabled but non-interactive control still acts on a
// tap, only without the press look and sounds.
void UIButtonBase::SetInteractive(bool interactive)
{
    Initialise();
    m_interactive = interactive;
}

// Replaces the recorded colour too, so the next release or Enable returns to this one. A control
// with no images ignores the call.
void UIButtonBase::SetButtonColor(Color color)
{
    Initialise();
    if (m_images.empty()) return;
    m_imageColors[0] = color;
    if (platform::Image* image = m_images[0].Get()) image->SetColor(color);
}

// Follows the same split as Disable, but with 0.7: image 0 fades to alpha 0.7 and the rest lose 30
// percent of each colour channel.
void UIButtonBase::ShowPressed()
{
    for (std::size_t i = 0; i < m_images.size(); ++i) {
        platform::Image* image = m_images[i].Get();
        if (!image) continue;
        image->SetColor(i == 0 ? m_imageColors[i].WithAlpha(DARKEN_FACTOR) : Scaled(m_imageColors[i], DARKEN_FACTOR));
    }
    for (std::size_t i = 0; i < m_text.size(); ++i)
        if (platform::Label* label = m_text[i].Get()) label->SetColor(Scaled(m_textColors[i], DARKEN_FACTOR));
}

void UIButtonBase::RestoreBaseColours()
{
    for (std::size_t i = 0; i < m_images.size(); ++i)
        if (platform::Image* image = m_images[i].Get()) image->SetColor(m_imageColors[i]);
    for (std::size_t i = 0; i < m_text.size(); ++i)
        if (platform::Label* label = m_text[i].Get()) label->SetColor(m_textColors[i]);
}
