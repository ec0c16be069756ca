/*
 * Writes the saved settings of a player with a prize machine due, boots the game over them and
 * plays the visit frame by frame. SeedVisit stores the stats, prize and coin texts during
 * construction, and Start must succeed before PlayVisit is of use. PlayVisit then alternates
 * Frames with AnswerOffer, which taps the prize screen's buttons and records what each offer
 * showed. The frame counter and the advert flag persist between calls, so a visit can be played in
 * several pieces.
 */
#include "PrizeVisitWorld.h"

#include "core/host/GameLGF.h"
#include "core/stats/Stats.h"
#include "gameplay/root/Game.h"
#include "gameplay/states/GameStateHome.h"
#include "progress/inventory/InventoryBopple.h"
#include "progress/prizes/PrizeMachine.h"
#include "ui/controls/UIButton.h"
#include "ui/root/UI.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace game_tests {

namespace {

constexpr std::int64_t HOUR_MILLIS = 60 * 60 * 1000;

bool Shown(const platform::SceneObject* object) { return object && object->ActiveInHierarchy(); }
bool Shown(const UIButton* button) { return button && button->GetSceneObject().ActiveInHierarchy(); }

// The world takes ownership of the clock, so its raw address is kept first for Frames to advance.
std::unique_ptr<platform::ManualClock> MakeClock(platform::ManualClock*& keep)
{
    auto clock = std::make_unique<platform::ManualClock>(PrizeVisitWorld::START);
    keep = clock.get();
    return clock;
}

} // namespace

// Keys and values are parallel lists paired by position, so a new stat needs an entry at the same
// place in both.
std::string StatsText(float totalRuns, float headPlays, float coinPlays)
{
    // Five runs' worth of play: long enough for the adverts to be offered.
    return nlohmann::json{{"m_keys", {"totalRuns", "prizeMachinePlays", "coinMachinePlays", "gameTimeExTut"}},
                          {"m_values", {totalRuns, headPlays, coinPlays, 600.0f}}}
        .dump();
}

std::string PrizesText(const VisitStore& store, std::int64_t nowMillis)
{
    nlohmann::ordered_json heads = nlohmann::ordered_json::array();
    // The bound of 8 is the length of UNOWNED_HEADS. With 8 records and 3 unacked, the states run
    // 0, 0, 0, 1, 1, 1, 1, 1.
    for (int i = 0; i < store.headRecords && i < 8; ++i)
        heads.push_back({{"prize", {{"itemId", PrizeVisitWorld::UNOWNED_HEADS[i]}, {"amount", 1}}},
                         {"state", i < store.unacked ? 0 : 1}});
    if (!store.powerup.empty()) heads.push_back({{"prize", {{"itemId", store.powerup}, {"amount", 1}}}, {"state", 0}});
    nlohmann::ordered_json coins = nlohmann::ordered_json::array();
    for (const std::string& id : store.coinPrizes) coins.push_back({{"prize", {{"itemId", id}, {"amount", 1}}}, {"state", 1}});
    nlohmann::ordered_json record;
    record["secondsUntilNextPrize"] = store.headCountdown;
    record["currentPrizes"] = heads;
    record["currentCoinPrizes"] = coins;
    record["daysPlayed"] = -1;
    record["lastNewPrizesTime"] = nowMillis - HOUR_MILLIS;
    // Never played is long overdue; played just now is not due for hours.
    std::int64_t lastCoinPlay = store.coinsDue ? 0 : nowMillis;
    // A positive hour count overrides coinsDue: 2.5 hours puts the last play 9,000,000 ms before
    // now.
    if (store.hoursSinceCoinPlay > 0.0f)
        lastCoinPlay = nowMillis - static_cast<std::int64_t>(store.hoursSinceCoinPlay * static_cast<float>(HOUR_MILLIS));
    record["lastNewCoinPrizesTime"] = lastCoinPlay;
    record["freePlays"] = 0;
    // Every play won one of the bundles added.
    record["coinPrizesAdded"] = static_cast<int>(store.coinPrizes.size()) + static_cast<int>(store.coinPlays);
    return record.dump();
}

