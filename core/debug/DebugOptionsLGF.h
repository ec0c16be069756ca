/*
 * Groups debug switches by area and describes them for data code. Each group is plain public data
 * with default values and a static Fields() tuple that pairs a name with a member pointer. The
 * outer Fields() lists the groups in the same way, so a walk over the descriptions goes from the
 * whole object to a group and then to a single switch. Apart from ClearSave(), the methods only
 * read or change values held here; a switch has an effect where other code asks for it.
 */
#pragma once

#include "platform/data/JsonField.h"

#include <tuple>

namespace platform {
class SettingsStore;
}

namespace LGF {

// The framework's debug switches, a settings asset that the game's own debug options extend.
// Everything starts off; the debug panel that flips them is the game's.
class DebugOptionsLGF {
public:
    // Switches for play and saving. The members are public beside their accessors, so a value
    // without a setter, such as m_fastForwarding, is changed directly.
    class Core {
    public:
        static constexpr float FLY_SPEED = 15.0f;

        bool Fly() const { return m_fly; }
        void SetFly(bool fly) { m_fly = fly; }
        bool IsFastforwarding() const { return m_fastForwarding; }
        bool PreventSave() const { return m_dontSave; }
        // This is the same flag that ClearSave() raises, so passing false after a clear allows
        // saving again.
        void SetPreventSave(bool dontSave) { m_dontSave = dontSave; }
        // Deletes every key of the stored settings, then stops further saving.
        void ClearSave(platform::SettingsStore& store);

        // The initializers are the off state: a default-constructed object has no switch raised.
        bool m_fly = false;
        bool m_freeStuff = false;
        bool m_fastForwarding = false; // not saved
        float m_flySpeed = 0.0f;       // not saved
        bool m_dontSave = false;

        // Only members listed here belong to the described data. Leaving out m_fastForwarding and
        // m_flySpeed is what keeps them unsaved, so a new switch that should persist needs an
        // entry.
        static constexpr auto Fields()
        {
            return std::tuple(platform::Field("m_fly", &Core::m_fly), platform::Field("m_freeStuff", &Core::m_freeStuff),
                              platform::Field("m_dontSave", &Core::m_dontSave));
        }
    };

    // A stop request held in one flag. SetTestRunning() lowers it at the start of a run,
    // AbortTesting() raises it, and it stays raised until the next run lowers it. Nothing is
    // interrupted here: a running test has to poll ShouldAbortTests().
    class TestControl {
    public:
        void SetTestRunning() { m_abortTests = false; }
        bool ShouldAbortTests() const { return m_abortTests; }
        void AbortTesting() { m_abortTests = true; }

        bool m_abortTests = false;

        static constexpr auto Fields() { return std::tuple(platform::Field("m_abortTests", &TestControl::m_abortTests)); }
    };

    // The switches are independent of each other. The no-fill ones are split by ad format, so
    // raising one leaves the other two formats as they were.
    struct AdManagerOptions {
        bool m_noInterstitials = false;
        bool m_staticInterstitialIsShortTimer = false;
        bool m_forceInterstitialNoFill = false;
        bool m_forceBannerNoFill = false;
        bool m_forceRewardedNoFill = false;
        bool m_skipAdOfferInterval = false;
        bool m_useDebugAdIds = false;

        static constexpr auto Fields()
        {
            using A = AdManagerOptions;
            return std::tuple(platform::Field("m_noInterstitials", &A::m_noInterstitials),
                              platform::Field("m_staticInterstitialIsShortTimer", &A::m_staticInterstitialIsShortTimer),
                              platform::Field("m_forceInterstitialNoFill", &A::m_forceInterstitialNoFill),
                              platform::Field("m_forceBannerNoFill", &A::m_forceBannerNoFill),
                              platform::Field("m_forceRewardedNoFill", &A::m_forceRewardedNoFill),
                              platform::Field("m_skipAdOfferInterval", &A::m_skipAdOfferInterval),
                              platform::Field("m_useDebugAdIds", &A::m_useDebugAdIds));
        }
    };

    struct RatingOptions {
        bool m_hurryRating = false;

        static constexpr auto Fields() { return std::tuple(platform::Field("m_hurryRating", &RatingOptions::m_hurryRating)); }
    };

