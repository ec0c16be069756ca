/*
 * Checks the debug options at three levels: the random choice of a fraction of heads, the JSON
 * form of the record, and two cheats run against a loaded game. The choice is tested as a plain
 * function with a seeded generator, while the cheats need a world whose inventory they can change.
 */
#include "gameplay/root/DebugOptions.h"
#include "platform/data/JsonRecord.h"
#include "platform/random/Random.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The list is not in alphabetical order, so a result that came back sorted would fail the
// comparisons.
const std::vector<std::string> HEADS{"tovrin", "ada", "brun", "cato", "dara", "elko"};

TEST(DebugOptionsFraction, OneAwardsEveryHeadAndZeroNone)
{
    platform::Random::InitState(12);
    EXPECT_EQ(DebugOptions::GameSpecific::PickFraction(HEADS, 1.0f), HEADS);
    EXPECT_TRUE(DebugOptions::GameSpecific::PickFraction(HEADS, 0.0f).empty());
}

TEST(DebugOptionsFraction, AHalfPicksSomeInCatalogueOrderFromOneDrawEach)
{
    platform::Random::InitState(7);
    const auto picked = DebugOptions::GameSpecific::PickFraction(HEADS, 0.5f);
    // Seeding again replays the same draws for the loop below. It takes one draw per head in list
    // order and picks those under 1 << 23, the cutoff for 0.5; an extra or skipped draw inside
    // PickFraction would shift the later ones.
    platform::Random::InitState(7);
    std::vector<std::string> expected;
    for (const std::string& id : HEADS)
        if (platform::Random::Range(0, DebugOptions::GameSpecific::FRACTION_STEPS) < (1 << 23)) expected.push_back(id);
    EXPECT_EQ(picked, expected);
}

TEST(DebugOptionsRecord, PropertiesKeepTheirNamesAndDefaults)
{
    const DebugOptions options;
    EXPECT_FLOAT_EQ(options.gameSpecific.GimmeFraction(), 1.0f);
    EXPECT_EQ(options.gameSpecific.ForcePrizeMachine(), DebugOptions::GameSpecific::NO_PRIZE_MACHINE);
    // Searching for fragments pins names and default values, but not the order of the members.
    const std::string text = platform::JsonRecord::Write(options);
    for (const char* key : {"\"AlwaysRevive\":false", "\"AlwaysOfferRevive\":false", "\"ForcePrizeMachine\":2",
                            "\"ManyPickups\":false", "\"AllowCollectionVoices\":false", "\"GimmeFraction\":1.0",
                            "\"m_forceCharacter\":\"\"", "\"m_showQuality\":false", "\"m_core\":"})
        EXPECT_NE(text.find(key), std::string::npos) << key;

    // The text names two properties of the nested record, and both must replace their defaults of
    // false and 1.0.
    auto read = platform::JsonRecord::Read<DebugOptions>(R"({"gameSpecific": {"AlwaysRevive": true, "GimmeFraction": 0.25}})");
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->gameSpecific.AlwaysRevive());
    EXPECT_FLOAT_EQ(read->gameSpecific.GimmeFraction(), 0.25f);
}

} // namespace

#include "../root/GameWorld.h"
#include "gameplay/root/Game.h"
#include "progress/inventory/InventoryBopple.h"

namespace {

TEST(DebugOptionsCheats, MoneyAddsAThousandCoinsAndSavesThem)
{
    game_tests::GameWorld world;
    ASSERT_TRUE(world.Boot());
    ASSERT_TRUE(world.RunUntilLoaded());
    const int before = Game::Inventory()->GetCurrency("SO");
    // A missing record reads as empty, so a first write also counts as a change.
    const std::string storedBefore = world.Store().GetString("SO", "");
    DebugOptions options;
    options.gameSpecific.GimmeMoney();
    EXPECT_EQ(Game::Inventory()->GetCurrency("SO"), before + 1000);
    // The game was saved: the balance's record is written with the new coins.
    const std::string storedAfter = world.Store().GetString("SO", "");
    EXPECT_NE(storedAfter, storedBefore);
    // The digits match a balance that started at 0; from 500 the sum would be 1500 and the search
    // would fail.
    EXPECT_NE(storedAfter.find("1000"), std::string::npos);
}

TEST(DebugOptionsCheats, TheWholeFractionAwardsEveryHead)
{
    game_tests::GameWorld world;
    ASSERT_TRUE(world.Boot());
    ASSERT_TRUE(world.RunUntilLoaded());
    DebugOptions options;
    // The default fraction is 1.0, which picks the whole list, so no seed is needed here.
    options.gameSpecific.GimmeFractionHeads();
    for (const auto* head : *Game::Inventory()->GetCatalogItemsByClass("head"))
        EXPECT_TRUE(Game::Inventory()->IsUnlocked(head->Id)) << head->Id;
}

} // namespace
