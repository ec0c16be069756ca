/*
 * Holds the player's age, region and two consent answers in one saved record and works out each
 * privacy decision when asked, so no decision is stored. Setters change the record through
 * MutableRecord, save it and raise events; readers go through Record, which loads nothing.
 * DISABLE_ALL_CONSENT overrides the rules: no prompts, no child treatment, and tracking, targeted
 * adverts and login allowed.
 */
#include "services/consent/ConsentManager.h"

#include <algorithm>
#include <cctype>

namespace LGF {

ConsentManager::ConsentManager(std::string saveKey, IGameSave& save)
    : StateSaveContainer<ConsentState>(std::move(saveKey), save)
{
    OnTrackingConsentChanged.Subscribe([](bool) {});
    OnTargettedAdsConsentChanged.Subscribe([](bool) {});
    OnTrackingAllowedChanged.Subscribe([](bool) {});
    OnAgeChanged.Subscribe([](int) {});
    OnSpecialRegionChanged.Subscribe([](SpecialRegions) {});
}

void ConsentManager::Init(ConsentOptions options)
{
    m_options = options;
    LoadState();
    m_state->ClampToKnownValues();
}

const ConsentState& ConsentManager::Record() const
{
    // Static, so the returned reference stays valid after the call.
    static const ConsentState fresh{};
    return m_state ? *m_state : fresh;
}

ConsentState& ConsentManager::MutableRecord()
{
    // A setter before Init reads the stored record first, so it never writes a fresh one over it.
    if (!m_state) {
        LoadState();
        m_state->ClampToKnownValues();
    }
    return *m_state;
}

ConsentManager::SpecialRegions ConsentManager::RegionForCurrency(std::string_view currencyCode)
{
    // The list is in capitals and compared exactly, so "eur" has to become "EUR" to give GDPR. A
    // code that is not listed gives GLOBAL, never UNKNOWN.
    std::string upper(currencyCode);
    std::ranges::transform(upper, upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const bool inGdpr = std::ranges::find(GDPR_CURRENCY_CODES, upper) != GDPR_CURRENCY_CODES.end();
    return inGdpr ? SpecialRegions::GDPR : SpecialRegions::GLOBAL;
}

void ConsentManager::SetCurrencyCode(std::string_view currencyCode)
{
    // An empty code would match nothing and overwrite a known region with GLOBAL.
    if (currencyCode.empty()) return;
    SetUserSpecialRegion(RegionForCurrency(currencyCode));
}

void ConsentManager::SetUserSpecialRegion(SpecialRegions region)
{
    MutableRecord().specialRegions = region;
    SaveState();
    OnSpecialRegionChanged.Raise(region);
}

bool ConsentManager::IsChildTreated() const
{
    if (Has(ConsentOptions::DISABLE_ALL_CONSENT)) return false;
    // With this option nobody outside the GDPR is child treated, not even at a known age of 8.
    if (Has(ConsentOptions::AGE_GATE_ONLY_REQUIRED_IN_GDPR) && !IsUserInGDPR()) return false;
    // An unset age counts as a child. At 14 the player is one under the GDPR (below 16) but not
    // elsewhere (13 or more).
    if (!HasValidAge()) return true;
    const int age = GetAge();
    return age < AGE_MIN_GLOBAL || (IsUserInGDPR() && age < AGE_MIN_GDPR);
}

bool ConsentManager::IsPromptRequiredAgeGate() const
{
    if (Has(ConsentOptions::DISABLE_ALL_CONSENT) || HasValidAge()) return false;
    return !Has(ConsentOptions::AGE_GATE_ONLY_REQUIRED_IN_GDPR) || IsUserInGDPR();
}

bool ConsentManager::IsPromptRequired(ConsentStateType answer) const
{
    // Child treatment includes an unset age, so under the GDPR the age has to be given before
    // these questions open.
    if (Has(ConsentOptions::DISABLE_ALL_CONSENT) || answer != ConsentStateType::UNKNOWN || IsChildTreated())
        return false;
    return IsUserInGDPR();
}

bool ConsentManager::IsAllowed(ConsentStateType answer) const
{
    if (Has(ConsentOptions::DISABLE_ALL_CONSENT)) return true;
    // A given answer decides alone, before age or region is looked at. Unanswered, a player of 20
    // is allowed outside the GDPR and refused inside it.
    if (answer != ConsentStateType::UNKNOWN) return answer == ConsentStateType::YES;
    return !IsChildTreated() && !IsUserInGDPR();
}

ConsentManager::AdLimitingFlags ConsentManager::GetAdLimiting() const
{
    // The flags are independent. With no options set and no answer given, a player of 14 under the
    // GDPR gets both, one of 20 there only DO_NOT_TRACK.
    AdLimitingFlags flags = AdLimitingFlags::NONE;
    if (!IsTargetedAdsAllowed()) flags = flags | AdLimitingFlags::DO_NOT_TRACK;
    if (IsChildTreated()) flags = flags | AdLimitingFlags::CHILD_DIRECTED;
    return flags;
}

bool ConsentManager::IsAutomaticGameServicesLoginAllowed() const
{
    if (Has(ConsentOptions::DISABLE_ALL_CONSENT)) return true;
    // An unset age is -1 and fails either limit.
    return GetAge() >= (IsUserInGDPR() ? AGE_MIN_GDPR : AGE_MIN_GLOBAL);
}

bool ConsentManager::IsGameServicesLoginAllowed() const
{
    // The global limit holds under the GDPR too: at 14 this is true there while the automatic
    // login is refused.
    return Has(ConsentOptions::DISABLE_ALL_CONSENT) || IsOverGlobalConsentAge();
}

void ConsentManager::SetConsentServerConnect(ConsentStateType state)
{
    ConsentState& record = MutableRecord();
    // Compares answers, not permissions: going from UNKNOWN to YES raises both events even if
    // tracking was allowed before.
    const bool changed = record.tracking != state;
    record.tracking = state;
    SaveState();
    if (!changed) return;
    const bool allowed = IsTrackingAllowed();
    OnTrackingConsentChanged.Raise(allowed);
    OnTrackingAllowedChanged.Raise(allowed);
}

void ConsentManager::SetAge(int age)
{
    // Read before the age changes. While tracking is unanswered, an age can flip it: outside the
    // GDPR, unset to 20 turns false into true.
    const bool allowedBefore = IsTrackingAllowed();
    MutableRecord().age = age;
    OnAgeChanged.Raise(age);
    SaveState();
    const bool allowedNow = IsTrackingAllowed();
    if (allowedNow != allowedBefore) OnTrackingAllowedChanged.Raise(allowedNow);
}

void ConsentManager::SetConsentTargettedAds(ConsentStateType state)
{
    MutableRecord().targettedAds = state;
    SaveState();
    // Listeners get the permission, not the answer: UNKNOWN arrives as true for a player of 20
    // outside the GDPR.
    OnTargettedAdsConsentChanged.Raise(IsTargetedAdsAllowed());
}

} // namespace LGF
