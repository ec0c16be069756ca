/*
 * Turns framework happenings such as adverts, opened screens and onboarding steps into named
 * events and leaves the sending to a derived class. The host calls Init first, which stores the
 * consent test, and InitLgfListeners later, which hooks up the advert callbacks and then the
 * derived class's own listeners. The Log helpers build a name and pass it to the virtual LogEvent
 * without testing consent, so a derived class that sends has to ask IsTrackingAllowed itself.
 */
#pragma once

#include "core/ads/AdEventType.h"
#include "services/ads/AdManager.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace LGF {

// Analytics as the framework sees it: events behind a consent test that the host hands over
// at start-up. Backends derive from it.
class AnalyticsProviderBase {
public:
    using CanTrackDelegate = std::function<bool()>;

    struct UserData {
        std::string userId;
        std::int32_t firstGameVersion = 0;
        std::int32_t currentGameVersion = 0;
    };

    // The framework's event names.
    struct StandardEvents {
        // A prefix: LogScreenOpened appends the screen, so "title" gives "screen_opened_title".
        static constexpr const char* EVENT_SCREEN_OPENED = "screen_opened_";
        // Also a prefix; the step "age_verified" gives the same text as ONBOARD_AGE_VERIFIED
        // below.
        static constexpr const char* EVENT_ONBOARD_STEP_COMPLETE = "onb_";
        static constexpr const char* TARGETTED_ADS_ACCEPT = "ad_target_accept";
        static constexpr const char* TARGETTED_ADS_DECLINE = "ad_target_decline";
        static constexpr const char* EARN_VIRTUAL_CURRENCY = "earn_virtual_currency";
        static constexpr const char* SPEND_VIRTUAL_CURRENCY = "spend_virtual_currency";
        static constexpr const char* LEVEL_COMPLETE = "lvl_complete";
        static constexpr const char* LEVEL_COMPLETE_PREFIX = "lvl_complete_";
        static constexpr const char* ONBOARD_AGE_VERIFIED = "onb_age_verified";
        static constexpr const char* SELECT_CONTENT = "select_content";
        static constexpr const char* AD_INTERSTITIAL_COMPLETE = "ad_int_complete";
        static constexpr const char* AD_INTERSTITIAL_START = "ad_int_start";
        static constexpr const char* AD_INTERSTITIAL_FAIL = "ad_int_fail";
        static constexpr const char* TUTORIAL_BEGIN = "tutorial_begin";
        static constexpr const char* TUTORIAL_COMPLETE = "tutorial_complete";
        static constexpr const char* INTERNET_STATE_TRUE = "internetState_true";
        static constexpr const char* INTERNET_STATE_FALSE = "internetState_false";
    };

    struct StandardParams {
        static constexpr const char* TIME = "time";
        static constexpr const char* EFFICIENCY = "efficiency";
        static constexpr const char* NUMBER = "number";
        static constexpr const char* ID = "id";
        static constexpr const char* LEVEL = "level";
    };

    AnalyticsProviderBase() = default;
    virtual ~AnalyticsProviderBase() = default;
    // The callbacks set up by InitLgfListeners hold the address of this object, so it must stay
    // where it was made.
    AnalyticsProviderBase(const AnalyticsProviderBase&) = delete;
    AnalyticsProviderBase& operator=(const AnalyticsProviderBase&) = delete;

    // Called once by the host during start-up; `userData` is none when the host has none.
    virtual void Init(CanTrackDelegate canTrackDelegate, std::optional<UserData> userData);
    // Called once by the host after the game services start.
    void InitLgfListeners();

    virtual void HandleAdEvent(AdOfferType adType, AdEventType eventType) = 0;
    // InitLgfListeners wires this only when the advert manager's provider is an
    // AdProviderMobileSdk; with another one, no earnings arrive from there.
    virtual void HandleAdEarningsEvent(const AdManager::IAdValueArgs& args, const std::string& network) = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void ReportModifyCurrency(const std::string& code, std::int64_t delta) = 0;

    // Asks the delegate afresh on each call, so a changed answer counts at once.
    bool IsTrackingAllowed() const { return m_canTrackDelegate(); }

    void LogScreenOpened(std::string_view screen);
    // The inventory reports every currency change here; nothing is sent.
    void LogCurrencyModified(const std::string& /*code*/, std::int64_t /*delta*/) {}
    void LogOnboardingStepComplete(std::string_view stepName);
    void LogTargettedAdvertisingAccepted(bool value);
    void OnReadyToGo() {}
    void ReportInternetConnectionStatus() {}

protected:
    // Last step of InitLgfListeners, reached even when there is no advert manager.
    virtual void InitListenersCustom() {}

private:
    // Allows tracking until Init replaces it. Init ignores an empty delegate, because calling an
    // empty std::function throws.
    CanTrackDelegate m_canTrackDelegate = [] { return true; };
};

} // namespace LGF
