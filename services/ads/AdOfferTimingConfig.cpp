/*
 * Chooses advert offers by comparing the due times of a list of slots with the system clock. Init
 * supplies the clock and starts the slots; until then the timed queries find nothing due and
 * resets do nothing, while lookups by id or type already work. A show or an accept runs the slot's
 * matching push-back records, which may target that slot or another, and GetNextAdOffer then picks
 * among the overdue ones.
 */
#include "services/ads/AdOfferTimingConfig.h"

#include <algorithm>

namespace LGF {

AdOfferTimingConfig::AdOfferTimingConfig() = default;
AdOfferTimingConfig::AdOfferTimingConfig(const AdOfferTimingConfig&) = default;
AdOfferTimingConfig& AdOfferTimingConfig::operator=(const AdOfferTimingConfig&) = default;
AdOfferTimingConfig::~AdOfferTimingConfig() = default;

void AdOfferTimingConfig::OnNewDataApplied()
{
    // Before the manager's Init there is no clock: Init starts the slots then.
    if (IsStarted()) InitSlots();
}

bool AdOfferTimingConfig::OverwriteFieldsJson(std::string_view text)
{
    if (!RemoteConfigRecord<AdOfferTimingConfig>::OverwriteFieldsJson(text)) return false;
    InitSlots();
    return true;
}

void AdOfferTimingConfig::Init(const ITimeManager& time)
{
    m_time = &time;
    InitSlots();
}

void AdOfferTimingConfig::InitSlots()
{
    // OverwriteFieldsJson calls this without testing for a clock, so a text read before Init has
    // to stop here.
    if (!m_time) return;
    const DateTime now = Now();
    for (TimingSlot& slot : offerSlots) slot.Init(now);
}

// Dereferences the clock unchecked: callers test m_time first.
AdOfferTimingConfig::DateTime AdOfferTimingConfig::Now() const { return m_time->NowSystem(); }

AdOfferTimingConfig::TimingSlot* AdOfferTimingConfig::FindSlot(std::string_view id)
{
    // With duplicate ids the first slot wins. The pointer aims into offerSlots and dangles once
    // the list is replaced.
    auto it = std::ranges::find_if(offerSlots, [&](const TimingSlot& slot) { return slot.id == id; });
    return it == offerSlots.end() ? nullptr : &*it;
}

const AdOfferTimingConfig::TimingSlot* AdOfferTimingConfig::FindSlot(std::string_view id) const
{
    return const_cast<AdOfferTimingConfig*>(this)->FindSlot(id);
}

std::optional<AdOfferTimingConfig::TimingSlot> AdOfferTimingConfig::GetSlot(std::string_view id) const
{
    const TimingSlot* slot = FindSlot(id);
    if (!slot) return std::nullopt;
    return *slot;
}

bool AdOfferTimingConfig::HasOfferId(std::string_view id) const
{
    // A disabled slot does not count here, though GetSlot still returns it.
    return std::ranges::any_of(offerSlots, [&](const TimingSlot& slot) { return slot.enabled && slot.id == id; });
}

bool AdOfferTimingConfig::HasOffersOfType(AdOfferTypes adType) const
{
    return std::ranges::any_of(offerSlots,
                               [&](const TimingSlot& slot) { return slot.enabled && slot.adType == adType; });
}

bool AdOfferTimingConfig::IsOfferDue(std::string_view offerId) const
{
    const TimingSlot* slot = FindSlot(offerId);
    return m_time && slot && slot->enabled && slot->IsDue(Now());
}

void AdOfferTimingConfig::OnOfferShown(std::string_view id) { ResetOffer(id, ResetCondition::OFFER_SHOW); }

void AdOfferTimingConfig::OnOfferAccepted(std::string_view id) { ResetOffer(id, ResetCondition::OFFER_ACCEPT); }

void AdOfferTimingConfig::ResetOffer(std::string_view id, ResetCondition condition)
{
    TimingSlot* item = FindSlot(id);
    if (!item || !m_time) return;
    const DateTime now = Now();
    // Copied: the records stay put while the targets move.
    const std::vector<TimingSlot::PushBackRecord> records = item->pushBacks;
    for (const TimingSlot::PushBackRecord& record : records) {
        if (record.condition != condition) continue;
        TimingSlot* target = record.IsSelfTargeted() ? item : FindSlot(record.target);
        // A target id that matches no slot is skipped. Several matching records apply in turn,
        // from the same instant.
        if (target) target->PushBack(now, record.time);
    }
}

std::optional<AdOfferTimingConfig::TimingSlot> AdOfferTimingConfig::GetNextAdOffer(
    std::string_view placementSlot, const DelegateAdExclusionCheck& check, AdSelectionType selectionType) const
{
    if (!m_time) return std::nullopt;
    const DateTime now = Now();
    // Starts above zero so that the first overdue slot beats it.
    platform::TimeSpan best(1);
    int bestIndex = -1;
    for (std::size_t i = 0; i < offerSlots.size(); ++i) {
        const TimingSlot& slot = offerSlots[i];
        if (!slot.enabled || !slot.HasPlacementSlot(placementSlot)) continue;
        // True from the check keeps the type; an empty check lets every type through.
        if (check && !check(slot.adType)) continue;
        const platform::TimeSpan tillDue = slot.GetTimeTillDue(now);
        // A slot due exactly now is passed over. With -5 s, -20 s and -20 s in list order,
        // MOST_OVERDUE settles on index 1 and keeps it on the tie, while FIRST_IN_LIST returns the
        // -5 s slot.
        if (!(tillDue.TotalSeconds() < 0.0) || !(tillDue < best)) continue;
        if (selectionType == AdSelectionType::FIRST_IN_LIST) return slot;
        best = tillDue;
        bestIndex = static_cast<int>(i);
    }
    if (bestIndex < 0) return std::nullopt;
    return offerSlots[static_cast<std::size_t>(bestIndex)];
}

} // namespace LGF
