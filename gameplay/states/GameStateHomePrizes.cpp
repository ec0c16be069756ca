// The home state's prize-machine visits: the head machine's offer and play, the coin
// machine's free play, and what each won prize does once it is out of the machine.
#include "gameplay/states/GameStateHome.h"

#include "core/entities/EntityParticle.h"
#include "core/entities/ParticleManager.h"
#include "core/host/GameLGF.h"
#include "core/sound/Sound.h"
#include "core/stats/Stats.h"
#include "core/text/UITallyText.h"
#include "core/toolkit/EaseType.h"
#include "core/toolkit/ExtensionsFloat.h"
#include "gameplay/camera/GameCamera.h"
#include "platform/engine/Engine.h"
#include "platform/log/Logger.h"
#include "platform/tween/TweenEngine.h"
#include "platform/video/Camera.h"
#include "platform/video/ParticleSystem.h"
#include "progress/inventory/CatalogItemDefinition.h"
#include "progress/inventory/InventoryBopple.h"
#include "progress/prizes/PrizeMachine.h"
#include "progress/prizes/PrizeMachineCoins.h"
#include "progress/prizes/PrizeManager.h"
#include "services/ads/AdManager.h"
#include "ui/dialogs/UIDialogPromptForNotifications.h"
#include "ui/root/UI.h"
#include "ui/screens/UIPowerups.h"
#include "ui/screens/UIPrize.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace {

using Bird = PrizeManager::PrizeBirdType;
using Offer = UIPrize::PrizeOfferResult;
using AdResult = LGF::AdManager::AdShowResult;

constexpr const char* PRIZE_PLACEMENT = "prize";
constexpr const char* PRIZE_SCREEN = "prize";
constexpr const char* CURRENCY = "SO";
// PayForPlay and these counters work separately: a play counts whether it was paid in coins, by
// advert or free. Only the head count is read back in this file, to decide whether the next offer
// may be skipped.
constexpr const char* STAT_HEAD_PLAYS = "prizeMachinePlays";
constexpr const char* STAT_COIN_PLAYS = "coinMachinePlays";
// Beyond this a machine that has not reached the pillar is put there, so the visit goes on.
constexpr float IN_POSITION_LIMIT = 10.0f;
constexpr float SPIN_SETTLE_SECONDS = 1.0f;
constexpr float DECLINE_SPIN_DOWN = 3.0f;
constexpr float AFTER_ADVERT_SECONDS = 1.0f;
constexpr float AFTER_COUNTER_SECONDS = 0.5f;
// Measured in the camera's own space once the effect is parented to it, so the effect keeps its
// place on screen when the camera moves.
constexpr platform::Vector3 STOP_EFFECT_OFFSET{0.0f, 0.0f, 5.0f};
constexpr float POWERUP_SETTLE_SECONDS = 1.0f;
constexpr float TITLE_DELAY_SECONDS = 0.5f;
// Shared by the two tweens on the coin ball and the wait that follows them, so the burst comes as
// the ball reaches full size. Change them together.
constexpr float COIN_BUILDUP_SECONDS = 1.5f;
constexpr float COIN_BUILDUP_SCALE = 1.4f;
constexpr float COIN_BURST_SECONDS = 2.0f;
constexpr float COIN_FAREWELL_SECONDS = 1.5f;
// A bundle's coins map onto the burst's particle count.
constexpr float BURST_AMOUNT_MIN = 20.0f;
constexpr float BURST_AMOUNT_MAX = 250.0f;
constexpr float BURST_COUNT_MIN = 20.0f;
constexpr float BURST_COUNT_MAX = 100.0f;

int Ease(LGF::EaseType ease) { return static_cast<int>(ease); }

// Without the stats object a play count reads as 0, the same as for a player who has never used
// the machine.
float Stat(const char* key)
{
    const LGF::Stats* stats = LGF::GameLGF::Stats();
    return stats ? stats->GetStatPersistent(key) : 0.0f;
}

// The ball a spin hands over, kept the same way.
struct WonBallState {
    platform::Ref<PrizeObject> ball;
    // Set even when the machine hands over a null ball, so the waiting routine can tell "no ball"
    // from "no answer yet".
    bool known = false;
};

// Returns null when there is no particle manager. Effects are optional here, so callers that use
// the result check it first and the visit goes on without it.
LGF::Entities::EntityParticle* SpawnAt(const std::string& name, platform::Vector3 at)
{
    LGF::Entities::ParticleManager* particles = Game::Particles();
    return particles ? particles->Spawn(name, at) : nullptr;
}

