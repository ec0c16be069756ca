#include "HopPolicy.h"

#include "gameplay/root/Game.h"
#include "gameplay/states/GameStateHome.h"
#include "platform/engine/Engine.h"
#include "platform/log/LogCapture.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "progress/inventory/InventoryBopple.h"
#include "progress/prizes/Egg.h"
#include "progress/prizes/PrizeMachine.h"
#include "progress/prizes/PrizeObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <vector>

namespace {

constexpr int WARM_UP_RUNS = 4;
constexpr int SETTLE_RUNS = 4;
// The sanitizer build plays several times slower, so there the soak is only the warm-up and the
// settling runs.
#ifdef __SANITIZE_ADDRESS__
constexpr int RUNS = WARM_UP_RUNS + SETTLE_RUNS;
#else
constexpr int RUNS = 12;
#endif
// The soak is about many runs, not one long one: past this the thumb tires and the run ends.
constexpr int RUN_FRAME_LIMIT = 4000;
// The one error line the game logs on purpose: the post-run advert's offer text is not translated.
constexpr const char* AD_PROMPT_NOT_LOCALISED = "Rewarded ad prompt not localised";

using Bird = PrizeManager::PrizeBirdType;

std::size_t ObjectsUnder(const platform::Transform& transform)
{
    std::size_t count = 1;
    for (const platform::Transform* child : transform.Children()) count += ObjectsUnder(*child);
    return count;
}

bool IsPrizeHolder(const platform::SceneObject& root)
{
    for (Bird bird : {Bird::HEAD, Bird::COIN})
        if (const PrizeMachine* machine = Game::GetPrizeMachine(bird); machine && machine->Holder() == &root) return true;
    return false;
}

// What home holds after a run, outside the pools: the level's pillars, scenery and pickups and
// the particle pools grow to what the busiest run so far has needed. The prize machines' balls
// and the eggs are left to their own checks: they follow the prizes, not the runs.
struct HomeObjects {
    std::size_t total = 0;
    std::map<std::string, std::size_t> byRoot;
    std::size_t eggs = 0;

