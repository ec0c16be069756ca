/*
 * Pins the random generator to fixed numbers. Golden states and outputs fix the seeding and the
 * raw 32-bit sequence; further tests fix how one output becomes an integer, a float in a range or
 * a value from 0 to 1. Drawing advances the generator's state, so the expected numbers depend on
 * the order of the calls. The last test goes through the static facade, whose state outlives the
 * test and is therefore put back.
 */
#include "platform/random/Random.h"
#include "platform/random/RandomGenerator.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using platform::RandomGenerator;

// Expected values were worked out by a separate implementation of splitmix64 and
// xoshiro128** (and the float arithmetic of the mappings), not read back from this code.
struct SeedGolden {
    std::int32_t seed;
    RandomGenerator::State state;
    std::vector<std::uint32_t> outputs;
};

// The state is two 64-bit splitmix64 results, low half before high half: for seed 0 the first
// result is 0xe220a8397b1dcdaf, stored as 0x7b1dcdaf, 0xe220a839. The outputs are the first eight
// draws from that state.
const std::vector<SeedGolden> kSeedGoldens = {
    {0,
     {0x7b1dcdafu, 0xe220a839u, 0xa1b965f4u, 0x6e789e6au},
     {0xdec9045du, 0x9a089d75u, 0xab77d362u, 0xc3e16405u, 0x5c95a8dau, 0x60dea056u, 0xc25a5140u,
      0xa4290614u}},
    {1,
     {0x89025cc1u, 0x910a2decu, 0x658eec67u, 0xbeeb8da1u},
     {0x650941bau, 0x54d30301u, 0x25d2f321u, 0x3fabdca9u, 0x2ab8e0a6u, 0xf9890067u, 0xe12b0ad9u,
      0xa193d86au}},
    {2,
     {0x1c9756ceu, 0x975835deu, 0x0bfc1e42u, 0xbfc84610u},
     {0x40bc074au, 0x8683b740u, 0x213184b0u, 0x489dfa63u, 0xeec177c8u, 0x5a985555u, 0x99c0fd9bu,
      0x320b2e8cu}},
    // A negative seed is sign-extended to 64 bits before splitmix64 starts.
    {-1,
     {0x1b652c20u, 0xe4d97177u, 0xdbf682c9u, 0xe99ff867u},
     {0x1c78f79cu, 0x94a7662au, 0x211f3ea0u, 0x243a6ba3u, 0x03a7fd33u, 0x11f80560u, 0x93baaf24u,
      0x98f02a6au}},
};

TEST(RandomGeneratorGolden, SeedingGivesTheKnownStateAndOutputs)
{
    for (const auto& golden : kSeedGoldens) {
        SCOPED_TRACE(golden.seed);
        RandomGenerator generator(golden.seed);
        // Compared before the first draw, because NextUInt changes the state.
        EXPECT_EQ(generator.GetState(), golden.state);
        for (std::uint32_t expected : golden.outputs) EXPECT_EQ(generator.NextUInt(), expected);
    }
}

TEST(RandomGeneratorGolden, IntegerRangeMapsOneOutputOntoTheSpan)
{
    RandomGenerator generator(0);
    std::vector<std::int32_t> draws;
    // The output is scaled by the span and the high 32 bits are kept: 0xdec9045d is about 0.870 of
    // 2^32, times 10 is 8.70, so 8.
    for (int i = 0; i < 4; ++i) draws.push_back(generator.Range(0, 10));
    // The same scaling, then the minimum is added: the fifth output 0x5c95a8da is about 0.362 of
    // 2^32, which gives 3, and 3 - 5 = -2.
    for (int i = 0; i < 4; ++i) draws.push_back(generator.Range(-5, 5));
    EXPECT_EQ(draws, (std::vector<std::int32_t>{8, 6, 6, 7, -2, -2, 2, 1}));

    RandomGenerator wide(1);
    // The span 4294967295 does not fit a signed int. The first output of seed 1 is 1695105466,
    // scaling makes it 1695105465, and adding INT_MIN gives -452378183.
    EXPECT_EQ(wide.Range(INT_MIN, INT_MAX), -452378183);
    EXPECT_EQ(wide.Range(INT_MIN, INT_MAX), -724368640);
    EXPECT_EQ(wide.Range(INT_MIN, INT_MAX), -1512901856);
}

TEST(RandomGeneratorGolden, EmptyIntegerRangeGivesMinimumAndStillDraws)
{
    RandomGenerator generator(0);
    EXPECT_EQ(generator.Range(3, 3), 3);
    EXPECT_EQ(generator.Range(7, 2), 7);
    // Two outputs were used up, so the third of seed 0 comes next.
    EXPECT_EQ(generator.NextUInt(), 0xab77d362u);
}

