/*
 * Drives a run from entry to the return home. OnEnter resets the counters and subscribes to the
 * one-second clock; UpdateState then paces the tutorial, whose steps end through OnPlayerJump or a
 * delayed call. A death starts the coroutine CoShowResults, which waits for the results screen and
 * perhaps an advert. It then either revives the character and leaves this state current, or books
 * the run in EndRun and switches to the home state. What the offer and the screen need is read
 * before EndRun changes the records.
 */
#include "gameplay/states/GameStatePlaying.h"

#include "core/host/GameLGF.h"
#include "core/sound/Sound.h"
#include "core/time/TimeManager.h"
#include "gameplay/states/GameStateHome.h"
#include "gameplay/character/Player.h"
#include "gameplay/level/Level.h"
#include "gameplay/level/ThemeManager.h"
#include "platform/engine/Engine.h"
#include "progress/inventory/InventoryBopple.h"
#include "progress/prizes/PrizeMachine.h"
#include "progress/inventory/OwnedItem.h"
#include "progress/record/PlayerProgress.h"
#include "platform/scene/Ref.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdsDefines.h"
#include "services/analytics/AnalyticsProviderCustom.h"
#include "ui/root/UI.h"
#include "ui/screens/UIInGame.h"
#include "ui/screens/UITutorial.h"

#include <cmath>
#include <memory>
#include <optional>

namespace {

constexpr const char* SCREEN_GAME = "game";
constexpr const char* UI_APPEAR_SOUND = "event:/General/uiAppear";
constexpr const char* CLAP_SOUND = "event:/Crowd/clap";

platform::Engine& EngineOf(const Game& game) { return game.GetEngine(); }

UIInGame* InGameLayer()
{
    ::UI* ui = Game::Ui();
    return ui ? ui->UiInGame() : nullptr;
}

UITutorial* FingerHint()
{
    ::UI* ui = Game::Ui();
    return ui ? ui->TapTutorial() : nullptr;
}

} // namespace

void Game::GameStatePlaying::OnEnter(const EntryDataBase* /*entryData*/)
{
    if (::UI* ui = UI()) ui->InitSession();
    ::Player* player = Game::Player();
    if (GameCamera* camera = Game::Camera(); camera && player)
        camera->SetMode(GameCamera::CameraMode::PLAYING, &player->GetTransform(), false);
    // The callback captures this, so OnExit has to unregister it through the token.
    if (LGF::TimeManager* clock = LGF::GameLGF::TimeManager())
        m_onSecondToken = clock->RegisterOnSecond([this] { UpdateOnSecond(); });
    const bool tutorial = IsDoingTutorial();
    if (tutorial) {
        // The subscription ends with the character, which the run's end destroys.
        if (player) player->AddOnPlayerJump([this] { OnPlayerJump(); });
        m_tutorialStep = 0;
        // Step 0 counts as ready from the start, so only its one-second wait holds it back.
        m_readyForNextTutorialStep = true;
        m_numTutorialJumps = 0;
    } else {
        // A negative step switches the tutorial off: UpdateState returns early and OnPlayerJump
        // matches no case.
        m_tutorialStep = -1;
        m_readyForNextTutorialStep = false;
    }
    m_tutorialTimer = 0.0f;
    m_isTutorialSession = tutorial;
    m_sessionSeconds = 0;
    m_hitNewCheckpoint = false;
    // Counts this run as another try at the section. OnHitCheckpoint sets the count back to 0, and
    // AllowAdToRevive reads it.
    if (::PlayerProgress* record = Game::PlayerProgress())
        record->SetNumAttemptsAtSection(record->NumAttemptsAtSection() + 1);
    GameParent().DoGameEventChangeScreen(SCREEN_GAME);
}

void Game::GameStatePlaying::OnExit()
{
    if (LGF::TimeManager* clock = LGF::GameLGF::TimeManager(); clock && m_onSecondToken)
        clock->UnregisterOnSecond(m_onSecondToken);
    // Cleared so that a second exit cannot unregister the same token again.
    m_onSecondToken = {};
    // The self-completing call captures this and would otherwise advance the tutorial after the
    // state was left.
    CancelTutorialCalls();
}

void Game::GameStatePlaying::CancelTutorialCalls()
{
    m_selfCompletingStep.Cancel();
    m_overlayShow.Cancel();
}

bool Game::GameStatePlaying::IsDoingTutorial() const { return GameStateHome::IsDoingTutorial(); }

bool Game::GameStatePlaying::HasCharacter() const { return Game::Player() != nullptr; }

