/*
 * Checks a stats store that keeps two sets of named numbers: a persistent one, written as JSON
 * under the key "stats", and a session one that starts empty with a new Stats object. The
 * fixture's store outlives the Stats object, so building another over the same save acts as a
 * restart. The last test works on a bare set without any storage.
 */
#include "core/stats/Stats.h"

#include "core/save/GameSave.h"
#include "platform/storage/MemorySettingsStore.h"

#include <gtest/gtest.h>

namespace {

using LGF::Stats;

class StatsTest : public ::testing::Test {
protected:
    // Replaces the Stats object but keeps the store, so what carries over is what SaveStats wrote
    // or the test put there. A reference returned earlier is no longer valid after the next call.
    Stats& Fresh()
    {
        stats = std::make_unique<Stats>("stats", save);
        stats->Init();
        return *stats;
    }

    // The order matters: save is built from store and stats from save, and destruction runs in
    // reverse.
    platform::MemorySettingsStore store;
    LGF::GameSave save{store};
    std::unique_ptr<Stats> stats;
};

TEST_F(StatsTest, SetIfHigherOrLowerTable)
{
    struct Case {
        const char* what;
        bool higher;
        bool persistent;
        bool known;
        float value;
        // True in the rows where the persistent value gets written; a change to the session value
        // alone gives false.
        bool result;
        float saved;
        float session;
    };
    // A known name starts at 10 in both sets.
    const Case cases[] = {
        {"higher, persistent, greater", true, true, true, 12, true, 12, 12},
        {"higher, persistent, equal", true, true, true, 10, false, 10, 10},
        {"higher, persistent, smaller", true, true, true, 8, false, 10, 10},
        {"higher, session only, greater", true, false, true, 12, false, 10, 12},
        {"higher, persistent, new name", true, true, false, -3, true, -3, -3},
        {"higher, session only, new name", true, false, false, 4, false, 0, 4},
        {"lower, persistent, smaller", false, true, true, 8, true, 8, 8},
        {"lower, persistent, equal", false, true, true, 10, false, 10, 10},
        {"lower, persistent, greater", false, true, true, 12, false, 10, 10},
        {"lower, session only, smaller", false, false, true, 8, false, 10, 8},
        {"lower, persistent, new name", false, true, false, 99, true, 99, 99},
        {"lower, session only, new name", false, false, false, 4, false, 0, 4},
    };
    for (const Case& c : cases) {
        Stats& s = Fresh();
        if (c.known) s.SetStat("best", 10, true);
        const bool result = c.higher ? s.SetStatIfHigher("best", c.value, c.persistent)
                                     : s.SetStatIfLower("best", c.value, c.persistent);
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(s.GetStatPersistent("best"), c.saved) << c.what;
        // An unknown name reads as 0, so the saved value alone cannot tell an absent name from a
        // stored 0. A session-only write must leave the name out of the persistent set.
        EXPECT_EQ(s.HasStatPersistent("best"), c.known || c.persistent) << c.what;
        EXPECT_EQ(s.GetStatSession("best"), c.session) << c.what;
    }
}

TEST_F(StatsTest, AdjustCreatesANameInBothSetsAndReadingDoesNot)
{
    Stats& s = Fresh();
    s.AdjustStat("totalRuns", 1, true);
    EXPECT_EQ(s.GetStatPersistent("totalRuns"), 1);
    EXPECT_EQ(s.GetStatSession("totalRuns"), 1);
    EXPECT_EQ(s.GetStatPersistent("gameTimeExTut"), 0);
    EXPECT_FALSE(s.HasStatPersistent("gameTimeExTut"));
    s.AdjustStat("totalRuns", 2.5f, false);
    EXPECT_EQ(s.GetStatPersistent("totalRuns"), 1);
    EXPECT_EQ(s.GetStatSession("totalRuns"), 3.5f);
}

TEST_F(StatsTest, SavedSetSurvivesARestartAndTheSessionSetDoesNot)
{
    Stats& s = Fresh();
    s.AdjustStat("totalRuns", 1, true);
    s.AdjustStat("prizeMachinePlays", 2, true);
    s.AdjustStat("totalRuns", 1, true);
    s.SaveStats();
    // Keys and values are parallel lists in order of first use. The second totalRuns adjustment
    // adds to the entry at index 0, 1 + 1 = 2, instead of appending another.
    EXPECT_EQ(store.GetString("stats"), R"({"m_keys":["totalRuns","prizeMachinePlays"],"m_values":[2.0,2.0]})");

    Stats& again = Fresh();
    EXPECT_EQ(again.GetStatPersistent("totalRuns"), 2);
    EXPECT_EQ(again.GetStatSession("totalRuns"), 0);
    again.AdjustStat("prizeMachinePlays", 1, true);
    EXPECT_EQ(again.GetStatPersistent("prizeMachinePlays"), 3) << "the lookup was rebuilt after loading";
}

TEST_F(StatsTest, UnequalStoredListsAreReadUpToTheShorter)
{
    // Three keys but two values: c has no partner and is dropped, so adjusting it by 5 makes a new
    // entry at index 2.
    store.SetString("stats", R"({"m_keys":["a","b","c"],"m_values":[1.0,2.0]})");
    Stats& s = Fresh();
    EXPECT_EQ(s.GetStatPersistent("b"), 2);
    EXPECT_FALSE(s.HasStatPersistent("c"));
    s.AdjustStat("c", 5, true);
    EXPECT_EQ(s.GetStatPersistent("c"), 5);
    EXPECT_EQ(s.GetStatsPersistent().Keys(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(s.GetStatsPersistent().Values(), (std::vector<float>{1, 2, 5}));

    store.SetString("stats", R"({"m_keys":["a"],"m_values":[1.0,2.0,3.0]})");
    Stats& more = Fresh();
    EXPECT_EQ(more.GetStatsPersistent().Values(), (std::vector<float>{1}));
}

TEST_F(StatsTest, ANameListedTwiceMapsToItsLaterPosition)
{
    store.SetString("stats", R"({"m_keys":["a","a"],"m_values":[1.0,7.0]})");
    EXPECT_EQ(Fresh().GetStatPersistent("a"), 7);
}

TEST(StatsSet, MergeKeepsTheGreaterAndAddsNewNames)
{
    LGF::StatsSet mine;
    mine.SetStat("a", 5);
    mine.SetStat("b", 1);
    LGF::StatsSet cloud;
    cloud.SetStat("b", 4);
    cloud.SetStat("a", 2);
    cloud.SetStat("c", 9);
    // Matching goes by name, as the two sets list a and b in different orders: a keeps 5 over 2, b
    // rises from 1 to 4, and c is new and goes to the end.
    mine.MergeStatsFromCloud(cloud);
    EXPECT_EQ(mine.Keys(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(mine.Values(), (std::vector<float>{5, 4, 9}));
    mine.Clear();
    EXPECT_FALSE(mine.HasStat("a"));
    EXPECT_TRUE(mine.Keys().empty());
}

} // namespace
