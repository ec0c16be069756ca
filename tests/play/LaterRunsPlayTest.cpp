#include "HopPolicy.h"

#include "gameplay/character/Player.h"
#include "gameplay/level/Level.h"
#include "gameplay/level/ThemeManager.h"
#include "gameplay/root/Game.h"
#include "gameplay/states/GameStateHome.h"
#include "gameplay/states/GameStatePlaying.h"
#include "platform/engine/Clock.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "progress/inventory/InventoryBopple.h"
#include "progress/inventory/InventoryOwnedCustomData.h"
#include "progress/prizes/Egg.h"
#include "progress/record/PlayerProgress.h"
#include "support/ConsentSeed.h"
#include "ui/controls/UIButton.h"
#include "ui/dialogs/UIDialogBase.h"
#include "ui/dialogs/UIDialogManager.h"
#include "ui/root/UI.h"
#include "ui/screens/UIPowerups.h"
#include "ui/screens/UIResults.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

constexpr const char* HEAD = "tovrin";
// A run the thumb plays lasts well under this; a run that does not end has stalled.
constexpr int RUN_FRAMES = 4000;
// Frames from the fatal splash to the results waiting for an answer.
constexpr int RESULTS_FRAMES = 600;

// What a player who has played for a while has in the store.
struct PastPlay {
    int runs = 20;
    int section = 0;
    // The game best, held by the one head, which is also its own best.
    int best = 0;
    int attemptsAtSection = 0;
    int prevScore = 0;
    std::string powerup;
    int powerupUses = 0;
};

std::int64_t NowMillis() { return platform::LocalWallClockMillis(platform::SystemClock().LocalNow()); }

void SeedOlderPlayer(platform::SettingsStore& store, const PastPlay& past)
{
    testing_support::SeedAnsweredConsent(store);
    play::SeedFinishedRuns(store, past.runs);
    // Long past the play time before rewarded adverts are offered.
    nlohmann::json stats = nlohmann::json::parse(store.GetString("stats", "{}"));
    stats["m_keys"].push_back("gameTimeExTut");
    stats["m_values"].push_back(900.0f);
    store.SetString("stats", stats.dump());

    nlohmann::json progress{{"totalScore", past.runs * past.best / 2 + past.best},
                            {"m_prevScore", past.prevScore},
                            {"highScore", past.best},
                            {"highScoreId", past.best > 0 ? HEAD : ""},
                            {"currentSection", past.section},
                            {"numAttemptsAtSection", past.attemptsAtSection}};
    store.SetString("playerProgress", progress.dump());

    const nlohmann::json headRecord{{"best", past.best}, {"total", past.runs * past.best / 2 + past.best}, {"lastMilestone", 0}};
    nlohmann::json items = nlohmann::json::array();
    items.push_back({{"Id", HEAD}, {"ItemClass", "head"}, {"RemainingUses", 1}, {"ackLevel", 2}, {"customData", headRecord.dump()}});
    if (!past.powerup.empty())
        items.push_back({{"Id", past.powerup}, {"ItemClass", "powerup"}, {"RemainingUses", past.powerupUses}, {"ackLevel", 2},
                         {"customData", ""}});
    store.SetString("inventory", nlohmann::json{{"Items", items}}.dump());
    store.SetString("SO", R"({"serverBal":200,"localBal":0,"syncBal":0})");

    // Said no to rating the game once; has just seen the head machine, which comes back after
    // ten minutes of play.
    store.SetString("appRating", R"({"state":1,"nextRatingPrompt":20.0})");
    const std::int64_t now = NowMillis();
    nlohmann::json prizes{{"secondsUntilNextPrize", 600}, {"currentPrizes", nlohmann::json::array()},
                          {"currentCoinPrizes", nlohmann::json::array()}, {"daysPlayed", -1},
                          {"lastNewPrizesTime", now}, {"lastNewCoinPrizesTime", now},
                          {"freePlays", 0}, {"coinPrizesAdded", 0}};
    store.SetString("Prizes", prizes.dump());
}

bool Shown(const UIButton* button) { return button && button->GetSceneObject().ActiveInHierarchy(); }

int Coins() { return Game::Inventory()->GetCurrency(InventoryBopple::CURRENCY_SOFT); }

