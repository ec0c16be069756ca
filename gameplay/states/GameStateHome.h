#pragma once

#include "core/sound/SoundInstance.h"
#include "gameplay/root/Game.h"
#include "gameplay/states/GameStateBase.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"
#include "services/ads/AdManager.h"
#include "platform/scene/Ref.h"
#include "progress/prizes/Egg.h"
#include "services/ads/TimingSlot.h"
#include "ui/screens/UIPrize.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace LGF::Entities {
class EntityParticle;
}

class CatalogItemDefinition;
class PrizeMachine;
class PrizeObject;
class UIHeadCard;

// The home screen between runs: the level laid for the session, the prize machines' visits,
// the egg with the next head, the title; a tap on the title (or the R key) starts a run.
class Game::GameStateHome : public GameStateMachine::GameStateBase {
public:
    static constexpr const char* ID = "home";
    // Runs the newest head is used for after it was won.
    static constexpr std::int32_t NUM_GAMES_WITH_NEW_HEAD = 3;
    static constexpr std::int32_t PRIZE_MACHINE_COST = 1;
    static constexpr float SHELL_STRENGTH = 10.0f;
    static constexpr int STARTUP_EGG_FRAMES = 2;
    static constexpr float STARTUP_EGG_DELAY = 0.5f;
    static constexpr float POWERUP_ROW_DELAY = 0.5f;
    static constexpr float POWERUP_FLIGHT_PAUSE = 0.25f;
    static constexpr float AD_AFTER_DELAY = 0.5f;
    static constexpr int POST_RUN_AD_COINS = 30;
    static constexpr float TUTORIAL_START_ANGLE = 89.0f;
    static constexpr float NEW_HEAD_ANGLE_RANGE = 10.0f;
    static constexpr const char* POWERUP_CLASS = "powerup";
    static constexpr const char* HEAD_CLASS = "head";
    static constexpr float START_ANGLE_RANGE = 60.0f;
    // The spawn point is the pillar's surface and a head's origin is its middle: a head of scale 1
    // reaches about this far from its middle, so it starts clear of the boards instead of half inside them.
    static constexpr float HEAD_STAND_HEIGHT = 1.6f;

    std::string GetId() const override { return ID; }
    void Init(GameStateMachine& parent) override;
    void OnEnter(const EntryDataBase* entryData) override;
    void OnExit() override;
    void UpdateState() override;

    // The title's tap; the R key does the same. Does nothing until the home entry is done, and
    // only once per entry.
    void StartGame();
    // The start angle of the next character, about the depth axis, in degrees.
    static float StartAngle(bool tutorial, std::int32_t numGamesLeftWithNewHead);
    bool NeedsNotificationsPrompt() const;
    // Asks whether the player wants to hear of new heads (or new coins), until the dialog closes.
    platform::Routine CoPromptForNotifications(int notificationId, bool isFirstTime);
    // The coins a post-run advert earns: only a rewarded one watched to the end.
    static int PostRunAdCoins(LGF::AdManager::AdShowResult result, std::optional<LGF::AdOfferType> adType);
    // A menu screen hides the home pillars and pickups while it shows.
    void SetMenuView(bool isMenu);
    // The camera cuts to the collection view of the start pillar, and back to the menu view.
    void ShowCollection();
    void HideCollection();
    // The level's tutorial flag for this session.
    static bool IsDoingTutorial();

    bool ReadyToStart() const { return m_readyToStart; }
    void SetReadyToStart(bool ready) { m_readyToStart = ready; }
    std::int32_t NumGamesLeftWithNewHead() const { return m_numGamesLeftWithNewHead; }
    void SetNumGamesLeftWithNewHead(std::int32_t games) { m_numGamesLeftWithNewHead = games; }
    const std::string& RecentHeadId() const { return m_recentHeadId; }
    void SetRecentHeadId(std::string id) { m_recentHeadId = std::move(id); }
    void SetJustWonHead(bool won) { m_justWonHead = won; }
    void SetJustWonPrize(bool won) { m_justWonPrize = won; }
    bool IsSequenceRunning() const { return m_currentSequence.IsRunning(); }

    // How far the won egg's shell has given way: 0 whole, 1 broken.
    float GetEggCrackProgress() const;
    float ShellIntegrity() const { return m_shellIntegrity; }
    ::Egg* HomeEgg() const { return m_egg.Get(); }
    // A won head's egg becomes the home egg; the old one stays hidden.
    void SetHomeEgg(::Egg* egg) { m_egg.Reset(egg); }
    // The won egg waits on the start pillar to be tapped open; the run starts from it.
    platform::Routine CoWonEgg();
    // The first run of a newly won head: its card over a cheering crowd until tapped away.
    platform::Routine CoShowNewHead(std::string newCharacter);

