#pragma once

#include "core/ads/AdEventType.h"
#include "core/time/ITimeManager.h"
#include "services/remote/RemoteConfigRecord.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace LGF {

// Which advert may be offered at a placement, and when: a list of timing slots, each due after
// an initial delay and pushed back when its offer is shown or accepted. Due times are device
// local instants and never saved: every start and every remote overwrite restarts them all.
// Remote configuration may overwrite it under REMOTE_CONFIG_KEY. Main thread only.
class AdOfferTimingConfig : public RemoteConfigRecord<AdOfferTimingConfig> {
public:
    using AdOfferTypes = AdOfferType;
    using DateTime = platform::DateTime;
    enum class AdSelectionType : std::int32_t { FIRST_IN_LIST = 0, MOST_OVERDUE = 1 };
    // What applies a push-back record; the slot names it as its own (TimingSlot::ResetCondition).
    enum class ResetCondition : std::int32_t { OFFER_SHOW = 0, OFFER_ACCEPT = 1 };
    struct TimingSlot;
    using DelegateAdExclusionCheck = std::function<bool(AdOfferTypes)>;

    static constexpr const char* REMOTE_CONFIG_KEY = "ad_timing_settings";

    std::vector<TimingSlot> offerSlots;

    AdOfferTimingConfig();
    AdOfferTimingConfig(const AdOfferTimingConfig&);
    AdOfferTimingConfig& operator=(const AdOfferTimingConfig&);
    ~AdOfferTimingConfig() override;

    std::string RemoteConfigKey() const override { return REMOTE_CONFIG_KEY; }
    bool AutoApply() const override { return true; }
    bool Validate() const override { return true; }
    // A remote overwrite restarts every slot.
    void OnNewDataApplied() override;

    // Keeps the clock (not owned) and starts every slot.
    void Init(const ITimeManager& time);
    void InitSlots();
    bool IsStarted() const { return m_time != nullptr; }

    // Copies: a remote overwrite replaces the list while callers hold an offer.
    std::optional<TimingSlot> GetSlot(std::string_view id) const;
    bool HasOfferId(std::string_view id) const;
    bool HasOffersOfType(AdOfferTypes adType) const;
    bool IsOfferDue(std::string_view offerId) const;
    void OnOfferShown(std::string_view id);
    void OnOfferAccepted(std::string_view id);
    void ResetOffer(std::string_view id, ResetCondition condition);
    std::optional<TimingSlot> GetNextAdOffer(std::string_view placementSlot, const DelegateAdExclusionCheck& check,
                                             AdSelectionType selectionType) const;

    static constexpr auto Fields();

protected:
    // Any text read over the slots (a remote one, or the defaults put back after a refused
    // one) makes fresh slots with no due time: they restart at once, never all overdue.
    bool OverwriteFieldsJson(std::string_view text) override;

private:
    TimingSlot* FindSlot(std::string_view id);
    const TimingSlot* FindSlot(std::string_view id) const;
    DateTime Now() const;

    const ITimeManager* m_time = nullptr;
};

} // namespace LGF

#include "services/ads/TimingSlot.h"

namespace LGF {

constexpr auto AdOfferTimingConfig::Fields()
{
    return std::tuple(platform::Field("offerSlots", &AdOfferTimingConfig::offerSlots));
}

} // namespace LGF