    explicit HomeObjects(const platform::Scene& scene)
    {
        for (platform::SceneObject* root : scene.RootObjects()) {
            if (root->Name() == "Level" || root->Name() == "particles" || IsPrizeHolder(*root)) continue;
            if (root->GetComponent<Egg>()) {
                ++eggs;
                continue;
            }
            const std::size_t objects = ObjectsUnder(root->GetTransform());
            byRoot[root->Name()] += objects;
            total += objects;
        }
    }
};

std::string Joined(const std::vector<std::size_t>& values)
{
    return std::accumulate(values.begin(), values.end(), std::string{},
                           [](std::string all, std::size_t n) { return all + std::to_string(n) + ' '; });
}

// The roots whose objects differ between two counts, as "name a->b".
std::string Differences(const HomeObjects& before, const HomeObjects& after)
{
    std::map<std::string, std::pair<std::size_t, std::size_t>> both;
    for (const auto& [name, n] : before.byRoot) both[name].first = n;
    for (const auto& [name, n] : after.byRoot) both[name].second = n;
    std::string text;
    for (const auto& [name, counts] : both)
        if (counts.first != counts.second)
            text += name + ' ' + std::to_string(counts.first) + "->" + std::to_string(counts.second) + "; ";
    return text;
}

std::size_t OwnedHeads() { return Game::Inventory()->GetOwnedItemsByClass("head").size(); }

// A machine holds one ball for each record it has shown, and nothing else.
void ExpectBallsFollowTheRecords(Bird bird, int run)
{
    const PrizeMachine* machine = Game::GetPrizeMachine(bird);
    ASSERT_NE(machine, nullptr);
    const PrizeManager::PrizeList* list = Game::Prizes()->GetCurrentPrizes(bird);
    ASSERT_NE(list, nullptr);
    const auto shown = static_cast<std::size_t>(std::count_if(
        list->begin(), list->end(), [](const PrizeHandle& r) { return r && r->state == PrizeRecord::State::NORMAL; }));
    const std::size_t balls = machine->Holder()->GetComponentsInChildren<PrizeObject>(true).size();
    EXPECT_EQ(machine->PrizeObjectCount(), shown) << "run " << run << ", machine " << static_cast<int>(bird);
    EXPECT_EQ(balls, shown) << "run " << run << ", machine " << static_cast<int>(bird) << ": balls left in the holder";
}

// Run after run in one process, each played by the thumb to its fall and back home: every run
// ends, home holds no more objects once the pools have warmed up, the machines hold a ball for
// each prize and no more, each won head adds just its egg, and nothing logs an error but the
// advert prompt's.
TEST(Soak, RunAfterRunLeavesNothingBehind)
{
    platform::LogCapture log;
    // A dozen runs pass the rating prompt's threshold and meet the head machine: the driver
    // answers both as a player would. A small screen: the software drawing costs by the pixel.
    play::PlayDriver driver([](platform::SettingsStore& store) { play::SeedFinishedRuns(store, 1); }, {270, 480});
    // A machine's offer is played, so a won prize and its ball are part of what comes back.
    driver.AnswerOffersWith(play::PlayDriver::OfferAnswer::WATCH_ADVERT);
    ASSERT_TRUE(driver.Start());
    const std::size_t headsAtStart = OwnedHeads();
    std::vector<HomeObjects> homes;
    std::vector<std::size_t> totals;
    std::vector<std::size_t> scores;
    for (int run = 0; run < RUNS; ++run) {
        if (!driver.TapToStart()) {
            driver.Screenshot("soak_not_started");
            FAIL() << "run " << run << " did not start";
        }
        play::HopPolicy policy;
        const play::RunOutcome outcome = play::PlayRunToTheWater(driver, policy, RUN_FRAME_LIMIT);
        if (!outcome.ended) driver.Screenshot("soak_never_ended");
        ASSERT_TRUE(outcome.ended) << "run " << run << " never ended";
        ASSERT_TRUE(driver.UntilHomeReady()) << "run " << run << " did not come home";
        scores.push_back(static_cast<std::size_t>(outcome.score));
        homes.emplace_back(driver.Engine().GetScene());
        totals.push_back(homes.back().total);
        ExpectBallsFollowTheRecords(Bird::HEAD, run);
        ExpectBallsFollowTheRecords(Bird::COIN, run);
        // The first egg is made at start-up; a won head's egg takes its place and the old one
        // stays, hidden.
        EXPECT_EQ(homes.back().eggs, 1 + OwnedHeads() - headsAtStart) << "run " << run;
        const ::Egg* homeEgg = Game::StateHome().HomeEgg();
        for (const platform::SceneObject* root : driver.Engine().GetScene().RootObjects()) {
            const ::Egg* egg = root->GetComponent<::Egg>();
            if (egg && egg != homeEgg) {
                EXPECT_FALSE(root->ActiveSelf()) << "run " << run << ": a replaced egg is showing";
            }
        }
    }
    EXPECT_FLOAT_EQ(driver.SavedStat("totalRuns"), 1.0f + RUNS);
    RecordProperty("scores", Joined(scores));
    RecordProperty("objects", Joined(totals));
    RecordProperty("headsWon", static_cast<int>(OwnedHeads() - headsAtStart));
    RecordProperty("offersAnswered", driver.OffersAnswered());
    RecordProperty("coinPlays", static_cast<int>(driver.SavedStat("coinMachinePlays")));
    // A particle still fading or a pickup still out may add a few for a moment, and a pool may
    // still grow to its working size in any warm-up run; a leak never lets the count settle back
    // under the warm-up's peak.
    const auto settled = std::min_element(totals.end() - SETTLE_RUNS, totals.end());
    const auto warmedUp = std::max_element(totals.begin(), totals.begin() + WARM_UP_RUNS);
    EXPECT_LE(*settled, *warmedUp) << "objects after each run: " << Joined(totals) << "; scores " << Joined(scores)
                                   << "; grown: "
                                   << Differences(homes[static_cast<std::size_t>(warmedUp - totals.begin())],
                                                  homes[static_cast<std::size_t>(settled - totals.begin())]);
    std::vector<std::string> errors;
    for (const platform::LogLine& line : log.Lines())
        if (line.level == platform::LogLevel::Error && line.text != AD_PROMPT_NOT_LOCALISED) errors.push_back(line.text);
    EXPECT_TRUE(errors.empty()) << errors.size() << " error lines, the first: " << errors.front();
}

} // namespace
