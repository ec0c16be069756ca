#pragma once

#include "core/save/StateSaveContainer.h"
#include "platform/events/Event.h"
#include "platform/routine/Routine.h"
#include "progress/onboarding/OnboardingPoint.h"
#include "progress/onboarding/SavedData.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Input;
}

// The registry of onboarding points; the names of the acknowledged ones are saved under
// "onboarding". Points are registered before Init.
class OnboardingManager : public LGF::StateSaveContainer<OnboardingSavedData> {
public:
    using OnboardingPoint = ::OnboardingPoint;
    using SavedData = OnboardingSavedData;
    using Condition = std::function<bool()>;

    enum class OnboardingSequenceEvent {
        NONE = 0,
        CLICKED_ANYWHERE = 1,
        TEXT_ENTRY_COMPLETE = 2,
        TOTAL = 3,
    };

    OnboardingManager(std::string saveKey, LGF::IGameSave& gameSave);

    // The new point, untriggered; a name registered before logs and gives none.
    OnboardingPoint* RegisterOnboardingPoint(const std::string& pointId, Condition conditionsTest, bool autoTrigger);
    // Loads the saved names: a registered one marks its point, an unknown one leaves the list.
    void Init();

    bool HasTriggered(std::string_view pointId) const;
    bool ShouldTrigger(std::string_view pointId) const;
    bool IsConditionMet(std::string_view pointId) const;
    bool HasPoint(std::string_view pointId) const { return Find(pointId) != nullptr; }
    void AcknowledgePoint(std::string_view pointId, bool saveNow, bool doPostChat = false);
    void UnAcknowledgePoint(std::string_view pointId);
    // Writes only when the list changed.
    void Save();

    OnboardingPoint* RegisterEventOnboardingPoint(const std::string& pointId, Condition conditionsTest, bool triggered);
    bool IsEventOnboardingPoint(std::string_view pointId) const;
    void ClearEventTriggers();
    std::optional<std::string> GetNextAutotriggeredPoint() const;
    bool RunNextAutotriggeredOnboardingPoint();

    void TriggerEvent(OnboardingSequenceEvent ev);
    // Ends when the event has happened: a release of the pointer, or the text entry's end.
    platform::Routine WaitForEvent(OnboardingSequenceEvent seqEvent, const platform::Input& input);
    bool IsBlocked(OnboardingSequenceEvent ev) const;

    platform::Event<> m_eventTextEntryComplete;

private:
    OnboardingPoint* Find(std::string_view pointId);
    const OnboardingPoint* Find(std::string_view pointId) const;
    SavedData& Saved();
    void RemoveSavedName(std::string_view pointId);
    static bool ConditionPasses(const OnboardingPoint& point) { return !point.m_test || point.m_test(); }
    static std::optional<std::size_t> BlockerIndex(OnboardingSequenceEvent ev);

    std::map<std::string, OnboardingPoint, std::less<>> m_onboardingPoints;
    // Registration order, which the auto-triggered query walks.
    std::vector<std::string> m_registrationOrder;
    std::vector<std::string> m_eventOnboardingPoints;
    std::array<bool, 3> m_sequenceEventBlockers{};
    bool m_needsSave = false;
};
