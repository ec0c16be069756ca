/*
 * Checks value ranges and the helpers that map one range onto another. A range gives a value
 * either by a draw from the shared random generator or from a progress that is clamped to 0 to 1.
 * The normaliser turns an input into a share of its input range and that share into an output; the
 * mapper does both steps on a single range. When read from JSON, a bad or absent field keeps its
 * default.
 */
#include "core/procgen/RandomRange.h"
#include "core/procgen/RandomRangeInt.h"
#include "core/procgen/RangeMapper.h"
#include "core/procgen/RangeNormaliser.h"

#include "platform/log/LogCapture.h"
#include "platform/random/Random.h"
#include "platform/random/RandomGenerator.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

namespace {

using namespace LGF::ProcGen;
using platform::Random;
using platform::RandomGenerator;

// Draws advance the process-wide generator, so its state is saved before each test and put back
// after.
class RangesTest : public ::testing::Test {
protected:
    void SetUp() override { m_saved = Random::GetState(); }
    void TearDown() override { Random::SetState(m_saved); }

private:
    RandomGenerator::State m_saved{};
};

RandomRangeInt IntRange(std::int32_t min, std::int32_t max)
{
    return RandomRangeInt(min, max);
}

TEST_F(RangesTest, IntRangeDrawsBothEndsAndNothingElse)
{
    Random::InitState(6);
    const RandomRangeInt range = IntRange(2, 4);
    std::set<std::int32_t> seen;
    for (int i = 0; i < 300; ++i) seen.insert(range.GetValue());
    EXPECT_EQ(seen, (std::set<std::int32_t>{2, 3, 4}));
}

TEST_F(RangesTest, IntRangeDrawIsTheSharedDrawOnePastMax)
{
    Random::InitState(31);
    RandomGenerator reference(31);
    const RandomRangeInt range = IntRange(-3, 9);
    // The generator's integer range leaves out its upper bound, so it takes -3 to 10 to draw -3 to
    // 9.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(range.GetValue(), reference.Range(-3, 10));
}

TEST(RangeProgress, IntRangeProgressRows)
{
    struct Row {
        float prog;
        std::int32_t expected;
    };
    const RandomRangeInt range = IntRange(2, 4);
    // The progress is spread over max - min = 2 steps and rounded down: 0.49 * 2 = 0.98 gives 2,
    // 0.99 * 2 = 1.98 gives 3. The maximum is reached only at progress 1 or above.
    for (const Row row : {Row{0.0f, 2}, Row{0.49f, 2}, Row{0.5f, 3}, Row{0.99f, 3}, Row{1.0f, 4}, Row{-2.0f, 2},
                          Row{7.0f, 4}}) {
        EXPECT_EQ(range.GetValue(row.prog), row.expected) << "prog " << row.prog;
    }
}

TEST(RangeProgress, FloatRangeProgressRows)
{
    struct Row {
        float prog;
        float expected;
    };
    const RandomRange range(10.0f, 20.0f);
    for (const Row row : {Row{0.0f, 10.0f}, Row{0.25f, 12.5f}, Row{1.0f, 20.0f}, Row{-1.0f, 10.0f}, Row{3.0f, 20.0f}})
        EXPECT_FLOAT_EQ(range.GetValue(row.prog), row.expected) << "prog " << row.prog;
}

TEST_F(RangesTest, FloatRangeDrawsFollowTheSharedValue)
{
    const RandomRange range(-2.0f, 6.0f);
    Random::InitState(12);
    RandomGenerator reference(12);
    EXPECT_EQ(range.GetValue(), reference.Range(-2.0f, 6.0f));

    const float v = reference.Value();
    // Squaring a value between 0 and 1 makes it smaller, which pulls the result towards the
    // minimum: 0.5 gives -2 + 0.25 * 8 = 0, not the midpoint 2. The other call mirrors this, and
    // 0.5 gives 4. Each call takes one shared value, so the order must match the reference.
    EXPECT_FLOAT_EQ(range.GetValueSkewedTowardsMin(), -2.0f + v * v * 8.0f);
    const float w = reference.Value();
    EXPECT_FLOAT_EQ(range.GetValueSkewedTowardsMax(), -2.0f + (1.0f - w * w) * 8.0f);
}

TEST(RangeNormaliserRows, OutputAndReversedOutput)
{
    struct Row {
        float input;
        float output;
        float reversed;
    };
    // The reversed output counts down from the upper end: input 0.25 gives 20 - 2.5 = 17.5. Inputs
    // outside 0 to 1 give the nearest end.
    const RangeNormaliser normaliser(0.0f, 1.0f, 10.0f, 20.0f);
    for (const Row row : {Row{0.25f, 12.5f, 17.5f}, Row{2.0f, 20.0f, 10.0f}, Row{-1.0f, 10.0f, 20.0f},
                          Row{0.0f, 10.0f, 20.0f}, Row{1.0f, 20.0f, 10.0f}}) {
        EXPECT_FLOAT_EQ(normaliser.GetOutput(row.input), row.output) << "input " << row.input;
        EXPECT_FLOAT_EQ(normaliser.GetOutputReversed(row.input), row.reversed) << "input " << row.input;
    }
}

TEST(RangeNormaliserRows, NormaliseClampsButFromNormalisedExtrapolates)
{
    const RangeNormaliser normaliser(4.0f, 8.0f, 100.0f, 200.0f);
    EXPECT_FLOAT_EQ(normaliser.Normalise(5.0f), 0.25f);
    EXPECT_FLOAT_EQ(normaliser.Normalise(2.0f), 0.0f);
    EXPECT_FLOAT_EQ(normaliser.Normalise(9.0f), 1.0f);
    // This call takes the share as given: 100 + 1.5 * 100 = 250 lies beyond the output range, so
    // callers that need the limits must clamp first.
    EXPECT_FLOAT_EQ(normaliser.GetOutputFromNormalised(1.5f), 250.0f);
    EXPECT_FLOAT_EQ(normaliser.GetOutputFromNormalised(-0.5f), 50.0f);
}

TEST(RangeMapperRows, NormalisedInputAndMappedOutput)
{
    const RangeMapper mapper(2.0f, 6.0f);
    EXPECT_FLOAT_EQ(mapper.GetNormalisedInput(3.0f), 0.25f);
    EXPECT_FLOAT_EQ(mapper.GetNormalisedInput(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(mapper.GetNormalisedInput(10.0f), 1.0f);
    EXPECT_FLOAT_EQ(mapper.GetMappedOutput(0.5f), 4.0f);
    // Unlike the normaliser's GetOutputFromNormalised, the mapper clamps the share here.
    EXPECT_FLOAT_EQ(mapper.GetMappedOutput(-1.0f), 2.0f);
    EXPECT_FLOAT_EQ(mapper.GetMappedOutput(2.0f), 6.0f);
    const RangeMapper defaults;
    EXPECT_EQ(defaults.InputLower(), 0.0f);
    EXPECT_EQ(defaults.InputUpper(), 1.0f);
}

TEST(RangeRecords, ReadFromSettingsJson)
{
    const auto range = nlohmann::ordered_json::parse(R"({"min": 0.5, "max": 1})").get<RandomRange>();
    EXPECT_EQ(range.Min(), 0.5f);
    EXPECT_EQ(range.Max(), 1.0f);

    const auto normaliser = nlohmann::json::parse(R"({"m_outputLower": 10, "m_outputUpper": 20})").get<RangeNormaliser>();
    // The input bounds are absent from the text and keep their defaults, which is why 0.25 maps to
    // 12.5.
    EXPECT_EQ(normaliser.InputLower(), 0.0f);
    EXPECT_EQ(normaliser.InputUpper(), 1.0f);
    EXPECT_FLOAT_EQ(normaliser.GetOutput(0.25f), 12.5f);

    nlohmann::ordered_json written = RandomRangeInt(2, 4);
    EXPECT_EQ(written.dump(), R"({"min":2,"max":4})");
    EXPECT_EQ(written.get<RandomRangeInt>().Max(), 4);
}

TEST(RangeRecords, BadFieldsKeepDefaultsAndAreLogged)
{
    platform::LogCapture log;
    // Each field is judged by itself: a text is no number, and 3000000000 exceeds the largest
    // 32-bit integer, 2147483647. Each failure adds one log line.
    const auto range = nlohmann::json::parse(R"({"min": "low", "max": 3000000000})").get<RandomRangeInt>();
    EXPECT_EQ(range.Min(), 0);
    EXPECT_EQ(range.Max(), 0);
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Lines()[0].text.find("\"min\"") != std::string::npos);

    const auto mapper = nlohmann::json::parse("[1, 2]").get<RangeMapper>();
    EXPECT_EQ(mapper.InputUpper(), 1.0f);
    EXPECT_TRUE(log.Contains("RangeMapper: expected an object, keeping defaults"));
}

} // namespace
