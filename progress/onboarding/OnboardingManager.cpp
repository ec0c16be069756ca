/*
 * Runs the onboarding points by keeping two records in step: a map with each point's condition and
 * triggered flag, and a saved list of acknowledged names. Points are registered first, then Init
 * copies the saved names into the flags; acknowledging a point or taking it back changes both
 * records and sets m_needsSave, which Save checks before writing. Event points are kept apart in a
 * second list so they can all be dropped together. A small array of blockers lets a waiting
 * routine hold until TriggerEvent releases it.
 */
#include "progress/onboarding/OnboardingManager.h"

#include "platform/engine/Input.h"
#include "platform/log/Logger.h"
#include "platform/routine/RoutineWaits.h"

#include <algorithm>
#include <utility>

OnboardingManager::OnboardingManager(std::string saveKey, LGF::IGameSave& gameSave)
    : StateSaveContainer(std::move(saveKey), gameSave)
{
    m_eventTextEntryComplete.Subscribe([] {});
}

OnboardingPoint* OnboardingManager::RegisterOnboardingPoint(const std::string& pointId, Condition conditionsTest,
                                                            bool autoTrigger)
{
    if (HasPoint(pointId)) {
        platform::Logger::Info("RegisterOnboardingPoint Trying to register point " + pointId + " more than once!");
        return nullptr;
    }
    // The map creates a default point here and keeps its address stable while others are added, so
    // the returned pointer holds until ClearEventTriggers erases that point.
    OnboardingPoint& point = m_onboardingPoints[pointId];
    point.m_test = std::move(conditionsTest);
    point.m_autoTrigger = autoTrigger;
    m_registrationOrder.push_back(pointId);
    return &point;
}

void OnboardingManager::Init()
{
    // An event point registered before may already have loaded the list and taken its name out.
    if (!m_state) LoadState();
    // The kept names are gathered anew, last to first as the list is walked, then put back in
    // their saved order.
    std::vector<std::string> kept;
    const auto& saved = m_state->points;
    // With saved names a, x, b and x not registered, the walk gathers b, a, and the reversal gives
    // a, b.
    for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
        OnboardingPoint* point = Find(*it);
        if (!point) {
            // The dropped name is not written out here; the flag leaves that to the next Save.
            m_needsSave = true;
            continue;
        }
        point->m_triggered = true;
        kept.push_back(*it);
    }
    std::reverse(kept.begin(), kept.end());
    // This must follow the loop, because saved refers to the very list being replaced.
    m_state->points = std::move(kept);
}

bool OnboardingManager::HasTriggered(std::string_view pointId) const
{
    const OnboardingPoint* point = Find(pointId);
    if (!point) {
        platform::Logger::Info("HasTriggered Testing unregistered point " + std::string(pointId));
        return false;
    }
    return point->m_triggered;
}

bool OnboardingManager::ShouldTrigger(std::string_view pointId) const
{
    const OnboardingPoint* point = Find(pointId);
    if (!point) {
        platform::Logger::Info("ShouldTrigger Testing unregistered point " + std::string(pointId));
        return false;
    }
    // The condition runs only for an untriggered point, and a point without a condition passes.
    return !point->m_triggered && ConditionPasses(*point);
}

bool OnboardingManager::IsConditionMet(std::string_view pointId) const
{
    const OnboardingPoint* point = Find(pointId);
    if (!point) {
        platform::Logger::Info("ShouldTrigger Testing unregistered point " + std::string(pointId));
        return false;
    }
    // Unlike ShouldTrigger, a point already triggered counts as met, without its condition being
    // run again.
    return point->m_triggered || ConditionPasses(*point);
}

void OnboardingManager::AcknowledgePoint(std::string_view pointId, bool saveNow, bool /*doPostChat*/)
{
    OnboardingPoint* point = Find(pointId);
    // Acknowledging twice changes nothing, so the name is not added to the list a second time.
    if (!point || point->m_triggered) return;
    point->m_triggered = true;
    // Saved() loads the list when nothing has yet, so this also works before Init.
    Saved().points.emplace_back(pointId);
    m_needsSave = true;
    // Without saveNow the change stays in memory, flagged, until some later Save.
    if (saveNow) Save();
}

void OnboardingManager::UnAcknowledgePoint(std::string_view pointId)
{
    OnboardingPoint* point = Find(pointId);
    if (!point || !point->m_triggered) return;
    point->m_triggered = false;
    RemoveSavedName(pointId);
    m_needsSave = true;
    Save();
}

void OnboardingManager::Save()
{
    // Without a loaded state there is nothing to write; the flag then stays set for a later call.
    if (!m_needsSave || !m_state) return;
    SaveState();
    m_needsSave = false;
}

