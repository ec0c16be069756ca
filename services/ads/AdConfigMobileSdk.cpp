/*
 * Picks the unit id for an advert type, in its child or adult form by the flag; a type outside the
 * three cases gives an empty string.
 */
#include "services/ads/AdConfigMobileSdk.h"

namespace LGF {

std::string AdConfigMobileSdk::PlatformSettings::GetAdUnitId(AdOfferType adType, bool childDirected) const
{
    switch (adType) {
    case AdOfferType::BANNER: return childDirected ? bannerChild : bannerAdult;
    case AdOfferType::REWARDED: return childDirected ? rewardedChild : rewardedAdult;
    case AdOfferType::INTERSTITIAL: return childDirected ? interstitialChild : interstitialAdult;
    }
    return {};
}

} // namespace LGF
