#pragma once

#include "core/save/StateSaveContainer.h"
#include "platform/events/Event.h"
#include "services/consent/ConsentState.h"
#include "services/consent/ConsentTypes.h"

#include <array>
#include <string>
#include <string_view>

namespace LGF {

// The player's privacy answers and every privacy decision drawn from them: child treatment,
// which consent questions are still open, whether tracking and targeted adverts are allowed,
// how advert requests are limited and whether game services may sign in by themselves.
// Main thread only.
class ConsentManager : public StateSaveContainer<ConsentState> {
public:
    using ConsentState = LGF::ConsentState;
    using ConsentStateType = LGF::ConsentStateType;
    using SpecialRegions = LGF::SpecialRegions;
    using AdLimitingFlags = LGF::AdLimitingFlags;
    using ConsentOptions = LGF::ConsentOptions;
    using OnConsentChangeEvent = platform::Event<bool>;
    using OnAgeChangeEvent = platform::Event<int>;
    using OnSpecialRegionChangeEvent = platform::Event<SpecialRegions>;

    static constexpr int AGE_MIN_GLOBAL = 13;
    static constexpr int AGE_MIN_GDPR = 16;
    // Currencies whose users fall under the GDPR. Withdrawn codes stay listed beside the euro;
    // Romania is listed under its old and its current code.
    static constexpr std::array<std::string_view, 16> GDPR_CURRENCY_CODES = {
        "BGN", "CZK", "DKK", "EUR", "GBP", "HRK", "HUF", "IEP",
        "ITL", "MTL", "PLN", "ROL", "RON", "SEK", "SKK", "TRY",
    };

    ConsentManager(std::string saveKey, IGameSave& save);

    void Init(ConsentOptions options);
    // A code of the player's store account or locale; the empty text changes nothing.
    void SetCurrencyCode(std::string_view currencyCode);
    // Saves and raises OnSpecialRegionChanged, also when the region stays the same.
    void SetUserSpecialRegion(SpecialRegions region);
    static SpecialRegions RegionForCurrency(std::string_view currencyCode);

    int GetAge() const { return Record().age; }
    bool HasValidAge() const { return Record().HasValidAge(); }
    SpecialRegions GetSpecialRegion() const { return Record().specialRegions; }
    ConsentStateType GetTrackingAnswer() const { return Record().tracking; }
    ConsentStateType GetTargettedAdsAnswer() const { return Record().targettedAds; }
    ConsentOptions GetOptions() const { return m_options; }

    bool IsUserInGDPR() const { return GetSpecialRegion() == SpecialRegions::GDPR; }
    bool IsChildTreated() const;
    bool IsPromptRequiredAgeGate() const;
    bool IsPromptRequiredTracking() const { return IsPromptRequired(Record().tracking); }
    bool IsPromptRequiredTargettedAds() const { return IsPromptRequired(Record().targettedAds); }
    bool IsTrackingAllowed() const { return IsAllowed(Record().tracking); }
    bool IsTargetedAdsAllowed() const { return IsAllowed(Record().targettedAds); }
    AdLimitingFlags GetAdLimiting() const;
    bool IsAutomaticGameServicesLoginAllowed() const;
    bool IsGameServicesLoginAllowed() const;
    bool IsOverGDPRConsentAge() const { return GetAge() > 15; }
    bool IsOverGlobalConsentAge() const { return GetAge() > 12; }

    // Saves; only a changed answer raises OnTrackingConsentChanged, then OnTrackingAllowedChanged.
    void SetConsentServerConnect(ConsentStateType state);
    // Raises OnAgeChanged, saves, then OnTrackingAllowedChanged when the allowed value flipped.
    void SetAge(int age);
    // Saves and always raises OnTargettedAdsConsentChanged with the allowed value.
    void SetConsentTargettedAds(ConsentStateType state);

    OnConsentChangeEvent OnTrackingConsentChanged;
    OnConsentChangeEvent OnTargettedAdsConsentChanged;
    OnConsentChangeEvent OnTrackingAllowedChanged;
    OnAgeChangeEvent OnAgeChanged;
    OnSpecialRegionChangeEvent OnSpecialRegionChanged;

private:
    bool Has(ConsentOptions option) const { return HasFlag(m_options, option); }
    bool IsPromptRequired(ConsentStateType answer) const;
    bool IsAllowed(ConsentStateType answer) const;
    // Before Init there is no loaded record: every rule reads a fresh one.
    const ConsentState& Record() const;
    ConsentState& MutableRecord();

    ConsentOptions m_options = ConsentOptions::NONE;
};

} // namespace LGF
