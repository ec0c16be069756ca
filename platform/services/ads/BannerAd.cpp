/*
 * Derives a banner's size from a width and hands its unit id to the advert base.
 */
#include "platform/services/ads/BannerAd.h"

#include <algorithm>

namespace platform {

AdSize AdSize::AnchoredAdaptive(int widthDp)
{
    const int width = std::max(widthDp, 0);
    // Integer division truncates: 400 dp gives 62; 640 dp gives 100, capped to 90.
    return {width, std::clamp(width * 50 / 320, 50, 90)};
}

BannerAd::BannerAd(AdSdkSimulator* owner, std::string unitId, AdSize size, BannerPosition position)
    : AdObject(owner, AdType::Banner, std::move(unitId)), m_size(size), m_position(position)
{
}

} // namespace platform
