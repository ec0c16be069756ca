#pragma once

#include "core/ads/AdEventType.h"
#include "services/ads/AdConfigBase.h"

#include <string>
#include <tuple>

namespace LGF {

// The settings asset "adSettings": offer slots and the advertising SDK's unit ids.
struct AdConfigMobileSdk : AdConfigBase {
    static constexpr const char* RESOURCE_PATH = "adSettings";
    // Stand-in unit ids for trying the advert flow without a live account; nothing reads them.
    static constexpr const char* TEST_AD_ID_BANNER = "bopple-test/banner-0000";
    static constexpr const char* TEST_AD_ID_INTERSTITIAL = "bopple-test/interstitial-0000";
    static constexpr const char* TEST_AD_ID_REWARDED = "bopple-test/rewarded-0000";

    // The unit ids of one mobile platform.
    struct PlatformSettings {
        std::string appId;
        std::string rewardedAdult;
        std::string rewardedChild;
        std::string interstitialAdult;
        std::string interstitialChild;
        std::string bannerAdult;
        std::string bannerChild;

        std::string GetAdUnitId(AdOfferType adType, bool childDirected) const;

        static constexpr auto Fields()
        {
            return std::tuple(platform::Field("appId", &PlatformSettings::appId),
                              platform::Field("rewardedAdult", &PlatformSettings::rewardedAdult),
                              platform::Field("rewardedChild", &PlatformSettings::rewardedChild),
                              platform::Field("interstitialAdult", &PlatformSettings::interstitialAdult),
                              platform::Field("interstitialChild", &PlatformSettings::interstitialChild),
                              platform::Field("bannerAdult", &PlatformSettings::bannerAdult),
                              platform::Field("bannerChild", &PlatformSettings::bannerChild));
        }
    };

    PlatformSettings android;
    PlatformSettings ios; // kept for the other store; only android is read

    std::string GetAdUnitId(AdOfferType adType, bool childDirected) const
    {
        return android.GetAdUnitId(adType, childDirected);
    }

    static constexpr auto Fields()
    {
        return std::tuple(
            platform::Field<AdConfigMobileSdk, AdOfferTimingConfig>("m_offerTimingDefaults",
                                                                    &AdConfigMobileSdk::m_offerTimingDefaults),
            platform::Field("android", &AdConfigMobileSdk::android), platform::Field("ios", &AdConfigMobileSdk::ios));
    }
};

} // namespace LGF