    struct ConsentOptions {
        bool ForcePromptAgeGate = false;
        bool ForcePromptTracking = false;
        // The string in Fields() repeats this name letter for letter, spelling included. Changing
        // the string changes the name the value goes by in the data, while renaming only the
        // member does not.
        bool ForcePromptTargettedAds = false;
        // The forced consent region joins here with the consent manager's region type.

        static constexpr auto Fields()
        {
            using C = ConsentOptions;
            return std::tuple(platform::Field("ForcePromptAgeGate", &C::ForcePromptAgeGate),
                              platform::Field("ForcePromptTracking", &C::ForcePromptTracking),
                              platform::Field("ForcePromptTargettedAds", &C::ForcePromptTargettedAds));
        }
    };

    struct GameServicesOptions {
        bool AllowDebugScoreSubmitting = false;

        static constexpr auto Fields()
        {
            return std::tuple(
                platform::Field("AllowDebugScoreSubmitting", &GameServicesOptions::AllowDebugScoreSubmitting));
        }
    };

    struct NotificationOptions {
        bool ForceImmediateNotifications = false;

        static constexpr auto Fields()
        {
            return std::tuple(
                platform::Field("ForceImmediateNotifications", &NotificationOptions::ForceImmediateNotifications));
        }
    };

    // The two switches are independent; neither setting implies or clears the other.
    struct RemoteConfigOptions {
        bool m_disableLoad = false;
        bool m_forceChurnLikely = false;

        static constexpr auto Fields()
        {
            return std::tuple(platform::Field("m_disableLoad", &RemoteConfigOptions::m_disableLoad),
                              platform::Field("m_forceChurnLikely", &RemoteConfigOptions::m_forceChurnLikely));
        }
    };

    struct SoundOptions {
        bool Logging = false;

        static constexpr auto Fields() { return std::tuple(platform::Field("Logging", &SoundOptions::Logging)); }
    };

    // A clock offset that builds up in seconds: one AddOneDay() and two AddOneHour() calls give
    // 86400 + 7200 = 93600. The methods only add, so going back to zero means writing TimeOffset
    // directly.
    class TimeOptions {
    public:
        void AddOneHour() { TimeOffset += 3600.0f; }
        void AddOneDay() { TimeOffset += 86400.0f; }
        float GetClockTimeOffsetSeconds() const { return TimeOffset; }

        // Listed in Fields() with the switches, so the offset is part of the described data and
        // not just of the running session.
        float TimeOffset = 0.0f;
        bool m_reduceNetworkMaxTimeToHoldSync = false;

        static constexpr auto Fields()
        {
            return std::tuple(platform::Field("TimeOffset", &TimeOptions::TimeOffset),
                              platform::Field("m_reduceNetworkMaxTimeToHoldSync",
                                              &TimeOptions::m_reduceNetworkMaxTimeToHoldSync));
        }
    };

    // The groups are held by value, so each DebugOptionsLGF has its own set of switches and
    // copying one copies all of them.
    Core m_core;
    TestControl m_testControl;
    AdManagerOptions m_ads;
    RatingOptions m_rating;
    ConsentOptions m_consent;
    GameServicesOptions m_gameServices;
    NotificationOptions m_notifications;
    RemoteConfigOptions m_remoteConfig;
    SoundOptions m_sound;
    TimeOptions m_time;

    // A new group needs both a member above and an entry here. Without the entry, a walk from the
    // outer object does not reach the group, even if the group has its own Fields().
    static constexpr auto Fields()
    {
        using D = DebugOptionsLGF;
        return std::tuple(platform::Field("m_core", &D::m_core), platform::Field("m_testControl", &D::m_testControl),
                          platform::Field("m_ads", &D::m_ads), platform::Field("m_rating", &D::m_rating),
                          platform::Field("m_consent", &D::m_consent),
                          platform::Field("m_gameServices", &D::m_gameServices),
                          platform::Field("m_notifications", &D::m_notifications),
                          platform::Field("m_remoteConfig", &D::m_remoteConfig), platform::Field("m_sound", &D::m_sound),
                          platform::Field("m_time", &D::m_time));
    }
};

} // namespace LGF
