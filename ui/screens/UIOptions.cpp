/*
 * Sets up the option rows each time the screen is shown and turns its taps into navigation,
 * dialogs, a support request or native pages. Init gathers the toggles, and SetUpToggles works
 * from that list. The privacy questions run as a routine that waits for one dialog to close before
 * opening the next, while the support request ends in a callback that takes the wait display down.
 * A missing root, host or service makes the step that needs it do nothing.
 */
#include "ui/screens/UIOptions.h"

#include "core/host/GameLGF.h"
#include "gameplay/root/Game.h"
#include "gameplay/root/MiscDefines.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/routine/Scheduler.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Label.h"
#include "services/consent/ConsentManager.h"
#include "services/gameservices/GameServices.h"
#include "services/rating/NativeUtils.h"
#include "services/server/LarkspireCentralClient.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIToggle.h"
#include "ui/dialogs/UIDialogConsent.h"
#include "ui/dialogs/UIDialogManager.h"
#include "ui/root/UI.h"

namespace {

// Accepts null, so callers can pass an empty reference or a missing parent straight in.
void SetActive(platform::SceneObject* object, bool active)
{
    if (object) object->SetActive(active);
}

} // namespace

void UIOptions::Register(platform::ComponentRegistry& registry)
{
    auto builder = registry.Register<UIOptions>("UIOptions");
    RegisterScreenFields(builder);
    builder.Field("m_gameServicesToggle", &UIOptions::m_gameServicesToggle)
        .Field("m_rewardedToggle", &UIOptions::m_rewardedToggle)
        .Field("m_versionNumber", &UIOptions::m_versionNumber)
        .Field("m_cloudButton", &UIOptions::m_cloudButton)
        .Field("m_privacyExternalIcon", &UIOptions::m_privacyExternalIcon)
        .Handler("OnTapBack", &UIOptions::OnTapBack)
        .Handler("OnTapCredits", &UIOptions::OnTapCredits)
        .Handler("OnTapLanguage", &UIOptions::OnTapLanguage)
        .Handler("OnTapGameServices", &UIOptions::OnTapGameServices)
        .Handler("OnTapLeaderboards", &UIOptions::OnTapLeaderboards)
        .Handler("OnTapCloud", &UIOptions::OnTapCloud)
        .Handler("OnTapPrivacy", &UIOptions::OnTapPrivacy)
        .Handler("OnTapSupport", &UIOptions::OnTapSupport)
        .Handler("OnTapFacebook", &UIOptions::OnTapFacebook)
        .Handler("OnTapInstagram", &UIOptions::OnTapInstagram)
        .Handler("OnTapTwitterFirst", &UIOptions::OnTapTwitterFirst)
        .Handler("OnTapTwitterSecond", &UIOptions::OnTapTwitterSecond);
}

void UIOptions::Init()
{
    UIScreen::Init();
    // Cleared so that a second Init does not list the same toggles twice.
    m_toggles.clear();
    for (UIToggle* toggle : GetSceneObject().GetComponentsInChildren<UIToggle>()) m_toggles.emplace_back(toggle);
    if (platform::Label* version = m_versionNumber.Get()) {
        const LGF::GameLGF* host = LGF::GameLGF::InstanceLGF();
        // Without a host the label shows the prefix alone.
        version->SetText(std::string(VER) + (host ? host->CompleteVersionId() : std::string()));
    }
    SetActive(m_privacyExternalIcon.Get(), false);
    SetActive(m_cloudButton.Get(), false);
}

void UIOptions::Show()
{
    UIScreen::Show();
    // Comes after the base Show because a toggle with an inactive ancestor does not get its Init.
    SetUpToggles();
    if (LGF::GameLGF* host = LGF::GameLGF::InstanceLGF()) host->DoGameEventChangeScreen("options");
}