UIResults& Results() { return *Game::Ui()->Results(); }

// The results have finished showing and wait for the player's answer.
bool ResultsWaiting()
{
    const UIResults& results = Results();
    return results.IsShowing() && !results.Result() && Shown(results.TapToContinue());
}

// Where the game is, for a failure's message; the frame is saved under `name`.
std::string Situation(play::PlayDriver& driver, std::string name)
{
    name += std::string("_") + testing::UnitTest::GetInstance()->current_test_info()->name();
    driver.Screenshot(name);
    const play::HeadView view = driver.Look();
    const UIDialogBase* dialog = Game::Ui() ? Game::Ui()->DialogManager().CurrentDialog() : nullptr;
    std::string text = "frame " + std::to_string(driver.Frame()) + ", state " + Game::StateCurrentId() +
                       (Game::StateHome().ReadyToStart() ? ", home ready" : "") + (dialog ? ", a dialog up" : "") +
                       (driver.AdvertUp() ? ", an advert up" : "") + ", score " + std::to_string(view.score);
    if (view.alive)
        text += ", head at " + std::to_string(view.position.x) + "," + std::to_string(view.position.y) + " lean " +
                std::to_string(view.lean) + (view.grounded ? " grounded" : " in the air");
    return text + " (" + name + ".png)";
}

std::string ShownText(const platform::Label* label) { return label ? label->Text() : std::string("(none)"); }

// The head's own best as the game keeps it; it reaches the store with the next save.
int HeadBest()
{
    OwnedItem* head = Game::Inventory()->GetOwnedItemById(HEAD);
    const auto* record = head ? InventoryOwnedCustomData::GetCustomData<InventoryOwnedCustomData::Head>(*head) : nullptr;
    return record ? record->BestScore() : -1;
}

// The results of a run that beat both bests, once they wait for the player.
void ExpectNewBestsShown(int score)
{
    const std::string shown = std::to_string(score);
    EXPECT_EQ(ShownText(Results().ScoreText()), shown);
    EXPECT_EQ(ShownText(Results().HeadBestText()), shown) << "the head's new best";
    EXPECT_EQ(ShownText(Results().GameBestText()), shown) << "the game's new best";
    EXPECT_TRUE(Results().Crown() && Results().Crown()->ActiveInHierarchy()) << "the crown goes to the run's head";
}

// Plays with the thumb until the run is over for good: the results are up. `watch` sees
// every frame.
bool PlayUntilResults(play::PlayDriver& driver, play::HopPolicy& policy, const std::function<void()>& watch = {})
{
    return play::PlayUntil(
        driver, policy,
        [&] {
            if (watch) watch();
            return Game::StatePlaying().IsShowingResults();
        },
        RUN_FRAMES);
}

