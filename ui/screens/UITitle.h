#pragma once

#include "platform/events/Event.h"
#include "platform/math/Color.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"
#include "ui/root/UIScreen.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace LGF {
class UITimerText;
}
namespace platform {
class Image;
class SceneObject;
class TimeSpan;
class TranslationTables;
} // namespace platform

// The home screen's overlay between runs: the logo in the player's language, a tap-anywhere
// area that starts a run, the options, collection and leaderboard buttons and the two prize
// machines' countdowns. Each button and countdown is revealed with a sparkle the first time
// its onboarding point comes due.
class UITitle : public UIScreen {
public:
    static constexpr float SPARKLE_WAIT = 0.8f;
    static constexpr float REVEAL_WAIT = 0.5f;
    static constexpr const char* LOGO_PREFIX = "Logos/logo_";

    static void Register(platform::ComponentRegistry& registry);
    // The term's translation upper-cased code point by code point.
    static std::string SoonText();

    ~UITitle() override;

    void Init() override;
    void Show() override;
    void Hide() override;
    void OnLocalize();
    void OnSecond();
    void ShowTapToStart(bool value);

    void OnTapTitle();
    void OnTapCollection();
    void OnTapOptions();
    void OnTapLeaderboard();
    void OnTappedHeadBird();
    void OnTappedCoinBird();
    void OnTapFeedback();

    bool IsRevealing() const { return m_revealing; }
    bool IsListening() const { return m_secondToken.has_value(); }
    platform::SceneObject* Logo() const;

    void OnDestroy() override;

private:
    // The home state's notifications question for one kind of prize (not the first asking).
    void PromptForNotifications(int notificationId);
    platform::Routine CoShowTitle();
    void SetUpObject(platform::SceneObject* object, const char* point);
    void UpdateCountdown(LGF::UITimerText* text, platform::TimeSpan span);
    void UpdateLeaderboardButton();
    void StopListening();

    platform::Ref<platform::SceneObject> m_title;
    platform::Ref<platform::SceneObject> m_tapToStart;
    platform::Ref<platform::SceneObject> m_collectionButton;
    platform::Ref<platform::SceneObject> m_optionButton;
    platform::Ref<platform::SceneObject> m_newEggsHolder;
    platform::Ref<platform::SceneObject> m_newCoinsHolder;
    platform::Ref<LGF::UITimerText> m_newEggs;
    platform::Ref<LGF::UITimerText> m_newCoins;
    platform::Ref<platform::Image> m_logo;
    platform::Ref<UIButton> m_leaderboardButton;
    platform::Ref<platform::SceneObject> m_tapToStartInput;
    platform::Ref<platform::SceneObject> m_iOSIcon;
    platform::Ref<platform::SceneObject> m_googlePlayIcon;
    platform::Ref<platform::SceneObject> m_feedbackButton;
    platform::Color m_iOSColor = platform::Color::White();
    platform::Color m_googlePlayColor = platform::Color::White();
    std::vector<std::pair<platform::Ref<platform::SceneObject>, std::string>> m_objectsToIntroduce;
    std::string m_englishLogo;

    platform::RoutineHandle m_routine;
    std::optional<platform::EventToken> m_secondToken;
    platform::TranslationTables* m_package = nullptr;
    platform::EventToken m_localiseToken{};
    bool m_revealing = false;
};
