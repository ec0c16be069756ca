#pragma once

#include <optional>
#include <string>

namespace platform {

// The consent setters of the four mediation networks behind the advertising SDK. The
// simulator keeps the last value given to each so tests can see what a network was told.
class MediationConsent {
public:
    // First network: has-user-consent flag, and its own initialisation.
    void SetFirstNetworkHasUserConsent(bool consent) { m_firstHasUserConsent = consent; }
    void InitialiseFirstNetwork() { ++m_firstInitialisations; }
    // Second network: consent flag.
    void SetSecondNetworkConsent(bool consent) { m_secondConsent = consent; }
    // Third network: GDPR consent metadata.
    void SetThirdNetworkGdprConsentMetaData(bool consent) { m_thirdGdprConsent = consent; }
    // Fourth network: GDPR-required flag and consent string.
    void SetFourthNetworkGdprRequired(bool required) { m_fourthGdprRequired = required; }
    void SetFourthNetworkGdprConsentString(std::string consent) { m_fourthConsentString = std::move(consent); }

    std::optional<bool> FirstNetworkHasUserConsent() const { return m_firstHasUserConsent; }
    int FirstNetworkInitialisations() const { return m_firstInitialisations; }
    std::optional<bool> SecondNetworkConsent() const { return m_secondConsent; }
    std::optional<bool> ThirdNetworkGdprConsentMetaData() const { return m_thirdGdprConsent; }
    std::optional<bool> FourthNetworkGdprRequired() const { return m_fourthGdprRequired; }
    std::optional<std::string> FourthNetworkGdprConsentString() const { return m_fourthConsentString; }

private:
    std::optional<bool> m_firstHasUserConsent;
    int m_firstInitialisations = 0;
    std::optional<bool> m_secondConsent;
    std::optional<bool> m_thirdGdprConsent;
    std::optional<bool> m_fourthGdprRequired;
    std::optional<std::string> m_fourthConsentString;
};

} // namespace platform
