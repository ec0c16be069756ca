#pragma once

#include "platform/data/JsonField.h"
#include "platform/time/DateTime.h"
#include "services/ads/AdOfferTimingConfig.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace LGF {

// One offer: an advert type, the placements it may be offered at, its first delay and the
// push-backs its offer applies when shown or accepted.
struct AdOfferTimingConfig::TimingSlot {
    using DateTime = platform::DateTime;
    using ResetCondition = AdOfferTimingConfig::ResetCondition;

    struct PushBackRecord {
        std::string target; // empty: the record's own slot
        ResetCondition condition = ResetCondition::OFFER_SHOW;
        float time = 60.0f;

        bool IsSelfTargeted() const { return target.empty(); }
        bool operator==(const PushBackRecord&) const = default;

        static constexpr auto Fields()
        {
            return std::tuple(platform::Field("target", &PushBackRecord::target),
                              platform::Field("condition", &PushBackRecord::condition),
                              platform::Field("time", &PushBackRecord::time));
        }
    };

    bool enabled = true;
    std::string id;
    AdOfferTypes adType = AdOfferTypes::INTERSTITIAL;
    std::vector<std::string> placementSlots;
    float initial = 0.0f;
    std::vector<PushBackRecord> pushBacks{PushBackRecord{}};
    float delayOffered = 0.0f;
    float delayAccepted = 0.0f;
    std::vector<std::string> linkedOffered;
    std::vector<std::string> linkedAccepted;
    DateTime nextTrigger{}; // not saved

    AdOfferTypes AdType() const { return adType; }
    const std::string& Id() const { return id; }

    void Init(DateTime now);
    // Never brings the slot forward.
    void PushBack(DateTime now, float pushSeconds);
    bool IsDue(DateTime now) const { return now > nextTrigger; }
    platform::TimeSpan GetTimeTillDue(DateTime now) const { return nextTrigger - now; }
    bool HasPlacementSlot(std::string_view placementSlot) const;

    // Seconds from data as a span that date arithmetic cannot overflow: finite and within
    // ten years either way; NaN gives none.
    static platform::TimeSpan SafeSpan(float seconds);

    static constexpr auto Fields()
    {
        return std::tuple(platform::Field("enabled", &TimingSlot::enabled), platform::Field("id", &TimingSlot::id),
                          platform::Field("adType", &TimingSlot::adType),
                          platform::Field("placementSlots", &TimingSlot::placementSlots),
                          platform::Field("initial", &TimingSlot::initial),
                          platform::Field("pushBacks", &TimingSlot::pushBacks),
                          platform::Field("delayOffered", &TimingSlot::delayOffered),
                          platform::Field("delayAccepted", &TimingSlot::delayAccepted),
                          platform::Field("linkedOffered", &TimingSlot::linkedOffered),
                          platform::Field("linkedAccepted", &TimingSlot::linkedAccepted));
    }
};

} // namespace LGF