    // The head machine's visit: new balls, the spin and the offer; a play unless declined.
    platform::Routine CoPrizeMachineNewPrizesUpdate(PrizeMachine& prizeMachine, bool timeForPrizes);
    // The coin machine's visit: its coin balls, the spin and a free play.
    platform::Routine CoPrizeMachineWinCoinsUpdate(PrizeMachine& prizeMachine);
    // Stop, pay, spin down, book the won ball and show it off.
    platform::Routine CoPrizeMachinePlay(UIPrize::PrizeOfferResult offerResult, PrizeMachine& machine);
    // Whether the offer may be skipped: always once the coins fall short, and from the third play on.
    static bool AllowSkipPrizes(bool canAfford, float headPlays);
    // Particles of the coin burst for a bundle of that many coins.
    static int CoinBurstCount(int coins);

private:
    platform::Routine CoSequenceEnterHome(bool fromStartup);
    platform::Routine CoFinalizeEntrySequence(bool fromStartup);
    platform::Routine CoTryShowAd();
    // Asks one consent question and waits until its dialog has closed.
    platform::Routine CoAskConsent(int variation);
    // Moves the world back toward the origin, and the machines and camera with it.
    void ResetGamePosition();
    static bool OwnsAnyPowerup();
    void PromptForRatingWhenDue();
    platform::Routine CoSpawnEgg(bool fromStartup);
    // Where a run's head is made: over its egg, standing on the start pillar.
    platform::Vector3 HatchPosition(float headScale) const;
    platform::Routine CoStartGame();
    void ApplyPowerUp(const std::string& id);
    // The first owned powerup with uses left goes to the run and loses one use.
    void UseFirstPowerup();
    // The best marker over the run's head when the head has a best to beat.
    void ShowGoal();
    // The recent head for its first runs, otherwise a random owned one.
    std::string ChooseEggHead() const;
    // The run's character from the head's template at the spawn point; false (logged) without one.
    bool CreatePlayer(const std::string& headId);
    // The jump-hint arrow rides on the character when the player wants it.
    void AttachJumpHint();
    // The head of the next run: the one the egg carries, else the one chosen for it.
    std::string EggHeadId() const;
    // One tap on the won egg; true once the shell has broken.
    bool CrackEgg(float& timer);
    void ShowCrackPrompt(bool shown) const;
    UIHeadCard* HeadCard() const;
    platform::Engine& Engine() const;

    struct OfferState;
    using TimingSlot = LGF::AdOfferTimingConfig::TimingSlot;
    // The prize lists refreshed, the machine that is due now, if any.
    PrizeMachine* RefreshAndFindDueMachine();
    platform::Routine CoWaitInPosition(PrizeMachine& machine);
    void EndVisitWithoutPlay(PrizeMachine& machine, bool spinning);
    static std::optional<TimingSlot> NextPrizeAdOffer();
    void ShowPrizeOffer(const std::shared_ptr<OfferState>& offer, int cost, bool allowSkip,
                        const std::optional<TimingSlot>& adOffer);
    void HidePrizeOffer() const;
    platform::Routine CoWatchPrizeAdvert(std::shared_ptr<OfferState> offer, std::optional<TimingSlot> adOffer);
    // What the play costs now; the coins taken, for a refund.
    int PayForPlay(UIPrize::PrizeOfferResult offerResult, const PrizeMachine& machine);
    void ShowPrizeStopEffect() const;
    // The won ball's prize is the player's, and written down; none (logged) without a prize.
    const CatalogItemDefinition* BookPrize(PrizeMachine& machine, PrizeObject& ball);
    void RefundPlay(int paid);
    platform::Routine CoEndWithHead(PrizeMachine& machine, PrizeObject& ball, std::string headId);
    platform::Routine CoEndWithPowerup(PrizeObject& ball);
    platform::Routine CoEndWithCoins(PrizeMachine& machine, PrizeObject& coinBall, int coins);
    static void SetCoinBurstCount(LGF::Entities::EntityParticle& burst, int count);

    bool m_readyToStart = false;
    platform::Ref<::Egg> m_egg;
    bool m_eggHiddenByMenu = false;
    platform::RoutineHandle m_currentSequence;
    std::string m_recentHeadId;
    // The head chosen for the egg; a run starts with it when there is no egg to carry it.
    std::string m_eggHeadId;
    bool m_justWonHead = false;
    bool m_justWonPrize = false;
    std::int32_t m_numGamesLeftWithNewHead = 0;
    float m_shellIntegrity = SHELL_STRENGTH;
    LGF::SoundInstance m_drone;
    platform::Ref<LGF::Entities::EntityParticle> m_newHeadBurst;
};