int BundleCoins(const CatalogItemDefinition& item)
{
    // Only the first currency entry sizes the coin burst. What the player actually receives is
    // settled by AwardItem in BookPrize, so a 0 here changes the effect and not the winnings.
    const auto& amounts = item.CatalogItemBundleInfo.BundledCurrencyAmounts;
    return amounts.empty() ? 0 : amounts.front().amount;
}

} // namespace

// What the offer screen and the advert answer. The visit's routine owns it; the callbacks hold
// it weakly, so an answer that arrives after the visit was stopped changes nothing.
struct Game::GameStateHome::OfferState {
    std::optional<Offer> answer;
    std::optional<AdResult> adResult;
    bool adAcknowledged = false;
};

int Game::GameStateHome::CoinBurstCount(int coins)
{
    // Maps 20 to 250 coins onto 20 to 100 particles and drops the fraction. A bundle of 30 coins
    // lies 10/230 of the way up, which gives 20 + 3.47, so 23 particles.
    return static_cast<int>(LGF::ExtensionsFloat::Map(static_cast<float>(coins), BURST_AMOUNT_MIN, BURST_AMOUNT_MAX,
                                                      BURST_COUNT_MIN, BURST_COUNT_MAX));
}

// Null covers three cases: no prize manager, no machine due, or no machine in the game for the
// type that is due. The lists are refreshed before the question is asked, so the answer rests on
// the current prizes.
PrizeMachine* Game::GameStateHome::RefreshAndFindDueMachine()
{
    PrizeManager* prizes = Game::Prizes();
    if (!prizes) return nullptr;
    prizes->RefreshPrizes();
    const std::optional<Bird> due = prizes->IsTimeForBird();
    return due ? Game::GetPrizeMachine(*due) : nullptr;
}

// headPlays is the count before the play on offer. With 0 or 1 plays behind them, players who can
// pay get no skip; with 2 the test 2 > 1 holds, so the third offer can be declined. Someone who
// cannot pay may skip at once, or the offer could hold them with no way out.
bool Game::GameStateHome::AllowSkipPrizes(bool canAfford, float headPlays) { return !canAfford || headPlays > 1.0f; }

platform::Routine Game::GameStateHome::CoWaitInPosition(PrizeMachine& machine)
{
    // Adds up frame times rather than reading a clock. A machine already in place costs no frame
    // at all, and one that arrives in the last frame is caught by the second IsInPosition check
    // and not moved.
    float waited = 0.0f;
    while (!machine.IsInPosition() && waited < IN_POSITION_LIMIT) {
        co_await platform::NextFrame{};
        waited += Engine().GetTime().DeltaTime();
    }
    if (machine.IsInPosition()) co_return;
    platform::Logger::Warning("Prizes: the machine did not reach the start pillar; placing it there");
    machine.MoveToPosition(machine.TargetPos());
}

// The common way out when no prize is shown. spinning is true only after a decline, when StartSpin
// has run and the balls are still turning; the other callers come either before the spin or after
// CoFinishSpin has dealt with it.
void Game::GameStateHome::EndVisitWithoutPlay(PrizeMachine& machine, bool spinning)
{
    if (spinning) machine.StopSpin(false, DECLINE_SPIN_DOWN);
    machine.SetState(PrizeMachine::State::WANDERING);
    machine.StopMusic(true);
    AimCameraAtStartSection(GameCamera::CameraMode::MENU, false);
}

std::optional<Game::GameStateHome::TimingSlot> Game::GameStateHome::NextPrizeAdOffer()
{
    const LGF::AdManager* ads = LGF::GameLGF::AdManager();
    return ads ? ads->GetNextReadyAdOffer(PRIZE_PLACEMENT, LGF::AdManager::AdSelectionType::FIRST_IN_LIST)
               : std::nullopt;
}

