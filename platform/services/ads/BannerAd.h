#pragma once

#include "platform/services/ads/AdObject.h"

#include <atomic>

namespace platform {

enum class BannerPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct AdSize {
    int width = 0;
    int height = 0;

    // The anchored adaptive banner size for a full-width banner of widthDp
    // density-independent pixels: about 50 dp on a phone, at most 90 dp on a tablet.
    static AdSize AnchoredAdaptive(int widthDp);
};

// A banner: loads like the other adverts; Show and Hide only switch its visibility.
class BannerAd : public AdObject {
public:
    BannerAd(AdSdkSimulator* owner, std::string unitId, AdSize size, BannerPosition position);

    void Hide() { m_visible = false; }
    bool IsVisible() const { return m_visible; }
    AdSize Size() const { return m_size; }
    BannerPosition Position() const { return m_position; }

private:
    friend class AdSdkSimulator;

    const AdSize m_size;
    const BannerPosition m_position;
    std::atomic<bool> m_visible{false};
};

} // namespace platform