void Game::GameStatePlaying::OnHitCheckpoint()
{
    m_hitNewCheckpoint = true;
    if (::PlayerProgress* record = Game::PlayerProgress()) record->SetNumAttemptsAtSection(0);
}

void Game::GameStatePlaying::UpdateOnSecond()
{
    // Neither the prize timer nor the run's seconds advance without a character.
    if (!HasCharacter()) return;
    if (PrizeManager* prizes = Game::Prizes()) {
        prizes->UpdateTimer();
        // Only a wandering machine is told to follow, so the check can repeat every second without
        // restarting one that is already in another state.
        if (const auto due = prizes->IsTimeForBird())
            if (PrizeMachine* machine = Game::GetPrizeMachine(*due); machine && machine->GetState() == PrizeMachine::State::WANDERING)
                machine->SetState(PrizeMachine::State::FOLLOWING_PLAYER);
    }
    ++m_sessionSeconds;
}

void Game::GameStatePlaying::UpdateState()
{
    GameStateBase::UpdateState();
    if (m_tutorialStep < 0 || !HasCharacter()) return;
    // The timer has to pass 1 second before step 0 and 2 seconds before each later step. It is
    // advanced at the end of this method, so a step starts on the update after the one that
    // crossed the limit.
    if (m_readyForNextTutorialStep && m_tutorialStep < NUM_TUTORIAL_STEPS && m_tutorialTimer > StepWait(m_tutorialStep)) {
        // Copied because StartTutorialStep increments m_tutorialStep, and the comparison below
        // needs the step that was just started.
        const int step = m_tutorialStep;
        StartTutorialStep(step);
        if (step == SELF_COMPLETING_STEP) {
            // No jump completes this step, so a delayed call does it after 3 seconds, without
            // feedback.
            m_selfCompletingStep = EngineOf(GameParent()).GetScheduler().Delay(
                SELF_COMPLETING_STEP_TIME, [this] { CompleteTutorialStep(false); }, GameParent().GetSceneObject().Id());
        }
    }
    // Unscaled time keeps the waits the same length whatever the game's time scale is.
    m_tutorialTimer += EngineOf(GameParent()).GetTime().UnscaledDeltaTime();
}

// Shows a step and moves m_tutorialStep on to the next one. From here until the step is completed,
// m_tutorialStep is one more than the step on screen: 1 while step 0 runs, 4 while step 3 runs.
void Game::GameStatePlaying::StartTutorialStep(int step)
{
    // Steps 0 to 2 get the finger overlay, a fresh timer and an analytics event. Step 3 keeps the
    // timer running from the completion of step 2, which LAST_STEP_MIN_TIME relies on.
    if (step < NUM_PAUSING_TUTORIAL_STEPS) {
        // A pending overlay is dropped first, so at most one show call is waiting.
        m_overlayShow.Cancel();
        m_overlayShow = EngineOf(GameParent()).GetScheduler().Delay(
            TUTORIAL_TIME,
            [] {
                if (UITutorial* hint = FingerHint()) hint->Show();
            },
            GameParent().GetSceneObject().Id(), true);
        m_tutorialTimer = 0.0f;
        if (AnalyticsProviderCustom* analytics = Game::Analytics()) analytics->LogEvent("onb_step_" + std::to_string(step));
    }
    m_readyForNextTutorialStep = false;
    if (UIInGame* layer = InGameLayer()) layer->ShowTutorialStep(step);
    ++m_tutorialStep;
    LGF::Sound::Play(UI_APPEAR_SOUND);
}

// Judges a jump against the running step. The cases are one higher than the step numbers, so 1, 2
// and 4 stand for steps 0, 1 and 3; step 2 has no case because it completes by itself.
void Game::GameStatePlaying::OnPlayerJump()
{
    // While the next step is still waiting to start, nothing is being taught and jumps do not
    // count.
    if (m_readyForNextTutorialStep) return;
    switch (m_tutorialStep) {
    case 1:
        if (++m_numTutorialJumps >= JUMPS_FOR_FIRST_STEP) CompleteTutorialStep(true);
        break;
    case 2:
        // A single jump is enough here, but it must leave from the ground at an angle less than 50
        // degrees from 170. The counter starts at 0 because completing the previous step cleared
        // it.
        if (const ::Player* player = Game::Player(); player && player->IsTouchingGround() &&
            IsNearTargetAngle(player->GetTransform().EulerAngles().z, JUMP_TARGET_ANGLE))
            ++m_numTutorialJumps;
        if (m_numTutorialJumps > 0) CompleteTutorialStep(true);
        break;
    case 4:
        // The timer has run since step 2 was completed, and about 2 of its seconds passed before
        // step 3 appeared. The tutorial can therefore end roughly 1 second into step 3, on a jump
        // made with a score above 0.
        if (m_tutorialTimer > LAST_STEP_MIN_TIME && Game::Level() && Game::Level()->GetScore() > 0) FinishTutorial();
        break;
    default:
        break;
    }
}