void Game::GameStateHome::ShowPrizeOffer(const std::shared_ptr<OfferState>& offer, int cost, bool allowSkip,
                                         const std::optional<TimingSlot>& adOffer)
{
    // Clearing the old answer makes the visit's loop wait again, so this can be called repeatedly
    // for one offer: when an advert becomes ready, or when the coins turned out not to be enough.
    offer->answer.reset();
    // The advert offer is acknowledged once per visit, however often the buttons are redrawn.
    if (adOffer && !offer->adAcknowledged) {
        if (LGF::AdManager* ads = LGF::GameLGF::AdManager()) ads->AcknowledgeOfferShown(adOffer->Id());
        offer->adAcknowledged = true;
    }
    ::UI* ui = UI();
    UIPrize* screen = ui ? ui->Prize() : nullptr;
    if (!screen) {
        // Without the offer screen nobody can answer: the visit declines.
        offer->answer = Offer::DECLINE;
        return;
    }
    std::weak_ptr<OfferState> weak = offer;
    screen->ShowPrizeButtons(cost, allowSkip, adOffer.has_value(), [weak](Offer answer) {
        if (auto state = weak.lock()) state->answer = answer;
    });
}

void Game::GameStateHome::HidePrizeOffer() const
{
    ::UI* ui = UI();
    if (UIPrize* screen = ui ? ui->Prize() : nullptr) screen->Hide();
}

platform::Routine Game::GameStateHome::CoPrizeMachineNewPrizesUpdate(PrizeMachine& prizeMachine, bool timeForPrizes)
{
    co_await CoWaitInPosition(prizeMachine);
    co_await prizeMachine.CoSeqNewPrizes();
    PrizeManager* prizes = Game::Prizes();
    // When no prizes are due, the visit ends after the new balls have been shown. The caller still
    // has the machine at the pillar, since its state is not changed here.
    if (!timeForPrizes) co_return;
    if (!prizes || !prizes->HasPrizes() || prizeMachine.PrizeObjectCount() == 0) {
        // Nothing to play for: the machine leaves as after a decline, and nothing is paid.
        EndVisitWithoutPlay(prizeMachine, false);
        co_return;
    }
    // New powerups must be in the machine before it starts spinning, so this is awaited first.
    if (prizes->HasUnAckedPrizes(POWERUP_CLASS) > 0) co_await prizeMachine.CoTopUpPowerups();
    prizeMachine.StartSpin();
    co_await platform::Seconds{SPIN_SETTLE_SECONDS};

    const int cost = prizes->CostToPlay();
    const InventoryBopple* inventory = Game::Inventory();
    const bool allowSkip = AllowSkipPrizes(inventory && inventory->CanAfford(CURRENCY, cost), Stat(STAT_HEAD_PLAYS));
    std::optional<TimingSlot> adOffer = NextPrizeAdOffer();
    auto offer = std::make_shared<OfferState>();
    // The raw pointer is good for as long as this routine runs, because offer keeps the state
    // alive in the routine's frame. The callbacks get weak pointers instead.
    OfferState* state = offer.get();
    ShowPrizeOffer(offer, cost, allowSkip, adOffer);
    for (;;) {
        while (!state->answer) {
            co_await platform::NextFrame{};
            // An advert may finish loading while the player is still deciding. The offer is then
            // shown again with the advert button, and once there is an offer the polling stops.
            if (!adOffer && (adOffer = NextPrizeAdOffer())) ShowPrizeOffer(offer, cost, allowSkip, adOffer);
        }
        if (*state->answer != Offer::PAY_COINS) break;
        // The inventory is read afresh because the balance may have changed since the offer went
        // up. If the coins fall short, the offer is shown again and its answer cleared, so the
        // loop cannot go on with an unpaid play.
        inventory = Game::Inventory();
        if (inventory && inventory->CanAfford(CURRENCY, prizes->CostToPlay())) break;
        ShowPrizeOffer(offer, cost, allowSkip, adOffer);
    }

    // No coins leave the inventory here; only the counter and sound react. PayForPlay takes them
    // after the stop button, so a visit cut short before then has charged nothing.
    if (*state->answer == Offer::PAY_COINS) {
        HidePrizeOffer();
        LGF::Sound::Play("event:/General/spend");
        if (::UI* ui = UI()) ui->UpdateCurrency(cost, false);
    } else if (*state->answer == Offer::WATCH_AD) {
        co_await CoWatchPrizeAdvert(offer, adOffer);
    } else {
        // A direct decline reports the skip here. A failed advert reports it in
        // CoWatchPrizeAdvert, so each declined visit is reported once.
        prizes->OnSkipPrizes();
        HidePrizeOffer();
    }

    // Tested again rather than in the branch above, because CoWatchPrizeAdvert turns WATCH_AD into
    // DECLINE when the advert was not completed.
    if (*state->answer == Offer::DECLINE) {
        EndVisitWithoutPlay(prizeMachine, true);
        co_return;
    }
    co_await CoPrizeMachinePlay(*state->answer, prizeMachine);
}

