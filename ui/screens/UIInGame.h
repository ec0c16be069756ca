#pragma once

#include "platform/scene/Ref.h"
#include "ui/root/UIScreen.h"

#include <string>
#include <vector>

namespace platform {
class Label;
class RectTransform;
class SceneObject;
} // namespace platform

// The layer over a run: the tutorial's step texts (with arrows for the tilt step), a short
// praise popup that rises from the head, and two letterbox bars.
class UIInGame : public UIScreen {
public:
    static constexpr float POPUP_RISE_TIME = 1.0f;
    static constexpr float POPUP_FADE_TIME = 0.5f;
    static constexpr float POPUP_HOLD_HIGH = 2.0f;
    static constexpr float POPUP_HOLD_LOW = 1.0f;
    static constexpr float POPUP_LOW_Y = -60.0f;
    static constexpr float POPUP_HEAD_OFFSET = 2.0f;
    static constexpr float FEEDBACK_FONT_SIZE = 70.0f;
    static constexpr float LETTERBOX_TIME = 0.3f;
    static constexpr float LETTERBOX_DEPTH = 100.0f;
    static constexpr int ARROWS_STEP = 3;

    static void Register(platform::ComponentRegistry& registry);

    // Shows with the popup and the tutorial text hidden.
    void Show() override;
    // Shows and leaves the popup and the tutorial text as they were.
    void ShowAfterRevive();
    void ShowTutorialStep(int number);
    void ShowTutorialFeedback(int step);
    void HideTutorial();
    void ShowPopup(const std::string& message, float fontSize, bool high);
    void ShowLetterbox(bool value);

    platform::Label* Popup() const { return m_milestoneMessage.Get(); }
    platform::Label* Tutorial() const { return m_tutorial.Get(); }
    platform::SceneObject* TutorialArrows() const { return m_tutorialArrows.Get(); }
    bool ShowingLetterboxes() const { return m_showingLetterboxes; }

private:
    void HidePopup();
    void SetTutorialShown(bool shown);

    platform::Ref<platform::Label> m_milestoneMessage;
    platform::Ref<platform::Label> m_tutorial;
    platform::Ref<platform::SceneObject> m_tutorialArrows;
    // Index 0 rises from below the bottom edge, index 1 drops from above the top edge.
    std::vector<platform::Ref<platform::RectTransform>> m_letterboxes;
    bool m_showingLetterboxes = false;
};