// Closes the running step and opens the wait for the next one, which UpdateState ends. Jumps and
// the delayed call both arrive here.
void Game::GameStatePlaying::CompleteTutorialStep(bool giveFeedback)
{
    // With the last step running m_tutorialStep is 4, and only FinishTutorial may end that one.
    if (m_tutorialStep > NUM_TUTORIAL_STEPS - 1) return;
    if (UIInGame* layer = InGameLayer()) layer->HideTutorial();
    m_readyForNextTutorialStep = true;
    m_tutorialTimer = 0.0f;
    m_numTutorialJumps = 0;
    if (giveFeedback) {
        // Minus one gives the step just completed, since m_tutorialStep already names the next.
        if (UIInGame* layer = InGameLayer()) layer->ShowTutorialFeedback(m_tutorialStep - 1);
        LGF::Sound::Play(CLAP_SOUND);
    }
    if (m_tutorialStep <= SELF_COMPLETING_STEP) HideTutorialOverlay();
}

void Game::GameStatePlaying::HideTutorialOverlay()
{
    // Cancelled before hiding, or an overlay still waiting out its half second would appear
    // afterwards.
    m_overlayShow.Cancel();
    if (UITutorial* hint = FingerHint()) hint->Hide();
}

void Game::GameStatePlaying::FinishTutorial()
{
    if (UIInGame* layer = InGameLayer()) layer->HideTutorial();
    // Stops further steps, but m_isTutorialSession stays true so that EndRun still treats the run
    // as a tutorial.
    m_tutorialStep = -1;
    if (PrizeManager* prizes = Game::Prizes()) prizes->RestartTimer();
}

void Game::GameStatePlaying::CollectPickup(PickupType pickupType)
{
    switch (pickupType) {
    case PickupType::THEME_CHANGE:
        if (::ThemeManager* themes = Game::ThemeManager()) themes->ChangeToNextTheme();
        break;
    case PickupType::SOFT_CURRENCY:
        if (InventoryBopple* inventory = Game::Inventory()) inventory->AddCurrency(1);
        if (::UI* ui = UI()) ui->UpdateCurrency(0, false);
        break;
    }
}

// Two ways earn an offer, once the head is owned and no revive was used. The first is a score
// above 4 that also exceeds 0.6 of the head's best: 7 against a best of 10 gives 0.7 and passes,
// while 5 gives 0.5 and falls through to the second.
bool Game::GameStatePlaying::AllowAdToRevive(const ReviveFacts& facts)
{
    if (facts.revivedThisSession || !facts.headOwned) return false;
    // A head with no best yet passes: the run is as good as any it has had.
    if (facts.score > MIN_REVIVE_SCORE &&
        (facts.headBest <= 0 ||
         static_cast<float>(facts.score) / static_cast<float>(facts.headBest) > REVIVE_BEST_FRACTION))
        return true;
    // The second way needs at least 5 attempts at the section and a score above the previous
    // run's, so a low score can still qualify after repeated tries.
    if (facts.attemptsAtSection <= MIN_REVIVE_ATTEMPTS) return false;
    return facts.previousScore < facts.score;
}

// Shifts the rotation into the 360 degrees centred on the target, so that a plain difference is
// the shortest one. For -170 against 170 the range starts at -10: the offset -160 becomes 200,
// wrapped ends as 190, and the distance is 20, not 340.
bool Game::GameStatePlaying::IsNearTargetAngle(float rotation, float targetRotation)
{
    float wrapped = std::fmod(rotation - (targetRotation - 180.0f), 360.0f);
    // std::fmod keeps the sign of its first argument, so a negative remainder is lifted into 0 to
    // 360.
    if (wrapped < 0.0f) wrapped += 360.0f;
    wrapped += targetRotation - 180.0f;
    return std::fabs(wrapped - targetRotation) < NEAR_ANGLE;
}

void Game::GameStatePlaying::OnPlayerDie(::Player* player)
{
    // A death while the results already run is the same death.
    if (m_resultsSequence.IsRunning()) return;
    m_resultsSequence =
        EngineOf(GameParent()).GetScheduler().Start(CoShowResults(player), GameParent().GetSceneObject().Id());
}