void UIOptions::SetUpToggles()
{
    // These two go on before the loop, so a toggle beneath either of them can pass the
    // ActiveInHierarchy check.
    SetActive(m_rewardedToggle.Get(), true);
    SetActive(m_gameServicesToggle.Get(), true);
    for (const auto& entry : m_toggles) {
        UIToggle* toggle = entry.Get();
        if (!toggle) continue;
        // A toggle that hid itself (notifications before the player was asked) comes back
        // here, and hides again in its Init while it still has nothing to show. Its row goes
        // with it, so no caption is left without a box.
        platform::SceneObject& box = toggle->GetSceneObject();
        platform::SceneObject* row = box.Parent();
        // The row goes on before the box is tested: under an inactive row ActiveInHierarchy is
        // false and Init would be skipped.
        SetActive(row, true);
        box.SetActive(true);
        if (box.ActiveInHierarchy()) toggle->Init();
        // Follows the box's own flag, which Init may have cleared. If Init was skipped the flag is
        // still true, so the row stays on.
        SetActive(row, box.ActiveSelf());
    }
}

void UIOptions::OnTapBack()
{
    if (UI* root = Root()) root->OptionsToTitle();
}

void UIOptions::OnTapCredits()
{
    if (UI* root = Root()) root->OptionsToCredits();
}

void UIOptions::OnTapLanguage()
{
    if (UI* root = Root()) root->OptionsToLanguage();
}

void UIOptions::OnTapGameServices() { OpenLeaderboards(); }

void UIOptions::OnTapLeaderboards() { OpenLeaderboards(); }

void UIOptions::OpenLeaderboards()
{
    if (LGF::GameServices* services = LGF::GameLGF::GameServices()) services->ShowNativeLeaderboardUI();
}

void UIOptions::OnTapPrivacy()
{
    GetEngine().GetScheduler().Start(CoPrivacySequence());
}

// Asks for the age first. Only a user in GDPR who is not treated as a child goes on to server
// tracking and then targeted ads; for others, or with no consent manager, the sequence ends after
// the age dialog.
platform::Routine UIOptions::CoPrivacySequence()
{
    UI* root = Root();
    if (!root) co_return;
    UIDialogManager& dialogs = root->DialogManager();
    using Variations = UIDialogConsent::Setup::Variations;
    dialogs.ShowConsentDialog(static_cast<int>(Variations::AGE), false, nullptr);
    co_await dialogs.CoWaitForDialogClose();
    // Asked after the age dialog has closed, so the age just entered decides.
    const LGF::ConsentManager* consent = LGF::GameLGF::ConsentManager();
    if (!consent || !consent->IsUserInGDPR() || consent->IsChildTreated()) co_return;
    dialogs.ShowConsentDialog(static_cast<int>(Variations::SERVER_TRACKING), false, nullptr);
    co_await dialogs.CoWaitForDialogClose();
    dialogs.ShowConsentDialog(static_cast<int>(Variations::TARGETTED_ADS), false, nullptr);
    co_await dialogs.CoWaitForDialogClose();
}

void UIOptions::OnTapSupport()
{
    if (UI* root = Root()) root->ShowWait(true);
    LarkspireCentralClient* client = Game::LarkspireCentral();
    if (!client) {
        // Finishing with no key takes down the wait raised above; with no client, no link is
        // opened.
        OnSupportComplete(std::nullopt);
        return;
    }
    platform::Ref<UIOptions> self(this);
    // The reply may come after this screen has gone, so the handle is checked before use.
    client->PostSupportData([self](std::optional<std::string> key) {
        if (UIOptions* options = self.Get()) options->OnSupportComplete(key);
    });
}

void UIOptions::OnSupportComplete(const std::optional<std::string>& key)
{
    if (UI* root = Root()) root->ShowWait(false);
    // A request that gave no key still gets here, and the empty key is passed on as it is.
    if (const LarkspireCentralClient* client = Game::LarkspireCentral())
        client->OpenSupportLink(key, MiscDefines::SUPPORT_URL());
}

void UIOptions::OnTapFacebook() { LGF::NativeUtils::FollowFacebook(FACEBOOK_USER); }
void UIOptions::OnTapInstagram() { LGF::NativeUtils::FollowInstagram(INSTAGRAM_USER); }
void UIOptions::OnTapTwitterFirst() { LGF::NativeUtils::FollowTwitter(TWITTER_FIRST); }
void UIOptions::OnTapTwitterSecond() { LGF::NativeUtils::FollowTwitter(TWITTER_SECOND); }
