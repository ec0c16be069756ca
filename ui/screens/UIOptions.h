/*
 * Declares the screen's tap handlers, which are registered by name, and the toggle list that Init
 * gathers and SetUpToggles goes through on each Show.
 */
#pragma once

#include "platform/routine/Routine.h"
#include "ui/root/UIScreen.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {
class Label;
class SceneObject;
} // namespace platform

class UIToggle;

// The options screen: the option toggles, the version, the ways to the credits and language
// screens, the privacy questions, a support request, the leaderboards and the makers'
// social pages.
class UIOptions : public UIScreen {
public:
    static constexpr const char* VER = "Ver: ";
    static constexpr const char* FACEBOOK_USER = "BoppleHops";
    static constexpr const char* INSTAGRAM_USER = "BoppleHops";
    static constexpr const char* TWITTER_FIRST = "MossWrenfield";
    static constexpr const char* TWITTER_SECOND = "PipAlderkin";

    static void Register(platform::ComponentRegistry& registry);

    void Init() override;
    void Show() override;
    // Needs the list gathered by Init, and can be run again to bring the rows up to date.
    void SetUpToggles();

    void OnTapBack();
    void OnTapCredits();
    void OnTapLanguage();
    void OnTapGameServices();
    void OnTapLeaderboards();
    void OnTapCloud() {}
    void OnTapPrivacy();
    void OnTapSupport();
    void OnTapFacebook();
    void OnTapInstagram();
    void OnTapTwitterFirst();
    void OnTapTwitterSecond();

    platform::Routine CoPrivacySequence();
    const std::vector<platform::Ref<UIToggle>>& Toggles() const { return m_toggles; }

private:
    // An empty key means there was no client to ask, or the request gave none.
    void OnSupportComplete(const std::optional<std::string>& key);
    // Static because it goes through the game host and uses nothing of the screen.
    static void OpenLeaderboards();

    // An entry can turn out empty, so check each one before use.
    std::vector<platform::Ref<UIToggle>> m_toggles;
    platform::Ref<platform::SceneObject> m_gameServicesToggle;
    platform::Ref<platform::SceneObject> m_rewardedToggle;
    platform::Ref<platform::Label> m_versionNumber;
    platform::Ref<platform::SceneObject> m_cloudButton;
    platform::Ref<platform::SceneObject> m_privacyExternalIcon;
};
