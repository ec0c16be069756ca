#include "HopPolicy.h"

#include "gameplay/root/Game.h"
#include "platform/engine/Engine.h"
#include "platform/log/LogCapture.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace {

constexpr int RUNS = 12;
constexpr int WARM_UP_RUNS = 4;
constexpr int SETTLE_RUNS = 4;
// The soak is about many runs, not one long one: past this the thumb tires and the run ends.
constexpr int RUN_FRAME_LIMIT = 4000;

std::size_t ObjectsUnder(const platform::Transform& transform)
{
    std::size_t count = 1;
    for (const platform::Transform* child : transform.Children()) count += ObjectsUnder(*child);
    return count;
}

// Every object but the pooled ones: the level's pillars, scenery and pickups and the particle
// pools grow to what the busiest run so far has needed. Everything else (the head, the screens,
// dialogs, machines, the egg) must come back to the same count.
std::size_t ObjectsOutsideThePools(const platform::Scene& scene)
{
    std::size_t count = 0;
    for (platform::SceneObject* root : scene.RootObjects())
        if (root->Name() != "Level" && root->Name() != "particles") count += ObjectsUnder(root->GetTransform());
    return count;
}

// Run after run in one process, each played by the thumb to its fall and back home: every run
// ends, the scene holds no more objects after the pools have warmed up, and nothing logs an
// error.
TEST(Soak, RunAfterRunLeavesNothingBehind)
{
    platform::LogCapture log;
    // A dozen runs pass the rating prompt's threshold and may meet a prize machine: the driver
    // answers both as a player would.
    play::PlayDriver driver([](platform::SettingsStore& store) { play::SeedFinishedRuns(store, 1); });
    ASSERT_TRUE(driver.Start());
    std::vector<std::size_t> objects;
    std::vector<int> scores;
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
        scores.push_back(outcome.score);
        objects.push_back(ObjectsOutsideThePools(driver.Engine().GetScene()));
    }
    EXPECT_FLOAT_EQ(driver.SavedStat("totalRuns"), 1.0f + RUNS);
    const std::string played = std::accumulate(scores.begin(), scores.end(), std::string{},
                                               [](std::string all, int s) { return all + std::to_string(s) + ' '; });
    RecordProperty("scores", played);
    const std::string counts = std::accumulate(objects.begin(), objects.end(), std::string{},
                                               [](std::string all, std::size_t n) { return all + std::to_string(n) + ' '; });
    RecordProperty("objects", counts);
    // A particle still fading or a pickup still out may add a few for a moment, and a pool may
    // still grow to its working size in any warm-up run; a leak never lets the count settle back
    // under the warm-up's peak.
    const std::size_t settled = *std::min_element(objects.end() - SETTLE_RUNS, objects.end());
    const std::size_t warmedUp = *std::max_element(objects.begin(), objects.begin() + WARM_UP_RUNS);
    EXPECT_LE(settled, warmedUp) << "objects after each run: " << counts << "; scores " << played;
    std::vector<std::string> errors;
    for (const platform::LogLine& line : log.Lines())
        if (line.level == platform::LogLevel::Error) errors.push_back(line.text);
    EXPECT_TRUE(errors.empty()) << errors.size() << " error lines, the first: " << errors.front();
}

} // namespace
