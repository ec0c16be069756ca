/*
 * Drives the text and bars laid over a run, reaching each scene object through a reference that
 * may be empty, in which case that part is skipped. Showing a tutorial step hides the popup, while
 * tutorial feedback goes out through the popup and leaves the step text alone. Each new popup
 * first cancels the tweens of the one before, so a single label serves them all. The letterbox
 * bars run on their own flag, which Show leaves untouched.
 */
#include "ui/screens/UIInGame.h"

#include "core/localisation/Localisation.h"
#include "core/toolkit/EaseType.h"
#include "gameplay/character/Player.h"
#include "gameplay/root/Game.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "ui/controls/UIButton.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

#include <algorithm>

namespace {

constexpr float TILT_MIN = 2.0f;
constexpr float TILT_MAX = 4.0f;

int Ease(LGF::EaseType ease) { return static_cast<int>(ease); }

// Draws a size between 2 and 4 degrees and flips its sign about half the time, so the text never
// sits level: 3 with a second draw of 0.4 gives -3, with 0.6 it stays 3.
float RandomTilt()
{
    const float angle = platform::Random::Range(TILT_MIN, TILT_MAX);
    return platform::Random::Value() < 0.5f ? -angle : angle;
}

// A term's text with its "^" line breaks.
std::string DisplayText(const std::string& term)
{
    return LGF::Localisation::ReplaceNewLineInString(LGF::Localisation::Localise(term));
}

} // namespace

void UIInGame::Register(platform::ComponentRegistry& registry)
{
    auto builder = registry.Register<UIInGame>("UIInGame");
    RegisterScreenFields(builder);
    builder.Field("m_milestoneMessage", &UIInGame::m_milestoneMessage)
        .Field("m_tutorial", &UIInGame::m_tutorial)
        .Field("m_tutorialArrows", &UIInGame::m_tutorialArrows)
        .Field("m_letterboxes", &UIInGame::m_letterboxes);
}

void UIInGame::Show()
{
    UIScreen::Show();
    HidePopup();
    SetTutorialShown(false);
}

void UIInGame::ShowAfterRevive() { UIScreen::Show(); }

void UIInGame::ShowTutorialStep(int number)
{
    if (platform::Label* text = m_tutorial.Get())
        text->SetText(DisplayText("GAME/TUTORIAL_" + std::to_string(number)));
    SetTutorialShown(true);
    HidePopup();
    // Set on every step, so leaving step 3 turns the arrows off again.
    if (platform::SceneObject* arrows = m_tutorialArrows.Get()) arrows->SetActive(number == ARROWS_STEP);
}

void UIInGame::ShowTutorialFeedback(int step)
{
    ShowPopup(DisplayText("GAME/TUTORIAL_FEEDBACK_" + std::to_string(step)), FEEDBACK_FONT_SIZE, false);
}

void UIInGame::HideTutorial() { SetTutorialShown(false); }

void UIInGame::SetTutorialShown(bool shown)
{
    if (platform::Label* text = m_tutorial.Get()) text->GetSceneObject().SetActive(shown);
}

void UIInGame::HidePopup()
{
    platform::Label* popup = m_milestoneMessage.Get();
    if (!popup) return;
    GetEngine().Tweens().Cancel(popup->GetSceneObject());
    popup->GetSceneObject().SetActive(false);
}

void UIInGame::ShowPopup(const std::string& message, float fontSize, bool high)
{
    platform::Label* popup = m_milestoneMessage.Get();
    if (!popup) return;
    platform::SceneObject& object = popup->GetSceneObject();
    platform::TweenEngine& tweens = GetEngine().Tweens();
    tweens.Cancel(object);
    popup->SetText(message);
    // The minimum is capped at the requested size so the range can't invert: a label minimum of 80
    // with a size of 70 becomes 70 to 70.
    popup->SetAutoSize(popup->AutoSize(), std::min(popup->FontSizeMin(), fontSize), fontSize);
    if (!popup->AutoSize()) popup->SetFontSize(fontSize);

    platform::Transform& transform = object.GetTransform();
    transform.SetLocalEulerAngles({0.0f, 0.0f, RandomTilt()});
    object.SetActive(true);
    // The previous popup may have been cut off in mid-fade, leaving the alpha below 1.
    popup->SetAlpha(1.0f);
    // Without a head the popup keeps its height.
    if (const ::Player* player = Game::Player()) {
        // Only y comes from the player. This sets where the rise starts; the tween below decides
        // where it ends.
        platform::Vector3 position = transform.Position();
        position.y = player->GetTransform().Position().y + POPUP_HEAD_OFFSET;
        transform.SetPosition(position);
    }

    if (platform::RectTransform* rect = object.GetComponent<platform::RectTransform>())
        platform::UiTweens::AnchoredPosition(tweens, *rect, {0.0f, high ? 0.0f : POPUP_LOW_Y}, POPUP_RISE_TIME)
            .SetEase(Ease(LGF::EaseType::easeOutQuint));
    // The fade ends long after this call returns, so the callback holds a handle and checks it
    // before use.
    platform::Ref<platform::SceneObject> handle(&object);
    platform::UiTweens::AlphaOf(tweens, *popup, 0.0f, POPUP_FADE_TIME)
        .SetDelay(high ? POPUP_HOLD_HIGH : POPUP_HOLD_LOW)
        .SetOnComplete([handle] {
            if (platform::SceneObject* done = handle.Get()) done->SetActive(false);
        });
}

void UIInGame::ShowLetterbox(bool value)
{
    // Asking for the current state again returns here, so a slide in progress is not restarted.
    if (value == m_showingLetterboxes) return;
    platform::TweenEngine& tweens = GetEngine().Tweens();
    for (std::size_t index = 0; index < m_letterboxes.size(); ++index) {
        platform::RectTransform* bar = m_letterboxes[index].Get();
        if (!bar) continue;
        platform::SceneObject& object = bar->GetSceneObject();
        tweens.Cancel(object);
        if (value) {
            object.SetActive(true);
            // Opposite signs make the bars close in: index 0 ends at y 100, the next at -100, and
            // both go back to 0 when hidden.
            const float depth = index == 0 ? LETTERBOX_DEPTH : -LETTERBOX_DEPTH;
            platform::UiTweens::AnchoredPosition(tweens, *bar, {0.0f, depth}, LETTERBOX_TIME)
                .SetEase(Ease(LGF::EaseType::easeOutCubic))
                .SetIgnoreTimeScale();
        } else {
            // A bar is switched off only when its slide out has finished; doing it now would hide
            // the movement.
            platform::Ref<platform::SceneObject> handle(&object);
            platform::UiTweens::AnchoredPosition(tweens, *bar, {0.0f, 0.0f}, LETTERBOX_TIME)
                .SetEase(Ease(LGF::EaseType::easeInCubic))
                .SetIgnoreTimeScale()
                .SetOnComplete([handle] {
                    if (platform::SceneObject* done = handle.Get()) done->SetActive(false);
                });
        }
    }
    m_showingLetterboxes = value;
}