Game::GameStatePlaying::ReviveFacts Game::GameStatePlaying::ReviveFactsFor(const ::Player& player)
{
    ReviveFacts facts;
    facts.revivedThisSession = player.HasRevivedThisSession();
    facts.score = Game::Level() ? Game::Level()->GetScore() : 0;
    if (const ::PlayerProgress* record = Game::PlayerProgress()) {
        facts.attemptsAtSection = record->NumAttemptsAtSection();
        facts.previousScore = record->PrevScore();
    }
    InventoryBopple* inventory = Game::Inventory();
    OwnedItem* owned = inventory ? inventory->GetOwnedItemById(player.Id()) : nullptr;
    // An owned head without Head data keeps headBest at 0, which AllowAdToRevive takes as no best
    // yet.
    facts.headOwned = owned != nullptr;
    if (owned)
        if (const auto* head = InventoryOwnedCustomData::GetCustomData<InventoryOwnedCustomData::Head>(*owned))
            facts.headBest = head->BestScore();
    return facts;
}

std::optional<LGF::AdOfferTimingConfig::TimingSlot> Game::GameStatePlaying::ReviveOfferFor(const ::Player& player)
{
    const LGF::AdManager* ads = LGF::GameLGF::AdManager();
    // The run has to earn the offer before the ad manager is asked for one, so nullopt means
    // either not earned or none ready.
    if (!ads || !AllowAdToRevive(ReviveFactsFor(player))) return std::nullopt;
    return ads->GetNextReadyAdOffer(AdsDefines::AdSlots::REVIVE, LGF::AdOfferTimingConfig::AdSelectionType::MOST_OVERDUE);
}

// Plays out one death across several frames. Each co_await may resume much later, so the UI, level
// and managers are fetched again where they are needed.
platform::Routine Game::GameStatePlaying::CoShowResults(::Player* deadPlayer)
{
    // Answers from the screen and the advert land here, so a late one after a stop touches
    // nothing freed.
    auto results = std::make_shared<ResultsAnswers>();
    const platform::Ref<::Player> player(deadPlayer);
    HideTutorialOverlay();
    std::optional<LGF::AdOfferTimingConfig::TimingSlot> offer = deadPlayer ? ReviveOfferFor(*deadPlayer) : std::nullopt;
    LGF::AdManager* ads = LGF::GameLGF::AdManager();
    // Built before EndRun, so the previous progress and bests shown do not yet include this run.
    const UIResults::ResultsSetup setup = MakeResultsSetup(player.Get(), offer.has_value());
    // Acknowledged as soon as the screen is set to offer a revive, whatever the player then
    // chooses.
    if (offer && ads) ads->AcknowledgeOfferShown(offer->Id());
    if (::UI* ui = UI()) {
        platform::Routine shown = ui->ShowResults(setup, [results](UIResults::ResultsCompletion answer) {
            results->reviveChosen = answer == UIResults::ResultsCompletion::REVIVE;
        });
        co_await std::move(shown);
    }
    if (results->reviveChosen && offer && ads) {
        // Copied so the callback owns the id and does not depend on the coroutine's own offer.
        const std::string offerId = offer->Id();
        auto onAdvert = [results, offerId](LGF::AdManager::AdShowResult result, std::optional<LGF::AdOfferType>) {
            // Any other result leaves adSucceeded false, and the run ends as if no revive had been
            // chosen.
            if (result != LGF::AdManager::AdShowResult::AD_COMPLETED) return;
            if (LGF::AdManager* manager = LGF::GameLGF::AdManager()) manager->AcknowledgeOfferCompleted(offerId);
            results->adSucceeded = true;
        };
        // Made before the wait, so no temporary of the call lives in the co_await.
        platform::Routine show = ads->CoShowAdOffer(offer, onAdvert);
        co_await std::move(show);
    }
    // The character is tested again because the waits above gave it time to go away. A revive
    // returns without EndRun, so nothing is booked and the same run continues.
    if (results->adSucceeded && player) {
        if (::UI* ui = UI()) {
            ui->OnResultsContinue();
            if (UIInGame* layer = ui->UiInGame()) layer->ShowAfterRevive();
        }
        player->StartPowerupRevive(true);
        co_return;
    }
    EndRun(player.Get());
    if (::UI* ui = UI()) ui->OnResultsContinue();
    if (::Level* level = Game::Level()) level->FadePillarScores();
    co_await platform::Seconds{HOME_DELAY};
    GameCamera::CameraMode mode = GameCamera::CameraMode::MENU;
    if (PrizeManager* prizes = Game::Prizes())
        if (const auto due = prizes->IsTimeForBird()) {
            // A prize that is due gets its machine prepared now, and the camera goes to it instead
            // of the menu.
            if (PrizeMachine* machine = Game::GetPrizeMachine(*due)) machine->SetState(PrizeMachine::State::PREPARE_FOR_SPIN);
            mode = GameCamera::CameraMode::PRIZE;
        }
    AimCameraAtStartSection(mode, false);
    // Comes last because it calls OnExit on this state while this coroutine is still running.
    m_parent->SwitchState(GameStateHome::ID);
}

