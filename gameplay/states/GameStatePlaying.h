#pragma once

#include "gameplay/pickups/PickupType.h"
#include "gameplay/root/Game.h"
#include "gameplay/states/GameStateBase.h"
#include "progress/inventory/InventoryOwnedCustomData.h"
#include "progress/prizes/PrizeManager.h"
#include "services/ads/AdOfferTimingConfig.h"
#include "platform/events/Event.h"
#include "platform/routine/DelayedCallHandle.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"
#include "ui/screens/UIResults.h"

#include <cstdint>
#include <optional>
#include <string>

// One run: the in-run screen and the camera's follow, the run's seconds and the prize timer
// once a second, the first run's four tutorial steps, the pickups' rewards and, after a death
// for good, the revive offer, the results and the way home.
class Game::GameStatePlaying : public GameStateMachine::GameStateBase {
public:
    static constexpr const char* ID = "playing";
    // The finger overlay follows its step by this much.
    static constexpr float TUTORIAL_TIME = 0.5f;
    static constexpr int NUM_PAUSING_TUTORIAL_STEPS = 3;
    static constexpr int NUM_TUTORIAL_STEPS = 4;
    static constexpr float FIRST_STEP_WAIT = 1.0f;
    static constexpr float NEXT_STEP_WAIT = 2.0f;
    // The third step ends by itself this long after it starts.
    static constexpr float SELF_COMPLETING_STEP_TIME = 3.0f;
    static constexpr int SELF_COMPLETING_STEP = 2;
    static constexpr int JUMPS_FOR_FIRST_STEP = 3;
    static constexpr float JUMP_TARGET_ANGLE = 170.0f;
    static constexpr float NEAR_ANGLE = 50.0f;
    static constexpr float LAST_STEP_MIN_TIME = 3.0f;
    static constexpr float HOME_DELAY = 0.5f;

    // What the revive offer weighs.
    struct ReviveFacts {
        bool revivedThisSession = false;
        bool headOwned = false;
        std::int32_t score = 0;
        std::int32_t headBest = 0;
        std::int32_t attemptsAtSection = 0;
        std::int32_t previousScore = 0;
    };
    static constexpr std::int32_t MIN_REVIVE_SCORE = 4;
    static constexpr float REVIVE_BEST_FRACTION = 0.6f;
    static constexpr std::int32_t MIN_REVIVE_ATTEMPTS = 4;

    std::string GetId() const override { return ID; }
    void OnEnter(const EntryDataBase* entryData) override;
    void OnExit() override;
    void UpdateState() override;

    // The level reached the next section.
    void OnHitCheckpoint();
    // The character died with no revive of its own.
    void OnPlayerDie(::Player* player);
    void CollectPickup(PickupType pickupType);

    static bool AllowAdToRevive(const ReviveFacts& facts);
    // The revive offer's facts for this character now: the level's score, the record, the head.
    static ReviveFacts ReviveFactsFor(const ::Player& player);
    // The ready "revive" advert offer when the run earns one; none otherwise.
    static std::optional<LGF::AdOfferTimingConfig::TimingSlot> ReviveOfferFor(const ::Player& player);
    // The milestone after `last` when this run's points carried `total` up to it from `totalBefore`,
    // else `last`.
    static int MilestoneAfterRun(int last, int total, int totalBefore, PrizeManager::MileStoneType type);
    // The head's own total and best take the run's score, then its milestone moves if reached.
    static void UpdateHeadRecord(InventoryOwnedCustomData::Head& head, int score);
    // Whether `rotation`, wrapped into target ± 180, lies less than NEAR_ANGLE from the target.
    static bool IsNearTargetAngle(float rotation, float targetRotation);

    void UpdateOnSecond();
    void StartTutorialStep(int step);
    void CompleteTutorialStep(bool giveFeedback);
    void FinishTutorial();
    // The character's mouth started to open.
    void OnPlayerJump();

    int TutorialStep() const { return m_tutorialStep; }
    bool ReadyForNextTutorialStep() const { return m_readyForNextTutorialStep; }
    bool IsTutorialSession() const { return m_isTutorialSession; }
    std::int32_t SessionSeconds() const { return m_sessionSeconds; }
    bool HitNewCheckpoint() const { return m_hitNewCheckpoint; }
    bool IsShowingResults() const { return m_resultsSequence.IsRunning(); }

private:
    // What the results screen and the revive advert answered for one death.
    struct ResultsAnswers {
        bool reviveChosen = false;
        bool adSucceeded = false;
    };

    bool IsDoingTutorial() const;
    bool HasCharacter() const;
    float StepWait(int step) const { return step == 0 ? FIRST_STEP_WAIT : NEXT_STEP_WAIT; }
    void CancelTutorialCalls();
    void HideTutorialOverlay();
    platform::Routine CoShowResults(::Player* player);
    // What the results screen shows for this run, read before the run is booked.
    UIResults::ResultsSetup MakeResultsSetup(const ::Player* player, bool allowRevive) const;
    void EndRun(::Player* player);
    void UpdateOwnedHeadRecord(::Player* player, int score);

    int m_tutorialStep = -1;
    float m_tutorialTimer = 0.0f;
    bool m_isTutorialSession = false;
    std::int32_t m_sessionSeconds = 0;
    bool m_hitNewCheckpoint = false;
    bool m_readyForNextTutorialStep = false;
    std::int32_t m_numTutorialJumps = 0;

    platform::EventToken m_onSecondToken;
    platform::DelayedCallHandle m_selfCompletingStep;
    platform::DelayedCallHandle m_overlayShow;
    platform::RoutineHandle m_resultsSequence;
};