platform::Routine Game::GameStateHome::CoWatchPrizeAdvert(std::shared_ptr<OfferState> offer,
                                                         std::optional<TimingSlot> adOffer)
{
    OfferState* state = offer.get();
    state->adResult.reset();
    if (LGF::AdManager* ads = LGF::GameLGF::AdManager()) {
        std::weak_ptr<OfferState> weak = offer;
        LGF::AdManager::OfferCallback onDone = [weak](AdResult result, std::optional<LGF::AdOfferType>) {
            if (auto shown = weak.lock()) shown->adResult = result;
        };
        co_await ads->CoShowAdOffer(adOffer, onDone);
        // The provider gives every advert an end, so this wait ends too.
        co_await platform::Until{[state] { return state->adResult.has_value(); }};
    }
    // An empty result also compares unequal to AD_COMPLETED, so a missing ad manager ends as a
    // decline just like an advert closed early.
    if (state->adResult != AdResult::AD_COMPLETED) {
        state->answer = Offer::DECLINE;
        if (PrizeManager* prizes = Game::Prizes()) prizes->OnSkipPrizes();
    }
    HidePrizeOffer();
    if (state->answer == Offer::WATCH_AD) co_await platform::Seconds{AFTER_ADVERT_SECONDS};
}

platform::Routine Game::GameStateHome::CoPrizeMachineWinCoinsUpdate(PrizeMachine& prizeMachine)
{
    if (auto* coins = dynamic_cast<::PrizeMachineCoins*>(&prizeMachine)) coins->PlayCoinPrizeTrack(0);
    co_await CoWaitInPosition(prizeMachine);
    if (PrizeManager* prizes = Game::Prizes()) prizes->RefreshCoinPrizes();
    co_await prizeMachine.CoSeqNewPrizes();
    if (prizeMachine.PrizeObjectCount() == 0) {
        EndVisitWithoutPlay(prizeMachine, false);
        co_return;
    }
    prizeMachine.StartSpin();
    // PAY_COINS is only a formal answer here: PayForPlay charges nothing for a machine that is not
    // the head machine, which is what makes this play free.
    co_await CoPrizeMachinePlay(Offer::PAY_COINS, prizeMachine);
}

int Game::GameStateHome::PayForPlay(Offer offerResult, const PrizeMachine& machine)
{
    PrizeManager* prizes = Game::Prizes();
    InventoryBopple* inventory = Game::Inventory();
    // Coins are taken only for the head machine and only when the player chose to pay. The
    // returned amount is what RefundPlay would give back, so it is 0 whenever no coins were spent,
    // as with a free play.
    if (machine.PrizeType() != Bird::HEAD || offerResult != Offer::PAY_COINS || !prizes || !inventory) return 0;
    if (prizes->HasFreePlay()) {
        prizes->ConsumeFreePlay();
        return 0;
    }
    const int cost = prizes->CostToPlay();
    inventory->SpendTokens(cost);
    if (::UI* ui = UI()) ui->UpdateCurrency(0, false);
    return cost;
}

void Game::GameStateHome::ShowPrizeStopEffect() const
{
    LGF::Sound::Play("event:/General/singleHit");
    const GameCamera* camera = Game::Camera();
    platform::Camera* lens = camera ? camera->Camera() : nullptr;
    LGF::Entities::EntityParticle* effect = lens ? SpawnAt("prizeStop", lens->GetTransform().Position()) : nullptr;
    if (!effect) return;
    // Attached first and offset afterwards, as the offset is meant relative to the camera and not
    // to the world.
    effect->GetTransform().SetParent(&lens->GetTransform(), false);
    effect->GetTransform().SetLocalPosition(STOP_EFFECT_OFFSET);
}

