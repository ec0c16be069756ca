/*
 * Checks random streams that keep their own state, and a guard that seeds the shared generator for
 * a while. Streams are compared draw by draw with a reference generator of the same seed; shared
 * draws must not move them, nor may they move the shared sequence. The guard replaces the shared
 * state when built and puts the earlier one back on RestorePrevious.
 */
#include "core/procgen/RandomState.h"
#include "core/procgen/RandomStateSave.h"

#include "platform/random/Random.h"
#include "platform/random/RandomGenerator.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using LGF::ProcGen::RandomState;
using LGF::ProcGen::RandomStateSave;
using platform::Random;
using platform::RandomGenerator;

// Keeps the process-wide generator as each test found it.
class SharedGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override { m_saved = Random::GetState(); }
    void TearDown() override { Random::SetState(m_saved); }

private:
    RandomGenerator::State m_saved{};
};

// Lets a test mix three types of draw. Integers from -50 to 50 convert to float exactly, so
// results can be compared without a tolerance.
float DrawFromStream(RandomState& stream, int kind)
{
    switch (kind) {
    case 0: return static_cast<float>(stream.Range(-50, 50));
    case 1: return stream.Range(-3.0f, 7.0f);
    default: return stream.Value();
    }
}

// The cases and bounds must match DrawFromStream one for one, or the two sequences could not be
// compared.
float DrawFromGenerator(RandomGenerator& generator, int kind)
{
    switch (kind) {
    case 0: return static_cast<float>(generator.Range(-50, 50));
    case 1: return generator.Range(-3.0f, 7.0f);
    default: return generator.Value();
    }
}

using RandomStateTest = SharedGeneratorTest;

TEST_F(RandomStateTest, StreamFollowsTheSequenceOfItsSeed)
{
    RandomState stream(1234);
    RandomGenerator reference(1234);
    for (int i = 0; i < 30; ++i) {
        const int kind = i % 3;
        Random::Range(0, 100); // shared draws in between must not matter
        EXPECT_EQ(DrawFromStream(stream, kind), DrawFromGenerator(reference, kind)) << "draw " << i;
    }
}

TEST_F(RandomStateTest, SameSeedStreamsStayIdenticalUnderAnyInterleaving)
{
    RandomState first(77);
    RandomState second(77);
    RandomState other(5);
    std::vector<float> fromFirst;
    std::vector<float> fromSecond;
    // A fixed, uneven schedule: which stream draws next, and what else happens in between.
    RandomGenerator schedule(2024);
    while (fromFirst.size() < 40 || fromSecond.size() < 40) {
        // A step whose list already holds 40 values falls through to the last branch and becomes a
        // shared draw. The kind comes from the stream's own draw count: its fifth draw has 4
        // values before it, and 4 % 3 = 1 is a float range. Both streams thus ask for the same
        // kinds in the same order.
        const std::uint32_t step = schedule.NextUInt() % 5;
        if (step == 0 && fromFirst.size() < 40)
            fromFirst.push_back(DrawFromStream(first, static_cast<int>(fromFirst.size() % 3)));
        else if (step == 1 && fromSecond.size() < 40)
            fromSecond.push_back(DrawFromStream(second, static_cast<int>(fromSecond.size() % 3)));
        else if (step == 2)
            Random::Range(0, 7);
        else if (step == 3)
            other.Value();
        else
            Random::Value();
    }
    EXPECT_EQ(fromFirst, fromSecond);
}

TEST_F(RandomStateTest, SharedSequenceIsUntouchedByStreamDraws)
{
    Random::InitState(99);
    std::vector<float> plain;
    for (int i = 0; i < 20; ++i) plain.push_back(Random::Value());

    // Replaying seed 99 gives the same 20 values only if nothing but the Random::Value calls
    // advances the shared state.
    Random::InitState(99);
    RandomState stream(3);
    std::vector<float> withStreams;
    for (int i = 0; i < 20; ++i) {
        stream.Range(0, 10);
        RandomState fresh(i); // building and seeding a stream leaves the shared state alone too
        fresh.Value();
        withStreams.push_back(Random::Value());
        stream.Value();
    }
    EXPECT_EQ(plain, withStreams);
}

TEST_F(RandomStateTest, ReseedingRestartsTheSequence)
{
    RandomState stream(42);
    std::vector<std::int32_t> firstRun;
    for (int i = 0; i < 10; ++i) firstRun.push_back(stream.Range(0, 1000));
    stream.Init(42);
    std::vector<std::int32_t> secondRun;
    for (int i = 0; i < 10; ++i) secondRun.push_back(stream.Range(0, 1000));
    EXPECT_EQ(firstRun, secondRun);

    stream.Init(43);
    std::vector<std::int32_t> otherSeed;
    for (int i = 0; i < 10; ++i) otherSeed.push_back(stream.Range(0, 1000));
    EXPECT_NE(firstRun, otherSeed);
}

TEST_F(RandomStateTest, InitGivesExactlyTheSeededState)
{
    RandomState stream;
    EXPECT_EQ(stream.GetState(), (RandomState::State{0, 0, 0, 0}));
    stream.Init(0);
    EXPECT_EQ(stream.GetState(), RandomGenerator(0).GetState());
}

TEST_F(RandomStateTest, UnseededStreamDrawsTheZeroState)
{
    RandomState stream;
    // The zero state yields the lowest result of each draw: 0 for Value and the lower bound for
    // both ranges.
    EXPECT_EQ(stream.Value(), 0.0f);
    EXPECT_EQ(stream.Range(4, 8), 4);
    EXPECT_EQ(stream.Range(-1.0f, 1.0f), -1.0f);
}

using RandomStateSaveTest = SharedGeneratorTest;

TEST_F(RandomStateSaveTest, SeedsSharedDrawsAndRestoresThePreviousSequence)
{
    Random::InitState(8);
    // The first value of seed 8 is worked out on a separate generator, so the shared one has not
    // moved when the guard takes over.
    const float expectedAfterRestore = RandomGenerator(8).Value();

    RandomStateSave save(21);
    RandomGenerator seeded(21);
    EXPECT_EQ(Random::Value(), seeded.Value());
    EXPECT_EQ(Random::Range(0, 100), seeded.Range(0, 100));
    // The two draws under seed 21 leave no trace: the next shared value is the first one of seed
    // 8.
    save.RestorePrevious();
    EXPECT_EQ(Random::Value(), expectedAfterRestore);
}

} // namespace