void SeedVisit(platform::SettingsStore& settings, const VisitStore& store)
{
    SeedAnsweredConsent(settings);
    // Taken from the moment the manual clock starts at, not the host's time, so stored times stay
    // relative to the game's own.
    const std::int64_t now = platform::LocalWallClockMillis(PrizeVisitWorld::START);
    settings.SetString("stats", StatsText(5.0f, store.headPlays, store.coinPlays));
    settings.SetString("Prizes", PrizesText(store, now));
    settings.SetString("SO", nlohmann::json{{"serverBal", store.coins}, {"localBal", 0}, {"syncBal", 0}}.dump());
}

// m_clock is declared before m_world, so its nullptr initializer runs before MakeClock fills it;
// the other order would wipe the pointer. The lambda holds its own copy of the store.
PrizeVisitWorld::PrizeVisitWorld(const VisitStore& store, std::pair<int, int> screen)
    : m_world([store](platform::SettingsStore& settings) { SeedVisit(settings, store); }, {}, MakeClock(m_clock), screen)
{
}

bool PrizeVisitWorld::Start() { return m_world.Boot() && m_world.RunUntilLoaded(); }

void PrizeVisitWorld::Frames(int count)
{
    for (int i = 0; i < count; ++i) {
        // The clock moves before the frame that sees it. At 17 ms a step, 60 frames make 1.02
        // seconds.
        m_clock->Advance(std::chrono::milliseconds{17});
        m_world.Frames(1);
    }
}

bool PrizeVisitWorld::WaitingForCracks() const
{
    const UI* ui = Game::Ui();
    return ui && Shown(ui->CrackTheEgg());
}

bool PrizeVisitWorld::VisitOver() const
{
    // Leaving home ends the visit too, so PlayVisit doesn't run on to its frame limit.
    if (Game::StateCurrentId() != "home") return true;
    return WaitingForCracks() || Game::StateHome().ReadyToStart();
}

void PrizeVisitWorld::AnswerOffer(const std::vector<Offer>& answers)
{
    UIPrize* prize = Game::Ui() ? Game::Ui()->Prize() : nullptr;
    if (!prize || !prize->IsShowing()) {
        // Once the screen has gone the advert is over, and a later offer can be answered again.
        m_watchingAdvert = false;
        return;
    }
    // The stop tap is part of a spin, not an offer, so it is neither recorded nor counted as an
    // answer.
    if (Shown(prize->StopButton())) {
        prize->OnTapStop();
        return;
    }
    // The routine takes an answer on the next frame; a second look a few frames on sees its reply.
    // An advert plays over the offer, which goes only once the advert has ended.
    if (!Shown(prize->PlayWithCoins()) || m_framesSinceAnswer < 3 || m_watchingAdvert) return;
    m_offers.push_back({Shown(prize->SkipButton()), Shown(prize->PlayWithAd())});
    // The offer is recorded first, so the size is at least 1 here. With two answers, offers 1, 2
    // and 3 take indexes 0, 1 and 1; an empty list declines.
    const Offer answer = answers.empty() ? Offer::DECLINE : answers[std::min(m_offers.size(), answers.size()) - 1];
    m_framesSinceAnswer = 0;
    if (answer == Offer::PAY_COINS) prize->OnTapPlayCoins();
    else if (answer == Offer::WATCH_AD) {
        m_watchingAdvert = true;
        prize->OnTapPlayAd();
    }
    else prize->OnTapSkip();
}

void PrizeVisitWorld::PlayVisit(const std::vector<Offer>& answers, int frameLimit)
{
    // The end is checked before each frame, so a finished visit runs no more. A limit of 1 lets a
    // test look at the game between frames.
    for (int frame = 0; frame < frameLimit && !VisitOver(); ++frame) {
        Frames(1);
        ++m_framesSinceAnswer;
        AnswerOffer(answers);
    }
}

// -1 means there is no inventory, which keeps it apart from a balance of 0.
int PrizeVisitWorld::Coins() const { return Game::Inventory() ? Game::Inventory()->GetCurrency("SO") : -1; }

float PrizeVisitWorld::Stat(const char* key) const
{
    const LGF::Stats* stats = LGF::GameLGF::Stats();
    return stats ? stats->GetStatPersistent(key) : -1.0f;
}

PrizeMachine* PrizeVisitWorld::HeadMachine() const { return Game::GetPrizeMachine(PrizeManager::PrizeBirdType::HEAD); }

} // namespace game_tests
