/*
 * Binds a check box to one stored player option, chosen by m_option. Init reads the option and
 * shows the mark; a tap flips the state and the mark, then writes the new value to the options,
 * the sound system or the manager concerned. The options and managers are looked up at each use
 * and may be null, in which case a read gives false and a write to them is skipped. Switching on a
 * sound option also schedules a short sample, which the next tap cancels if it is still waiting.
 */
#include "ui/controls/UIToggle.h"

#include "core/host/GameLGF.h"
#include "core/sound/Sound.h"
#include "services/ads/AdManager.h"
#include "services/consent/ConsentManager.h"
#include "services/notifications/NotificationManager.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/log/Logger.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Image.h"

namespace {

constexpr const char* CLICK_SOUND = "event:/General/uiButtonClick";
constexpr const char* OPTION_VOICE = "voiceSounds";
constexpr const char* OPTION_CROWD = "crowdSounds";
constexpr const char* OPTION_ARROW = "useArrow";
constexpr const char* OPTION_REWARDED = "rewardedAds";

// Without player options the answer is false, the same as an option that is switched off.
bool CustomOption(const char* id)
{
    LGF::PlayerOptions* options = LGF::GameLGF::PlayerOptions();
    return options && options->GetCustomOption(id);
}

void SetCustomOption(const char* id, bool on)
{
    if (LGF::PlayerOptions* options = LGF::GameLGF::PlayerOptions()) options->SetCustomOption(id, on);
}

// Missing player options count as unanswered, so Init hides the notifications toggle in that case
// too.
bool NotificationsAnswered()
{
    LGF::PlayerOptions* options = LGF::GameLGF::PlayerOptions();
    return options && options->Notifications() != LGF::NotificationState::UNREQUESTED;
}

bool NotificationsAccepted()
{
    LGF::PlayerOptions* options = LGF::GameLGF::PlayerOptions();
    return options && options->Notifications() == LGF::NotificationState::ACCEPTED;
}

// Whether the platform offers game services at all.
bool HasGameServices()
{
    return LGF::GameLGF::GameServices() != nullptr;
}

} // namespace

void UIToggle::Register(platform::ComponentRegistry& registry)
{
    // A template that leaves out m_option gets the member's default, SFX.
    registry.Register<UIToggle>("UIToggle").Field("m_check", &UIToggle::m_check).Field("m_option", &UIToggle::m_option);
}

void UIToggle::Init()
{
    Initialise();
    // While this is set OnValueChanged returns at once, so showing the initial state can't write
    // the option back or play a sound.
    m_initialSetup = true;
    if (!m_check) platform::Logger::Error("Missing check on: " + GetSceneObject().Name());
    if (m_option == OptionToggle::NOTIFICATIONS && !NotificationsAnswered()) {
        GetSceneObject().SetActive(false);
    } else {
        m_isOn = ReadState();
        ShowCheck(m_isOn);
    }
    m_initialSetup = false;
}

// After this call IsOn may differ from the mark on screen until Init runs or the player taps.
void UIToggle::SetupInitialState()
{
    m_isOn = ReadState();
}

// The state and mark change before the option is written. WriteState relies on this order for
// notifications, where it reads the stored answer back into m_isOn and must have the last word.
void UIToggle::OnPointerClick(platform::PointerEventData& event)
{
    Initialise();
    if (!m_enabled) return;
    UIButtonBase::OnPointerClick(event);
    m_isOn = !m_isOn;
    ShowCheck(m_isOn);
    OnValueChanged(m_isOn);
}

void UIToggle::OnValueChanged(bool on)
{
    if (m_initialSetup) return;
    // A pending sample of an earlier tap is dropped.
    GetEngine().Tweens().Cancel(GetSceneObject());
    // Has to follow the cancel: switching a sound on schedules its sample on this same object, and
    // a later cancel would drop the new sample along with the old one.
    WriteState(on);
    LGF::Sound::Play(CLICK_SOUND, 0.5f, 1.0f);
}