// Just past the tutorial, whose run scored nothing: the start section has one pillar, so the
// first hop onto the next one passes a checkpoint, and any score beats the best. The results
// show it as the head's best and the game's, with the crown. On the way the player takes the
// coins the hops reach and, standing on a pillar, presses T for the next colour theme.
TEST(LaterRuns, TheFirstRunsPastTheTutorialPassACheckpointTakeCoinsAndBeatTheBest)
{
    constexpr int MAX_RUNS = 8;
    PastPlay past;
    past.runs = 1;
    play::PlayDriver driver([&past](platform::SettingsStore& store) { SeedOlderPlayer(store, past); });
    ASSERT_TRUE(driver.Start());
    ASSERT_FALSE(Game::Level()->DoingTutorial());
    const ThemeManager& themes = *Game::ThemeManager();
    const std::string firstTheme = themes.CurrentTheme().ID();
    driver.Screenshot("later_home");

    bool checkpoint = false, coinTaken = false, themeAsked = false, newTheme = false;
    int runs = 0, best = 0, coins = Coins();
    for (; runs < MAX_RUNS && !(checkpoint && coinTaken && newTheme && best > 0); ++runs) {
        ASSERT_TRUE(driver.TapToStart()) << "run " << runs << " did not start: " << Situation(driver, "later_stall");
        play::HopPolicy policy;
        const bool ended = PlayUntilResults(driver, policy, [&] {
            const play::HeadView view = driver.Look();
            if (!checkpoint && Game::PlayerProgress()->CurrentSection() > 0 && view.grounded) {
                checkpoint = true;
                EXPECT_TRUE(Game::StatePlaying().HitNewCheckpoint());
                driver.Screenshot("later_checkpoint");
            }
            if (Coins() > coins && !coinTaken) {
                coinTaken = true;
                driver.Screenshot("later_coin_taken");
            }
            coins = Coins();
            if (!themeAsked && view.score > 0 && view.grounded) {
                themeAsked = true;
                driver.KeyTap(platform::Key::T);
            }
            // The fade has settled on the next theme.
            if (!newTheme && themes.CurrentTheme().ID() != firstTheme && themes.TransitionTimer() == 0.0f) {
                newTheme = true;
                driver.Screenshot("later_new_theme");
            }
        });
        ASSERT_TRUE(ended) << "run " << runs << " never ended: " << Situation(driver, "later_stall");
        ASSERT_TRUE(driver.FramesUntil(ResultsWaiting, RESULTS_FRAMES)) << Situation(driver, "later_stall");
        const int score = Game::Level()->GetScore();
        if (score > best) {
            ExpectNewBestsShown(score);
            driver.Screenshot("later_best_beaten");
            best = score;
        }
        ASSERT_TRUE(driver.UntilHomeReady()) << "run " << runs << ": " << Situation(driver, "later_stall");
        coins = Coins();
    }
    EXPECT_TRUE(checkpoint) << "no run in " << runs << " reached the next section";
    EXPECT_GT(best, 0) << "no run in " << runs << " scored";
    EXPECT_TRUE(coinTaken) << "no coin taken in " << runs << " runs";
    EXPECT_TRUE(newTheme) << "T brought no new theme";
    EXPECT_EQ(themes.CurrentTheme().ID(), themes.Themes().at(1).ID()) << "the theme after the first";

    const nlohmann::json progress = driver.Record("playerProgress");
    EXPECT_GE(progress.value("currentSection", -1), 1) << "the section reached is kept: " << progress.dump();
    EXPECT_EQ(progress.value("highScore", -1), best) << progress.dump();
    EXPECT_EQ(progress.value("highScoreId", ""), HEAD);
    EXPECT_EQ(HeadBest(), best) << "the head keeps its own best";
    EXPECT_FLOAT_EQ(driver.SavedStat("totalRuns"), static_cast<float>(past.runs + runs));
    const nlohmann::json stored = driver.Record("SO");
    EXPECT_EQ(stored.value("serverBal", 0) + stored.value("localBal", 0), Coins()) << "the coins taken are kept";
}

// A player who won a revive: home flies it from the powerup row into the egg, the run takes
// one use, and the first fall into the water throws the head back onto the pillars.
TEST(LaterRuns, AnOwnedReviveGoesIntoTheEggAndBringsTheHeadBack)
{
    constexpr int USES = 2;
    PastPlay past;
    past.best = 3;
    past.powerup = "revive";
    past.powerupUses = USES;
    play::PlayDriver driver([&past](platform::SettingsStore& store) { SeedOlderPlayer(store, past); });
    ASSERT_TRUE(driver.Start());
    EXPECT_EQ(Game::StateHome().HomeEgg()->Powerup(), "revive") << "the row's powerup went into the egg";
    driver.Screenshot("powerup_home");

    ASSERT_TRUE(driver.TapToStart());
    ASSERT_NE(Game::Player(), nullptr);
    EXPECT_TRUE(Game::Player()->HasPowerupActive("revive"));
    EXPECT_EQ(Game::Inventory()->GetOwnedItemById("revive")->RemainingUses, USES - 1) << "the run took one use";

    play::HopPolicy policy;
    ASSERT_TRUE(play::PlayUntil(driver, policy, [&] { return !driver.Look().alive; }, RUN_FRAMES)) << "the head never fell in";
    ASSERT_EQ(Game::StateCurrentId(), "playing");
    EXPECT_FALSE(Game::StatePlaying().IsShowingResults()) << "the powerup answers the fall, not the results";
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.Look().alive; }, 300)) << "the head never came back";
    EXPECT_TRUE(Game::Player()->HasRevivedThisSession());
    driver.Frames(20);
    driver.Screenshot("powerup_revived");
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.Look().grounded || !driver.Look().alive; }, 600));
    EXPECT_FALSE(Game::Player()->HasPowerupActive("revive")) << "a revive is used up by the fall";

    ASSERT_TRUE(PlayUntilResults(driver, policy)) << "the run after the revive never ended";
    ASSERT_TRUE(driver.FramesUntil(ResultsWaiting, RESULTS_FRAMES));
    EXPECT_FALSE(Shown(Results().ReviveButton())) << "a head that revived once is offered no advert";
    driver.Screenshot("powerup_results");
    ASSERT_TRUE(driver.UntilHomeReady());
    EXPECT_EQ(driver.Record("inventory").dump().find(R"("Id":"revive")") != std::string::npos, true);
    const nlohmann::json items = driver.Record("inventory").value("Items", nlohmann::json::array());
    const auto revive = std::find_if(items.begin(), items.end(), [](const auto& item) { return item.value("Id", "") == "revive"; });
    ASSERT_NE(revive, items.end());
    EXPECT_EQ(revive->value("RemainingUses", -1), USES - 1) << "the use is kept";
}