OnboardingPoint* OnboardingManager::RegisterEventOnboardingPoint(const std::string& pointId, Condition conditionsTest,
                                                                 bool triggered)
{
    if (HasPoint(pointId)) {
        platform::Logger::Info("RegisterEventOnboardingPoint Trying to register point " + pointId + " more than once!");
        return nullptr;
    }
    // A name left from an earlier run would make Init mark the point as triggered and override the
    // value passed in. Taking it out loads the state, which is why Init checks before loading.
    RemoveSavedName(pointId);
    // This cannot give null, since the duplicate case has returned above.
    OnboardingPoint* point = RegisterOnboardingPoint(pointId, std::move(conditionsTest), true);
    point->m_triggered = triggered;
    m_eventOnboardingPoints.push_back(pointId);
    return point;
}

bool OnboardingManager::IsEventOnboardingPoint(std::string_view pointId) const
{
    return std::find(m_eventOnboardingPoints.begin(), m_eventOnboardingPoints.end(), pointId) != m_eventOnboardingPoints.end();
}

void OnboardingManager::ClearEventTriggers()
{
    // Erasing frees the points, so pointers handed out for event points must not be used after
    // this call. The ids come from their own list, which is cleared after the loop.
    for (const std::string& pointId : m_eventOnboardingPoints) {
        m_onboardingPoints.erase(pointId);
        std::erase(m_registrationOrder, pointId);
        RemoveSavedName(pointId);
    }
    m_eventOnboardingPoints.clear();
    m_needsSave = true;
    Save();
}

std::optional<std::string> OnboardingManager::GetNextAutotriggeredPoint() const
{
    // The first registered point that qualifies wins; walking the map instead would pick by
    // alphabetical order.
    for (const std::string& pointId : m_registrationOrder) {
        const OnboardingPoint* point = Find(pointId);
        if (point && point->m_autoTrigger && !point->m_triggered && ConditionPasses(*point)) return pointId;
    }
    return std::nullopt;
}

bool OnboardingManager::RunNextAutotriggeredOnboardingPoint()
{
    [[maybe_unused]] const auto next = GetNextAutotriggeredPoint();
    return false;
}

std::optional<std::size_t> OnboardingManager::BlockerIndex(OnboardingSequenceEvent ev)
{
    const int index = static_cast<int>(ev);
    // Valid indices are 0 to 2; TOTAL, which is 3, and values outside the enum give none, which
    // keeps the array accesses in range.
    if (index < 0 || index >= static_cast<int>(OnboardingSequenceEvent::TOTAL)) return std::nullopt;
    return static_cast<std::size_t>(index);
}

void OnboardingManager::TriggerEvent(OnboardingSequenceEvent ev)
{
    const auto index = BlockerIndex(ev);
    if (!index) return;
    if (ev == OnboardingSequenceEvent::NONE || ev == OnboardingSequenceEvent::CLICKED_ANYWHERE)
        platform::Logger::Info("Not Neccessary. Handled Internally");
    m_sequenceEventBlockers[*index] = false;
}

bool OnboardingManager::IsBlocked(OnboardingSequenceEvent ev) const
{
    const auto index = BlockerIndex(ev);
    return index && m_sequenceEventBlockers[*index];
}

platform::Routine OnboardingManager::WaitForEvent(OnboardingSequenceEvent seqEvent, const platform::Input& input)
{
    // The routine holds references to input and to this manager across its waits, so both must
    // outlive it. An event other than the two handled here ends the routine at once.
    if (seqEvent == OnboardingSequenceEvent::CLICKED_ANYWHERE) {
        co_await platform::Until{[&input] { return input.PointerUp(); }};
    } else if (seqEvent == OnboardingSequenceEvent::TEXT_ENTRY_COMPLETE) {
        // The blocker goes up when this line runs, so a TriggerEvent made earlier does not count;
        // the wait ends with the next one.
        m_sequenceEventBlockers[static_cast<std::size_t>(seqEvent)] = true;
        co_await platform::While{[this] { return IsBlocked(OnboardingSequenceEvent::TEXT_ENTRY_COMPLETE); }};
    }
}

OnboardingPoint* OnboardingManager::Find(std::string_view pointId)
{
    // The map's transparent comparison lets a string_view be looked up without building a string.
    auto found = m_onboardingPoints.find(pointId);
    return found == m_onboardingPoints.end() ? nullptr : &found->second;
}

const OnboardingPoint* OnboardingManager::Find(std::string_view pointId) const
{
    auto found = m_onboardingPoints.find(pointId);
    return found == m_onboardingPoints.end() ? nullptr : &found->second;
}

OnboardingManager::SavedData& OnboardingManager::Saved()
{
    if (!m_state) LoadState();
    return *m_state;
}

void OnboardingManager::RemoveSavedName(std::string_view pointId)
{
    auto& points = Saved().points;
    std::vector<std::string> kept;
    kept.reserve(points.size());
    // The remaining names keep their order; a name that is not in the list leaves it as it was.
    for (std::string& name : points)
        if (name != pointId) kept.push_back(std::move(name));
    points = std::move(kept);
}