platform::Routine Game::GameStateHome::CoPrizeMachinePlay(Offer offerResult, PrizeMachine& machine)
{
    if (LGF::GameLGF* host = LGF::GameLGF::InstanceLGF()) host->DoGameEventChangeScreen(PRIZE_SCREEN);
    // The screen is looked up again on each check, since it may go away during the wait. Without a
    // counter there is nothing to wait for and the play moves on.
    co_await platform::While{[this] {
        const ::UI* ui = UI();
        const LGF::UITallyText* counter = ui ? ui->CurrencyAmount() : nullptr;
        return counter && counter->IsTallying();
    }};
    co_await platform::Seconds{AFTER_COUNTER_SECONDS};
    if (::UI* ui = UI(); ui && ui->Prize()) {
        ui->Prize()->ShowStopButton();
        co_await platform::Until{[this] {
            const ::UI* now = UI();
            // A missing UI or prize screen counts as a tap, otherwise the machine would spin with
            // nobody able to stop it.
            return !now || !now->Prize() || now->Prize()->HasTappedStop();
        }};
    }

    machine.StopMusic(false);
    ShowPrizeStopEffect();
    const int paid = PayForPlay(offerResult, machine);
    const bool headMachine = machine.PrizeType() == Bird::HEAD;
    // Count and timer are set as soon as the player stops the machine, before the result is known,
    // so a spin that yields no prize still counts as a play and still starts the wait for the next
    // one.
    if (LGF::Stats* stats = LGF::GameLGF::Stats()) stats->AdjustStat(headMachine ? STAT_HEAD_PLAYS : STAT_COIN_PLAYS, 1.0f, true);
    if (PrizeManager* prizes = Game::Prizes()) {
        prizes->SetNextPrizeTimer(machine.PrizeType());
        prizes->Save();
    }

    auto won = std::make_shared<WonBallState>();
    WonBallState* result = won.get();
    std::weak_ptr<WonBallState> weak = won;
    PrizeMachine::OnSpinComplete onWon = [weak](PrizeObject* ball) {
        if (auto state = weak.lock()) {
            state->ball.Reset(ball);
            state->known = true;
        }
    };
    co_await machine.CoFinishSpin(onWon);
    // A won egg is known when it lands; a spin that lost its ball on the way hands over none.
    co_await platform::Until{[result, &machine] { return result->known || !machine.IsWaitingForPad(); }};

    // The reference can be empty, either because no ball was handed over or because the ball is
    // gone by now. Both lead to the refund below, as does a ball whose prize cannot be booked.
    PrizeObject* ball = result->ball.Get();
    const CatalogItemDefinition* item = ball ? BookPrize(machine, *ball) : nullptr;
    if (!item) {
        RefundPlay(paid);
        EndVisitWithoutPlay(machine, false);
        co_return;
    }
    if (item->ItemClass == HEAD_CLASS) {
        co_await CoEndWithHead(machine, *ball, item->Id);
    } else if (item->ItemClass == POWERUP_CLASS) {
        co_await CoEndWithPowerup(*ball);
    } else if (item->IsBundle()) {
        co_await CoEndWithCoins(machine, *ball, BundleCoins(*item));
    }
}

const CatalogItemDefinition* Game::GameStateHome::BookPrize(PrizeMachine& machine, PrizeObject& ball)
{
    const PrizeHandle record = ball.GetPrize();
    InventoryBopple* inventory = Game::Inventory();
    PrizeManager* prizes = Game::Prizes();
    const CatalogItemDefinition* item = record && inventory ? record->GetCatalogItem(*inventory) : nullptr;
    // Checked before any change is made, so a null return means nothing was awarded or removed and
    // the caller can refund the play in full.
    if (!item || !prizes) {
        platform::Logger::Error("Prizes: the won ball holds no prize of the catalogue; nothing is booked");
        return nullptr;
    }
    m_justWonPrize = true;
    // Every change in memory first, then the game, then the prize list: a stop between the two
    // writes can only leave the prize to be won again, never a paid prize lost.
    prizes->WinPrize(machine.PrizeType(), record, false);
    inventory->AwardItem(*item, record->prize.amount);
    if (LGF::GameLGF* host = LGF::GameLGF::InstanceLGF()) host->SaveGame(false);
    prizes->Save();
    return item;
}

void Game::GameStateHome::RefundPlay(int paid)
{
    // Nothing to return after an advert, a free play or a visit to the coin machine, since
    // PayForPlay gave 0 for them.
    if (paid <= 0) return;
    if (InventoryBopple* inventory = Game::Inventory()) inventory->AddCurrency(paid);
    if (::UI* ui = UI()) ui->UpdateCurrency(0, false);
}