bool UIToggle::ReadState() const
{
    switch (m_option) {
    case OptionToggle::SFX: {
        LGF::PlayerOptions* options = LGF::GameLGF::PlayerOptions();
        return options && options->SoundEffects();
    }
    case OptionToggle::VOICE: return CustomOption(OPTION_VOICE);
    case OptionToggle::CROWD: return CustomOption(OPTION_CROWD);
    case OptionToggle::ARROW: return CustomOption(OPTION_ARROW);
    case OptionToggle::NOTIFICATIONS: return NotificationsAccepted();
    case OptionToggle::GDPR_SERVER_CONSENT: {
        const LGF::ConsentManager* consent = LGF::GameLGF::ConsentManager();
        return consent && consent->IsTrackingAllowed();
    }
    case OptionToggle::GDPR_ADVERTISING_CONSENT: {
        const LGF::ConsentManager* consent = LGF::GameLGF::ConsentManager();
        return consent && consent->IsTargetedAdsAllowed();
    }
    // An explicit ON or OFF wins, and the consent manager's automatic login matters only while the
    // option is UNSET. UNSET with automatic login reads as on, UNSET without it as off, and OFF
    // stays off even when automatic login is allowed.
    case OptionToggle::GAME_SERVICES: {
        if (!HasGameServices()) return false;
        LGF::PlayerOptions* options = LGF::GameLGF::PlayerOptions();
        if (!options) return false;
        const LGF::SimpleOptionState state = options->GameServices();
        const LGF::ConsentManager* consent = LGF::GameLGF::ConsentManager();
        const bool automatic = consent && consent->IsAutomaticGameServicesLoginAllowed();
        return (state != LGF::SimpleOptionState::UNSET || automatic) && state != LGF::SimpleOptionState::OFF;
    }
    case OptionToggle::REWARDED_OFFERS: return CustomOption(OPTION_REWARDED);
    }
    // Reached only when m_option holds a number outside the enumeration, since each named option
    // returns above.
    return false;
}

// Sound options are written twice: once to the running sound system, so the change is heard at
// once, and once to the player options, from which ReadState takes it.
void UIToggle::WriteState(bool on)
{
    switch (m_option) {
    case OptionToggle::SFX:
        LGF::Sound::SetSFXEnabled(on);
        if (LGF::PlayerOptions* options = LGF::GameLGF::PlayerOptions()) options->SetSoundEffects(on);
        if (on) PlaySampleLater("event:/General/singleHit");
        break;
    case OptionToggle::VOICE:
        // The call takes "muted" while the toggle means "audible", so the value is inverted; the
        // crowd case does the same.
        LGF::Sound::SetBusMuting("bus:/voice", !on);
        SetCustomOption(OPTION_VOICE, on);
        if (on) PlaySampleLater("event:/Voice/voiceExample");
        break;
    case OptionToggle::CROWD:
        LGF::Sound::SetBusMuting("bus:/crowd", !on);
        SetCustomOption(OPTION_CROWD, on);
        if (on) PlaySampleLater("event:/Crowd/clap");
        break;
    case OptionToggle::ARROW: SetCustomOption(OPTION_ARROW, on); break;
    case OptionToggle::NOTIFICATIONS:
        if (LGF::NotificationManager* notifications = LGF::GameLGF::Notifications())
            notifications->SetNotificationsEnabledFromToggle(on);
        // The manager may refuse: the mark keeps the tap's look, the state what is stored.
        m_isOn = ReadState();
        break;
    case OptionToggle::GDPR_SERVER_CONSENT:
        if (LGF::ConsentManager* consent = LGF::GameLGF::ConsentManager())
            consent->SetConsentServerConnect(on ? LGF::ConsentStateType::YES : LGF::ConsentStateType::NO);
        break;
    case OptionToggle::GDPR_ADVERTISING_CONSENT:
        if (LGF::ConsentManager* consent = LGF::GameLGF::ConsentManager())
            consent->SetConsentTargettedAds(on ? LGF::ConsentStateType::YES : LGF::ConsentStateType::NO);
        break;
    case OptionToggle::GAME_SERVICES:
        // Where there are no game services nothing is stored, which matches ReadState always
        // giving false there.
        if (!HasGameServices()) break;
        if (LGF::PlayerOptions* options = LGF::GameLGF::PlayerOptions())
            options->SetGameServices(on ? LGF::SimpleOptionState::ON : LGF::SimpleOptionState::OFF);
        break;
    case OptionToggle::REWARDED_OFFERS:
        SetCustomOption(OPTION_REWARDED, on);
        if (const LGF::AdManager* ads = LGF::GameLGF::AdManager(); !on && ads && ads->IsReadyToShowRewardedVideo())
            platform::Logger::Error("Need to unload rewarded video here!");
        break;
    }
}

// The delay lets the click be heard first, even though OnValueChanged plays it after the sample is
// scheduled. The call is tied to this scene object, which is how a further tap within 0.05 seconds
// can cancel it.
void UIToggle::PlaySampleLater(const char* sound)
{
    // The lambda captures its own copy of the text, so the caller's pointer needn't stay valid
    // until the sample plays.
    const std::string event = sound;
    GetEngine().Tweens().DelayedCall(&GetSceneObject(), SAMPLE_DELAY, [event] { LGF::Sound::Play(event, 1.0f, 1.0f); });
}

// Switches the check image's whole object on or off; a toggle without a check image keeps its
// state but shows nothing.
void UIToggle::ShowCheck(bool on)
{
    if (platform::Image* check = m_check.Get()) check->GetSceneObject().SetActive(on);
}
