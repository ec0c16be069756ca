/*
 * Pins values that saved games and remote settings depend on: the names of stored keys, the factor
 * of each offer modifier, and the JSON form of two tuning records. A renamed key or field would
 * fail here.
 */
#include "gameplay/root/DifficultyTesting.h"
#include "gameplay/root/FlowTesting.h"
#include "gameplay/root/OfferDefines.h"
#include "gameplay/root/SaveDefines.h"
#include "platform/data/JsonRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

TEST(SaveDefines, StoredIntegerKeysAreTheMembersNames)
{
    EXPECT_EQ(SaveDefines::Name(SaveDefines::KeyInt::QUALITY), "QUALITY");
    EXPECT_EQ(SaveDefines::Name(SaveDefines::KeyInt::NEWS_SEQ), "NEWS_SEQ");
    EXPECT_EQ(SaveDefines::Name(SaveDefines::KeyString::PRIZES), "PRIZES");
    // No member has the value 5.
    EXPECT_EQ(SaveDefines::Name(static_cast<SaveDefines::KeyString>(5)), "");
    EXPECT_EQ(SaveDefines::ParseKeyInt("RATE_US_STATUS"), SaveDefines::KeyInt::RATE_US_STATUS);
    // The lookup is case-sensitive: QUALITY is a key, its lower-case spelling gives no value.
    EXPECT_EQ(SaveDefines::ParseKeyInt("quality"), std::nullopt);
}

// The tuple holds the modifier's number, its expected factor and whether it counts as a discount.
class DiscountMult : public testing::TestWithParam<std::tuple<int, float, bool>> {};

TEST_P(DiscountMult, GivesTheFactorOfEachDiscountAndZeroOtherwise)
{
    const auto [mod, factor, discounted] = GetParam();
    // A factor of 0 stands for no discount, as for modifier 0, so a price multiplied by it without
    // asking IsDiscounted would become 0.
    EXPECT_FLOAT_EQ(OfferDefines::GetDiscountMult(static_cast<OfferDefines::OfferModifiers>(mod)), factor);
    EXPECT_EQ(OfferDefines::IsDiscounted(static_cast<OfferDefines::OfferModifiers>(mod)), discounted);
}

INSTANTIATE_TEST_SUITE_P(Modifiers, DiscountMult,
                         testing::Values(std::tuple(0, 0.0f, false), std::tuple(1, 0.9f, true), std::tuple(2, 0.8f, true),
                                         std::tuple(3, 0.75f, true), std::tuple(4, 0.5f, true), std::tuple(5, 0.0f, false),
                                         std::tuple(100, 0.0f, false)),
                         [](const auto& info) { return "mod" + std::to_string(std::get<0>(info.param)); });

TEST(TuningRecords, DefaultsAndJsonKeys)
{
    const DifficultyTesting difficulty;
    // The whole text is compared, so member order and number format count too: the range is
    // written as the integer 500, though its accessor is compared as a float.
    EXPECT_EQ(platform::JsonRecord::Write(difficulty), R"({"maxGap":7.0,"difficultyCurve":0.5,"difficultyRange":500})");
    EXPECT_FLOAT_EQ(difficulty.DifficultyRange(), 500.0f);
    const FlowTesting flow;
    EXPECT_EQ(platform::JsonRecord::Write(flow),
              R"({"newPrizeIntervalHours":24.0,"newCoinsIntervalHours":8.0,"prizeTimeModifier":1.0})");
}

TEST(TuningRecords, ARemoteValueNamingOneFieldKeepsTheOthers)
{
    // The starting values differ from the defaults 7, 0.5 and 500, so a field reset to its default
    // would be noticed.
    DifficultyTesting difficulty(9.0f, 0.25f, 300);
    ASSERT_TRUE(platform::JsonRecord::Overwrite(R"({"maxGap": 4.5})", difficulty));
    EXPECT_FLOAT_EQ(difficulty.MaxGap(), 4.5f);
    EXPECT_FLOAT_EQ(difficulty.DifficultyCurve(), 0.25f);
    EXPECT_FLOAT_EQ(difficulty.DifficultyRange(), 300.0f);
}