TEST(RandomGeneratorGolden, FloatRangeAndValueUseTheTop24Bits)
{
    RandomGenerator ranges(1);
    // 0x650941ba without its low 8 bits is 6621505; divided by 16777215 that is about 0.39467, and
    // 2 + 2 * 0.39467 = 2.78934. The comparison is exact, so a reordering of the float arithmetic
    // that rounds differently fails here.
    EXPECT_EQ(ranges.Range(2.0f, 4.0f), 2.78934503f);
    EXPECT_EQ(ranges.Range(2.0f, 4.0f), 2.66268969f);
    EXPECT_EQ(ranges.Range(2.0f, 4.0f), 2.29550028f);
    EXPECT_EQ(ranges.Range(2.0f, 4.0f), 2.49743223f);
    EXPECT_EQ(ranges.Range(-1.5f, 0.5f), -1.16623306f);
    EXPECT_EQ(ranges.Range(-1.5f, 0.5f), 0.449493527f);

    RandomGenerator values(2);
    EXPECT_EQ(values.Value(), 0.252869099f);
    EXPECT_EQ(values.Value(), 0.525447369f);
    EXPECT_EQ(values.Value(), 0.129661813f);
    EXPECT_EQ(values.Value(), 0.283660561f);
}

TEST(RandomGeneratorGolden, ValueAndFloatRangeIncludeTheTopEnd)
{
    // With s1 = 0x831c71c7 the next output is 0xffffffff (solved by hand from the output
    // scrambler), the largest the mappings can see.
    const RandomGenerator::State top{0u, 0x831c71c7u, 0u, 0u};
    RandomGenerator generator;
    // Each draw moves the state on, so it is set again before every mapping.
    generator.SetState(top);
    EXPECT_EQ(generator.NextUInt(), 0xffffffffu);
    generator.SetState(top);
    EXPECT_EQ(generator.Value(), 1.0f);
    generator.SetState(top);
    // All 24 bits set divide to exactly 1, so the float maximum can be returned. The integer
    // maximum below stays excluded: 0xffffffff * 10 / 2^32 is just under 10 and gives 9.
    EXPECT_EQ(generator.Range(2.0f, 4.0f), 4.0f);
    generator.SetState(top);
    EXPECT_EQ(generator.Range(0, 10), 9);
}

TEST(RandomGeneratorGolden, DefaultConstructedHoldsTheZeroState)
{
    RandomGenerator generator;
    EXPECT_EQ(generator.GetState(), (RandomGenerator::State{0, 0, 0, 0}));
    // All zeros is a fixed point of xoshiro: shifts, rotations and xors of zero stay zero. Every
    // draw is then 0 and each range returns its minimum.
    EXPECT_EQ(generator.NextUInt(), 0u);
    EXPECT_EQ(generator.Value(), 0.0f);
    EXPECT_EQ(generator.Range(5, 9), 5);
    EXPECT_EQ(generator.Range(-2.0f, 3.0f), -2.0f);
    EXPECT_EQ(generator.GetState(), (RandomGenerator::State{0, 0, 0, 0}));
}

TEST(RandomGeneratorGolden, ReseedingRestartsTheSequence)
{
    RandomGenerator generator(2);
    generator.NextUInt();
    generator.NextUInt();
    generator.Seed(2);
    EXPECT_EQ(generator.NextUInt(), 0x40bc074au);
}

TEST(RandomFacade, DrawsFromTheSharedStateItExposes)
{
    // The facade's state is shared by the whole process, so it is saved here and restored at the
    // end.
    const auto saved = platform::Random::GetState();
    platform::Random::InitState(0);
    EXPECT_EQ(platform::Random::GetState(), kSeedGoldens[0].state);
    EXPECT_EQ(platform::Random::Range(0, 10), 8);
    const auto afterOne = platform::Random::GetState();

    platform::Random::SetState(kSeedGoldens[2].state);
    EXPECT_EQ(platform::Random::Value(), 0.252869099f);
    platform::Random::InitState(1);
    EXPECT_EQ(platform::Random::Range(2.0f, 4.0f), 2.78934503f);

    platform::Random::SetState(afterOne);
    // Seed 0 goes on with its second draw, 6, although other states were used in between.
    EXPECT_EQ(platform::Random::Range(0, 10), 6);
    platform::Random::SetState(saved);
}

} // namespace