UIResults::ResultsSetup Game::GameStatePlaying::MakeResultsSetup(const ::Player* player, bool allowRevive) const
{
    UIResults::ResultsSetup setup;
    setup.score = Game::Level() ? Game::Level()->GetScore() : 0;
    if (const ::PlayerProgress* record = Game::PlayerProgress()) {
        setup.previousProgress = record->TotalScore();
        setup.prevBest = record->HighScore();
    }
    setup.allowRevive = allowRevive;
    InventoryBopple* inventory = Game::Inventory();
    // Without a character or inventory the head's fields keep their defaults, and the scores above
    // are still shown.
    if (!player || !inventory) return setup;
    setup.head = inventory->GetCatalogItemById(player->Id());
    if (OwnedItem* owned = inventory->GetOwnedItemById(player->Id()))
        if (const auto* head = InventoryOwnedCustomData::GetCustomData<InventoryOwnedCustomData::Head>(*owned))
            setup.headBestPrev = head->BestScore();
    return setup;
}

// Books the run and then removes the character. The order matters: the score and the character's
// id are read first, and the level hears of the death last.
void Game::GameStatePlaying::EndRun(::Player* player)
{
    if (PrizeManager* prizes = Game::Prizes()) prizes->Save();
    const int score = Game::Level() ? Game::Level()->GetScore() : 0;
    // Tutorial runs are submitted with 0 seconds, whatever the clock counted.
    const float seconds = m_isTutorialSession ? 0.0f : static_cast<float>(m_sessionSeconds);
    if (::PlayerProgress* record = Game::PlayerProgress(); record && player)
        record->SubmitScore(score, player->Id(), seconds, m_hitNewCheckpoint);
    if (::PlayerProgress* record = Game::PlayerProgress()) {
        // Follows SubmitScore, because it compares the total after the run with the total before
        // it.
        record->AwardMilestone(MilestoneAfterRun(record->LastMilestone(), record->TotalScore(),
                                                 record->TotalScorePrev(), PrizeManager::MileStoneType::GLOBAL));
    }
    UpdateOwnedHeadRecord(player, score);
    if (player) player->Destroy();
    GameParent().SetPlayer(nullptr);
    if (GameCamera* camera = Game::Camera()) camera->OnPlayerDeath();
    if (::Level* level = Game::Level()) level->OnPlayerDie();
}

void Game::GameStatePlaying::UpdateOwnedHeadRecord(::Player* player, int score)
{
    InventoryBopple* inventory = Game::Inventory();
    if (!player || !inventory) return;
    OwnedItem* owned = inventory->GetOwnedItemById(player->Id());
    if (!owned) return;
    // The record is kept in memory; the next save writes it.
    if (auto* head = InventoryOwnedCustomData::GetCustomData<InventoryOwnedCustomData::Head>(*owned))
        UpdateHeadRecord(*head, score);
}

// Moves at most one milestone per run. If the one after 100 is 200, a total going from 190 to 210
// returns 200; a total still at 190 returns 100. An unchanged total earns nothing, even when it
// already lies past the next milestone.
int Game::GameStatePlaying::MilestoneAfterRun(int last, int total, int totalBefore, PrizeManager::MileStoneType type)
{
    const int next = PrizeManager::GetNextMileStoneGlobal(last, type);
    if (next > 0 && total >= next && total != totalBefore) return next;
    return last;
}

void Game::GameStatePlaying::UpdateHeadRecord(InventoryOwnedCustomData::Head& head, int score)
{
    // The update returns the earlier total, which the milestone check needs beside the new one
    // from head.Total().
    const InventoryOwnedCustomData::Head::ScoreUpdate before = head.UpdateScore(score);
    head.AwardMilestone(
        MilestoneAfterRun(head.LastMilestone(), head.Total(), before.prevTotal, PrizeManager::MileStoneType::HEAD));
}