// A player who keeps falling short in a long section and does a little better than last time
// is offered a revive: the advert watched to the end (Space on the overlay) throws the head
// back and the run goes on to a second fall, which ends it with no second offer.
TEST(LaterRuns, AnAdvertWatchedForARevivePlaysTheRunOn)
{
    constexpr int MAX_RUNS = 8;
    PastPlay past;
    // The ninth section is longer than the thumb hops, so no checkpoint clears the attempts.
    past.section = 9;
    past.best = 4;
    past.attemptsAtSection = Game::GameStatePlaying::MIN_REVIVE_ATTEMPTS;
    play::PlayDriver driver([&past](platform::SettingsStore& store) { SeedOlderPlayer(store, past); });
    ASSERT_TRUE(driver.Start());

    bool revived = false;
    int runs = 0;
    for (; runs < MAX_RUNS && !revived; ++runs) {
        ASSERT_TRUE(driver.TapToStart()) << "run " << runs << " did not start: " << Situation(driver, "later_stall");
        play::HopPolicy policy;
        ASSERT_TRUE(PlayUntilResults(driver, policy)) << "run " << runs << " never ended: " << Situation(driver, "later_stall");
        ASSERT_TRUE(driver.FramesUntil(ResultsWaiting, RESULTS_FRAMES)) << Situation(driver, "later_stall");
        if (Shown(Results().ReviveButton())) {
            const int scoreAtFall = Game::Level()->GetScore();
            driver.Screenshot("revive_offer");
            driver.TapControl(*Results().ReviveButton());
            ASSERT_TRUE(driver.FramesUntil([&] { return driver.AdvertUp(); }, 300)) << "no advert: " << Situation(driver, "later_stall");
            driver.Frames(30);
            driver.Screenshot("revive_advert");
            driver.EndAdvertWithSpace();
            ASSERT_TRUE(driver.FramesUntil([&] { return driver.Look().alive; }, 600)) << "no head: " << Situation(driver, "later_stall");
            revived = true;
            EXPECT_EQ(Game::StateCurrentId(), "playing");
            EXPECT_FALSE(Results().IsShowing());
            EXPECT_TRUE(Game::Player()->HasRevivedThisSession());
            EXPECT_EQ(Game::Level()->GetScore(), scoreAtFall) << "the run goes on with its score";
            driver.Frames(20);
            driver.Screenshot("revive_back");
            ASSERT_TRUE(PlayUntilResults(driver, policy)) << "the revived run never ended: " << Situation(driver, "later_stall");
            ASSERT_TRUE(driver.FramesUntil(ResultsWaiting, RESULTS_FRAMES)) << Situation(driver, "later_stall");
            EXPECT_FALSE(Shown(Results().ReviveButton())) << "one revive a run";
            driver.Screenshot("revive_results");
        }
        ASSERT_TRUE(driver.UntilHomeReady()) << "run " << runs << ": " << Situation(driver, "later_stall");
    }
    ASSERT_TRUE(revived) << "no run in " << runs << " was offered a revive";
    EXPECT_FLOAT_EQ(driver.SavedStat("totalRuns"), static_cast<float>(past.runs + runs)) << "a revived run is booked once";
    driver.Screenshot("revive_home_again");
}

} // namespace