// headId is taken by value because the routine can outlast the string it was called with. The head
// is recorded before CoWonEgg is awaited, so that sequence already finds the new head and egg in
// place.
platform::Routine Game::GameStateHome::CoEndWithHead(PrizeMachine& machine, PrizeObject& ball, std::string headId)
{
    auto* egg = dynamic_cast<::Egg*>(&ball);
    // The old home egg stays where it is, hidden; the won one takes its place.
    if (egg) SetHomeEgg(egg);
    m_justWonHead = true;
    m_recentHeadId = std::move(headId);
    machine.SetState(PrizeMachine::State::WANDERING);
    co_await CoWonEgg();
}

platform::Routine Game::GameStateHome::CoEndWithPowerup(PrizeObject& ball)
{
    ball.ApplyItemEffects();
    LGF::Sound::Play("event:/Powerups/explode");
    // The ball's effects are applied before it is destroyed, and the reference must not be used
    // after this point. The later steps only restore the home screen: egg, powerup row, camera,
    // then the title last, after any notification dialog has closed.
    ball.Destroy();
    co_await platform::Seconds{POWERUP_SETTLE_SECONDS};
    co_await CoSpawnEgg(false);
    if (::UI* ui = UI(); ui && ui->Powerups()) co_await ui->Powerups()->MoveToHomePos();
    AimCameraAtStartSection(GameCamera::CameraMode::MENU, false);
    co_await platform::Seconds{TITLE_DELAY_SECONDS};
    if (NeedsNotificationsPrompt())
        co_await CoPromptForNotifications(UIDialogPromptForNotifications::NOTIFY_ID_NEW_ITEMS, true);
    if (::UI* ui = UI()) ui->ShowTitle(false);
}

platform::Routine Game::GameStateHome::CoEndWithCoins(PrizeMachine& machine, PrizeObject& coinBall, int coins)
{
    // The ball has to survive a wait of 1.5 seconds, so it is held by a reference that can be
    // checked afterwards. If it has gone, the burst is skipped but the sounds, the counter and the
    // farewell still follow.
    platform::Ref<PrizeObject> ball(&coinBall);
    SpawnAt("coinsBuildup", coinBall.GetTransform().Position());
    platform::TweenEngine& tweens = Engine().Tweens();
    tweens.Scale(coinBall.GetSceneObject(), {COIN_BUILDUP_SCALE, COIN_BUILDUP_SCALE, COIN_BUILDUP_SCALE}, COIN_BUILDUP_SECONDS)
        .SetEase(Ease(LGF::EaseType::easeOutCubic));
    tweens.Rotate(coinBall.GetSceneObject(), {0.0f, 0.0f, 0.0f}, COIN_BUILDUP_SECONDS).SetEase(Ease(LGF::EaseType::easeOutCubic));
    LGF::Sound::Play("event:/PrizeMachine/coinBuildup");
    co_await platform::Seconds{COIN_BUILDUP_SECONDS};

    if (PrizeObject* burstAt = ball.Get()) {
        if (LGF::Entities::EntityParticle* burst = SpawnAt("coinsExplode", burstAt->GetTransform().Position()))
            SetCoinBurstCount(*burst, CoinBurstCount(coins));
        burstAt->Destroy();
    }
    LGF::Sound::Play("event:/General/highScore1");
    LGF::Sound::Play("event:/Crowd/cheer");
    if (::UI* ui = UI()) ui->UpdateCurrency(0, false);
    co_await platform::Seconds{COIN_BURST_SECONDS};
    // The farewell must finish before the machine is set wandering. The egg and the title come
    // back only after that, so they do not appear while the machine is still taking its leave.
    co_await machine.CoDoFarewell();
    machine.SetState(PrizeMachine::State::WANDERING);
    machine.StopMusic(true);
    co_await platform::Seconds{COIN_FAREWELL_SECONDS};
    co_await CoSpawnEgg(false);
    AimCameraAtStartSection(GameCamera::CameraMode::MENU, false);
    co_await platform::Seconds{TITLE_DELAY_SECONDS};
    if (::UI* ui = UI()) ui->ShowTitle(false);
}

void Game::GameStateHome::SetCoinBurstCount(LGF::Entities::EntityParticle& burst, int count)
{
    platform::ParticleSystem* target = nullptr;
    // Looks at the first child only. If there is no child, or it has no particle system, the
    // effect's own system is used; only burst 0 is changed, and a system without bursts is left as
    // it is.
    for (platform::Transform* child : burst.GetTransform().Children()) {
        target = child->GetSceneObject().GetComponent<platform::ParticleSystem>();
        break;
    }
    if (!target) target = burst.Particle();
    if (target && !target->bursts.empty()) target->SetBurstCount(0, count);
}
