/*
 * Checks how custom analytics events are worded and which calls produce one. The table-driven
 * suite calls the static range formatter directly and needs no services. The fixture tests build a
 * cloud world, initialise the provider, let the dependency check answer, then make a call and read
 * back what reached the world's analytics. That order matters, because the provider is exercised
 * here with the shared start already finished.
 */
#include "../support/CloudWorld.h"
#include "AnalyticsTestSupport.h"

#include "progress/prizes/PrizeRecord.h"
#include "services/analytics/AnalyticsProviderCustom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using services_tests::CloudWorld;

namespace {

struct SteppedCase {
    std::int64_t value, step, max;
    std::string text;
};

std::string SteppedName(const testing::TestParamInfo<SteppedCase>& info)
{
    // GoogleTest accepts letters, digits and underscores in a case name, so a minus sign is
    // spelled out: value -3 with step 10 and max 100 becomes minus3_step10_max100.
    auto number = [](std::int64_t n) { return n < 0 ? "minus" + std::to_string(-n) : std::to_string(n); };
    return number(info.param.value) + "_step" + number(info.param.step) + "_max" + number(info.param.max);
}

class FormatStepped : public testing::TestWithParam<SteppedCase> {};

TEST_P(FormatStepped, GivesTheRangeText)
{
    const SteppedCase& row = GetParam();
    EXPECT_EQ(AnalyticsProviderCustom::FormatStepped(row.value, row.step, row.max), row.text);
}

// The rows expect ranges that widen by powers of the step: 42 falls in a band of 10 and gives
// 40-49, 250 in a band of 100 and gives 200-299, and 5 with step 2 in a band of 4 and gives 4-7.
// Values below the step, negatives, and steps of 0 or 1 give the plain number. Reaching max gives
// the open form, so 99 is still 90-99 but 100 is 100+.
INSTANTIATE_TEST_SUITE_P(Rows, FormatStepped,
                         testing::Values(SteppedCase{7, 10, 100, "7"}, SteppedCase{42, 10, 100, "40-49"},
                                         SteppedCase{99, 10, 100, "90-99"}, SteppedCase{100, 10, 100, "100+"},
                                         SteppedCase{250, 10, 1000, "200-299"}, SteppedCase{999, 10, 1000, "900-999"},
                                         SteppedCase{1000, 10, 1000, "1000+"}, SteppedCase{-3, 10, 100, "-3"},
                                         SteppedCase{10, 10, 100, "10-19"}, SteppedCase{0, 10, 100, "0"},
                                         SteppedCase{57, 1, 100, "57"}, SteppedCase{57, 0, 100, "57"},
                                         SteppedCase{5, 2, 100, "4-7"}),
                         SteppedName);

class AnalyticsCustomTest : public testing::Test {
protected:
    CloudWorld world;
    // Built from members of world, so it has to be declared after it.
    AnalyticsProviderCustom analytics{world.cloud, world.analytics};

    void SetUp() override
    {
        analytics.Init([] { return true; }, std::nullopt);
        world.PumpCheck();
    }
};

TEST_F(AnalyticsCustomTest, ProgressIsThinnedAsSectionsGrow)
{
    // The numbers fit a spacing of 1 below 10, 5 below 100, 50 below 1000 and 100 from there on:
    // 950 is sent, while 1050 is held back although it is a multiple of 50.
    const std::vector<int> sent = {0, 9, 10, 15, 95, 100, 150, 950, 1000, 1100};
    const std::vector<int> kept = {11, 98, 99, 120, 998, 999, 1050};
    // The held-back sections go first, so one that slipped through would stand at the front of the
    // list and break the comparison.
    for (int section : kept) analytics.LogProgress(section);
    for (int section : sent) analytics.LogProgress(section);
    std::vector<std::string> expected;
    for (int section : sent) expected.push_back("section_" + std::to_string(section));
    EXPECT_EQ(services_tests::EventNames(world.analytics), expected);
}

TEST_F(AnalyticsCustomTest, RunResultCarriesRangesAndProgressInOrder)
{
    // The run count comes first and the score second, while the event lists score before runs: 42
    // becomes score=40-49 and 1234 becomes runs=1000+.
    analytics.RunComplete(1234, 42, true);
    analytics.RunComplete(3, 7, false);
    ASSERT_EQ(world.analytics.Events().size(), 2u);
    // std::get throws if a parameter holds something other than text, so this also checks that the
    // numbers and the flag are sent as strings.
    auto texts = [](const platform::AnalyticsEventRecord& event) {
        std::vector<std::string> found;
        for (const auto& parameter : event.parameters)
            found.push_back(parameter.name + "=" + std::get<std::string>(parameter.value));
        return found;
    };
    EXPECT_EQ(world.analytics.Events()[0].name, "result");
    EXPECT_EQ(texts(world.analytics.Events()[0]), (std::vector<std::string>{"score=40-49", "runs=1000+", "progressed=true"}));
    EXPECT_EQ(texts(world.analytics.Events()[1]), (std::vector<std::string>{"score=7", "runs=3", "progressed=false"}));
}

TEST_F(AnalyticsCustomTest, AWonPrizeNamesItsItem)
{
    PrizeRecord record;
    record.prize.itemId = "tovrin";
    analytics.ReportGotPrize(record);
    ASSERT_EQ(world.analytics.Events().size(), 1u);
    const auto& event = world.analytics.Events()[0];
    EXPECT_EQ(event.name, "wonPrize");
    ASSERT_EQ(event.parameters.size(), 1u);
    EXPECT_EQ(event.parameters[0].name, "prize");
    EXPECT_EQ(std::get<std::string>(event.parameters[0].value), "tovrin");
}

// The cloud is ready by now, so the empty list comes from these two calls themselves and not from
// a start that is still pending.
TEST_F(AnalyticsCustomTest, CurrencyChangesAreNotSent)
{
    analytics.ReportModifyCurrency("SO", 10);
    analytics.ReportFailedFetch();
    EXPECT_TRUE(world.analytics.Events().empty());
}

} // namespace
