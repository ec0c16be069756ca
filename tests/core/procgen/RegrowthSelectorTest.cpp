/*
 * Checks a weighted selector in which a picked item loses its chance and regains it over time.
 * Update runs before a pick: it counts down waiting ticks, regrows chances and works out which
 * items are selectable and their total chance. Select then draws a number up to that total and
 * walks the items until the running sum reaches it. The draw comes from the shared generator
 * unless a Mersenne Twister is supplied.
 */
#include "core/procgen/RegrowthSelector.h"

#include "platform/random/Random.h"
#include "platform/random/RandomGenerator.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using LGF::ProcGen::RegrowthSelectionParams;
using LGF::ProcGen::RegrowthSelector;
using platform::Random;
using platform::RandomGenerator;

class RegrowthSelectorTest : public ::testing::Test {
protected:
    void SetUp() override { m_saved = Random::GetState(); }
    void TearDown() override { Random::SetState(m_saved); }

private:
    RandomGenerator::State m_saved{};
};

// Index whose running chance total first reaches r, as the selector walks them.
std::int32_t ExpectedPick(const std::vector<float>& chances, float r)
{
    // For chances {1, 2, 3} and r = 2.5 the sums are 1, then 3, so index 1 is picked. A draw equal
    // to a sum belongs to that item.
    float sum = 0.0f;
    for (std::size_t i = 0; i < chances.size(); ++i) {
        sum += chances[i];
        if (r <= sum) return static_cast<std::int32_t>(i);
    }
    return 0;
}

TEST_F(RegrowthSelectorTest, PickedItemWithoutTicksReturnsNextUpdateWithOneRegrowth)
{
    RegrowthSelector<std::string> selector;
    selector.AddSelection("only", RegrowthSelectionParams(1.0f, 0.25f, 0));
    selector.Update();
    EXPECT_EQ(selector.GetNumValidSelections(), 1);
    EXPECT_FLOAT_EQ(selector.TotalChance(), 1.0f);
    // The pick sets the chance to 0 at once; regrowth waits for the next Update.
    EXPECT_EQ(selector.SelectObject(), "only");
    EXPECT_EQ(selector.GetSelection(0).CurrentChance(), 0.0f);

    selector.Update();
    EXPECT_EQ(selector.GetNumValidSelections(), 1);
    EXPECT_FLOAT_EQ(selector.GetSelection(0).CurrentChance(), 0.25f);
    EXPECT_FLOAT_EQ(selector.TotalChance(), 0.25f);
}

TEST_F(RegrowthSelectorTest, PickedItemSitsOutItsTicks)
{
    RegrowthSelector<std::string> selector;
    selector.AddSelection("rested", RegrowthSelectionParams(1.0f, 0.25f, 2));
    selector.AddSelection("other", RegrowthSelectionParams(1.0f, 0.25f, 0));
    // Masking the second item makes the pick certain and leaves no other candidate while the first
    // one rests.
    selector.SetMaskedByIndex(1, true);
    selector.Update();
    EXPECT_EQ(selector.Select(), 0);

    // The ticks go from 2 to 1 here and to 0 on the next update, but the item is selectable again
    // only on the third.
    selector.Update();
    EXPECT_EQ(selector.GetNumValidSelections(), 0);
    EXPECT_FALSE(selector.GetSelection(0).IsSelectable());
    selector.Update();
    EXPECT_EQ(selector.GetNumValidSelections(), 0);
    selector.Update();
    EXPECT_EQ(selector.GetNumValidSelections(), 1);
    // It regrew on the update its ticks reached 0 and again on this one.
    EXPECT_FLOAT_EQ(selector.GetSelection(0).CurrentChance(), 0.5f);
}

TEST_F(RegrowthSelectorTest, EverythingMaskedPicksTheFirstItem)
{
    RegrowthSelector<std::string> selector;
    selector.AddSelection("first", {});
    selector.AddSelection("second", {});
    selector.SetMaskedByIndex(0, true);
    selector.SetMaskedByIndex(1, true);
    selector.Update();
    EXPECT_EQ(selector.GetNumValidSelections(), 0);
    // With nothing selectable, the pick falls back to index 0 and ignores its mask.
    EXPECT_EQ(selector.SelectObject(), "first");
}

