/*
 * Boots a game for each row, writes a play time and the rewarded option, and compares both ad
 * gates with the row. Nothing beyond the boot is needed before the gates can be asked.
 */
#include "GameWorld.h"

#include "core/host/GameLGF.h"
#include "gameplay/root/Game.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One row: the two inputs, then the answer expected from each gate.
struct GateCase {
    const char* name;
    float playSeconds;
    bool rewardedOption;
    bool interstitials;
    bool rewarded;
};

class AdGates : public testing::TestWithParam<GateCase> {};

// The gates read the statistic and the option at each call, so a change shows at once.
TEST_P(AdGates, OpenOnlyPastTheirPlayTimeAndTheRewardedOptionOn)
{
    game_tests::GameWorld world;
    ASSERT_TRUE(world.Boot());
    LGF::PlayerOptions* options = LGF::GameLGF::PlayerOptions();
    options->RegisterPlayerOption("rewardedAds", 1);
    // The row's value replaces the 1 registered just above, so rows with false test the option
    // switched off.
    options->SetCustomOption("rewardedAds", GetParam().rewardedOption);
    LGF::GameLGF::Stats()->SetStat("gameTimeExTut", GetParam().playSeconds, true);
    EXPECT_EQ(Game::ReadyForInterstitials(), GetParam().interstitials);
    EXPECT_EQ(Game::ReadyForRewarded(), GetParam().rewarded);
}

// Both limits are exclusive: 90 s keeps rewarded ads shut and 91 s opens them, while interstitials
// stay shut at 120 s and open at 121 s. Switching the option off closes the rewarded gate alone.
INSTANTIATE_TEST_SUITE_P(PlayTimes, AdGates,
                         testing::Values(GateCase{"at90", 90.0f, true, false, false},
                                         GateCase{"past90", 91.0f, true, false, true},
                                         GateCase{"past90OptionOff", 91.0f, false, false, false},
                                         GateCase{"at120", 120.0f, true, false, true},
                                         GateCase{"past120", 121.0f, true, true, true},
                                         GateCase{"past120OptionOff", 121.0f, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
