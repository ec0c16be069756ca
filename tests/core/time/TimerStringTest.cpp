/*
 * Checks how a count of seconds becomes clock text at a chosen accuracy, and when that text is
 * rebuilt. The table sends one accuracy and one time through a fresh timer. The later tests keep a
 * timer alive between calls, because the text it already holds affects what the next call shows.
 */
#include "core/time/TimerString.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace {

using LGF::TimerString;
using Accuracy = TimerString::Accuracy;

struct TimerCase {
    float seconds;
    Accuracy accuracy;
    const char* text;
};

void PrintTo(const TimerCase& c, std::ostream* out) { *out << c.text; }

class TimerStringCases : public ::testing::TestWithParam<TimerCase> {};

TEST_P(TimerStringCases, FormatsHoursMinutesSecondsAndHundredths)
{
    const TimerCase& c = GetParam();
    TimerString timer;
    timer.SetAccuracy(c.accuracy);
    timer.SetTime(c.seconds);
    EXPECT_EQ(timer.ToString(), c.text);
}

// 3725.5 is 3600 + 2 * 60 + 5.5, so SECONDS drops the half and gives 1:02:05, while MINUTES gives
// 1:02, to be read as hours and minutes. A zero hour is left out, but 5 seconds keeps its zero
// minute.
INSTANTIATE_TEST_SUITE_P(Texts, TimerStringCases,
                         ::testing::Values(TimerCase{3725.5f, Accuracy::SECONDS, "1:02:05"},
                                           TimerCase{65.25f, Accuracy::HUNDREDTHS, "1:05.25"},
                                           TimerCase{5.0f, Accuracy::SECONDS, "0:05"},
                                           TimerCase{600.0f, Accuracy::SECONDS, "10:00"},
                                           TimerCase{3725.5f, Accuracy::MINUTES, "1:02"},
                                           TimerCase{36000.0f, Accuracy::SECONDS, "10:00:00"},
                                           TimerCase{4200.0f, Accuracy::MINUTES, "1:10"}),
                         [](const auto& info) { return testing_support::CaseName(info.param.text); });

TEST(TimerString, RebuildsOnlyWhenTheWholeSecondsChange)
{
    TimerString timer;
    timer.SetTime(5.2f);
    EXPECT_EQ(timer.ToString(), "0:05");
    timer.SetTime(5.9f);
    EXPECT_EQ(timer.ToString(), "0:05");
    timer.SetAccuracy(Accuracy::MINUTES);
    EXPECT_EQ(timer.ToString(), "0:05") << "a coarser accuracy shows on the next second";
    // 61 is a new whole second, so the text is rebuilt with the pending MINUTES: one minute and no
    // hour part.
    timer.SetTime(61.0f);
    EXPECT_EQ(timer.ToString(), "1");
}

TEST(TimerString, HundredthsRebuildEveryTimeAndAtOnce)
{
    TimerString timer;
    timer.SetTime(7.0f);
    timer.SetAccuracy(Accuracy::HUNDREDTHS);
    EXPECT_EQ(timer.ToString(), "0:07.00");
    timer.SetTime(7.5f);
    EXPECT_EQ(timer.ToString(), "0:07.50");
}

} // namespace