TEST_F(RegrowthSelectorTest, PicksFollowTheSharedDrawAcrossChances)
{
    RegrowthSelector<int> selector(3);
    // Regrowth is a share of the maximum chance: a value of 1 brings the third item from 0 back to
    // 3 in one update, so the total is 6 in each round.
    selector.AddSelection(10, RegrowthSelectionParams(1.0f, 1.0f, 0));
    selector.AddSelection(20, RegrowthSelectionParams(2.0f, 1.0f, 0));
    selector.AddSelection(30, RegrowthSelectionParams(3.0f, 1.0f, 0));
    Random::InitState(17);
    RandomGenerator reference(17);
    std::vector<int> counts(3, 0);
    for (int round = 0; round < 60; ++round) {
        selector.Update(); // full regrowth: every round starts from 1, 2, 3
        // One reference draw per round keeps both generators in step.
        const float r = reference.Range(0.0f, 6.0f);
        const std::int32_t picked = selector.Select();
        EXPECT_EQ(picked, ExpectedPick({1.0f, 2.0f, 3.0f}, r)) << "round " << round;
        ++counts[static_cast<std::size_t>(picked)];
    }
    EXPECT_GT(counts[2], counts[0]);
}

TEST_F(RegrowthSelectorTest, MersenneSourceReplacesTheSharedGenerator)
{
    std::mt19937 genny(99);
    std::mt19937 reference(99);
    RegrowthSelector<int> selector;
    selector.AddSelection(1, RegrowthSelectionParams(1.0f, 1.0f, 0));
    selector.AddSelection(2, RegrowthSelectionParams(1.0f, 1.0f, 0));
    // The selector gets a pointer, so genny is declared before it and outlives it.
    selector.SetGenny(&genny);
    const auto shared = Random::GetState();
    for (int round = 0; round < 30; ++round) {
        selector.Update();
        // A 32-bit output shifted right by 8 leaves 24 bits, which a float holds exactly. Dividing
        // by 2^24 gives a value below 1, and the total chance of 2 scales it: an output of 2^31
        // becomes 2^23, then 0.5, then 1.0, which picks index 0.
        const float r = static_cast<float>(reference() >> 8) / 16777216.0f * 2.0f;
        EXPECT_EQ(selector.Select(), ExpectedPick({1.0f, 1.0f}, r));
    }
    EXPECT_EQ(Random::GetState(), shared);
}

TEST_F(RegrowthSelectorTest, SelectAndMaskTakesThePickOutUntilMasksClear)
{
    RegrowthSelector<std::string> selector;
    selector.AddSelection("a", {});
    selector.AddSelection("b", {});
    Random::InitState(4);
    selector.Update();
    const auto first = selector.SelectObjectAndMask();
    ASSERT_TRUE(first.has_value());
    selector.Update();
    EXPECT_EQ(selector.GetNumValidSelections(), 1);
    const auto second = selector.SelectObjectAndMask();
    EXPECT_NE(first, second);
    selector.Update();
    // Both items are masked now. Update alone does not lift a mask; after ClearMasks it makes both
    // selectable again.
    EXPECT_EQ(selector.GetNumValidSelections(), 0);
    selector.ClearMasks();
    selector.Update();
    EXPECT_EQ(selector.GetNumValidSelections(), 2);
}

TEST_F(RegrowthSelectorTest, OutOfRangeIndicesAndEmptyListsGiveNothing)
{
    RegrowthSelector<std::string> selector;
    EXPECT_EQ(selector.SelectObject(), std::nullopt);
    selector.AddSelection("x", {});
    EXPECT_EQ(selector.GetObject(1), std::nullopt);
    EXPECT_EQ(selector.GetObject(-1), std::nullopt);
    EXPECT_EQ(selector.GetObject(0), "x");
    selector.SetMaskedByIndex(5, true);
    selector.Update();
    EXPECT_EQ(selector.GetNumValidSelections(), 1);

    selector.Clear();
    EXPECT_EQ(selector.GetNumSelections(), 0);
    EXPECT_EQ(selector.GetNumValidSelections(), 0);
    EXPECT_EQ(selector.TotalChance(), 0.0f);
}

TEST_F(RegrowthSelectorTest, InitRestoresFullChanceAndClearsMasks)
{
    RegrowthSelector<int> selector;
    selector.AddSelection(1, RegrowthSelectionParams(2.0f, 0.1f, 3));
    selector.Update();
    selector.SelectObjectAndMask();
    // Without Init the item would still be waiting out its 3 ticks and would then regrow by a
    // tenth per update.
    selector.Init();
    selector.Update();
    EXPECT_EQ(selector.GetNumValidSelections(), 1);
    EXPECT_FLOAT_EQ(selector.TotalChance(), 2.0f);
}

} // namespace
