/*
 * Checks two number helpers: a seeded order of indices that can be asked for one index at a time,
 * and a split of the numbers from 0 up into intervals that widen as they go. The first leaves the
 * shared random generator untouched. The second returns the number of the interval holding a value
 * and writes its bounds to an out parameter.
 */
#include "core/procgen/RandomUtils.h"

#include "platform/log/LogCapture.h"
#include "platform/random/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

using LGF::ProcGen::RandomUtils;

// Collects length consecutive answers. With length 12, a first index of 0 gives the first pass and
// 12 gives the second, indices 12 to 23.
std::vector<std::int32_t> Pass(std::int32_t firstIndex, std::int32_t length, std::int32_t seed, bool changeEachWrap)
{
    std::vector<std::int32_t> order;
    for (std::int32_t i = firstIndex; i < firstIndex + length; ++i)
        order.push_back(RandomUtils::DeterministicSequenceGetIndex(i, length, seed, changeEachWrap));
    return order;
}

TEST(DeterministicSequence, OnePassIsAPermutationAndRepeats)
{
    const auto shared = platform::Random::GetState();
    const auto order = Pass(0, 12, 7, false);
    EXPECT_EQ(platform::Random::GetState(), shared);

    auto sorted = order;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::int32_t> identity(12);
    std::iota(identity.begin(), identity.end(), 0);
    EXPECT_EQ(sorted, identity);
    EXPECT_NE(order, identity);
    EXPECT_EQ(Pass(12, 12, 7, false), order); // without changeEachWrap every pass is the same
}

// With changeEachWrap the number of completed passes moves the seed on: indices 12 to 23 have one
// pass behind them, so seed 7 acts as 8.
TEST(DeterministicSequence, ChangeEachWrapUsesAnotherOrderNextPass)
{
    const auto firstPass = Pass(0, 12, 7, true);
    const auto secondPass = Pass(12, 12, 7, true);
    EXPECT_NE(firstPass, secondPass);
    auto sorted = secondPass;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::int32_t> identity(12);
    std::iota(identity.begin(), identity.end(), 0);
    EXPECT_EQ(sorted, identity);
    // The second pass is the first pass of the next seed.
    EXPECT_EQ(secondPass, Pass(0, 12, 8, false));
}

TEST(DeterministicSequence, RejectsAnEmptyLength)
{
    platform::LogCapture log;
    EXPECT_EQ(RandomUtils::DeterministicSequenceGetIndex(3, 0, 1, false), 0);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(ReverseExpandingInterval, KnownCase)
{
    std::pair<std::int32_t, std::int32_t> bounds;
    // The bounds fit 5 * n^2 for interval n: 12 / 5 = 2.4, whose square root is about 1.55, so n =
    // 1 and the bounds are 5 * 1 and 5 * 4. The value 45 is exactly 5 * 9 and belongs to the
    // interval it opens.
    EXPECT_EQ(RandomUtils::GetReverseExpandingInterval(12, 5, 2.0f, bounds), 1);
    EXPECT_EQ(bounds, (std::pair<std::int32_t, std::int32_t>{5, 20}));
    EXPECT_EQ(RandomUtils::GetReverseExpandingInterval(45, 5, 2.0f, bounds), 3);
    EXPECT_EQ(bounds, (std::pair<std::int32_t, std::int32_t>{45, 80}));
}

TEST(ReverseExpandingInterval, EveryValueLiesInItsInterval)
{
    std::pair<std::int32_t, std::int32_t> bounds;
    for (std::int32_t x = 0; x < 1000; ++x) {
        RandomUtils::GetReverseExpandingInterval(x, 5, 2.0f, bounds);
        // Intervals include the lower bound and exclude the upper one, so neighbours share no
        // value.
        EXPECT_LE(bounds.first, x);
        EXPECT_LT(x, bounds.second);
    }
}

TEST(ReverseExpandingInterval, TestRoutineLogsOneLinePerValue)
{
    platform::LogCapture log;
    RandomUtils::TestGetReverseExpandingInterval();
    const auto lines = log.Texts();
    ASSERT_EQ(lines.size(), 1000u);
    EXPECT_EQ(lines[0], "Value 0 Interval 0 - From 0 to 5");
    EXPECT_EQ(lines[12], "Value 12 Interval 1 - From 5 to 20");
    EXPECT_EQ(lines[999], "Value 999 Interval 14 - From 980 to 1125");
}

} // namespace
