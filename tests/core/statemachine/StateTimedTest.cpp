/*
 * Checks a timed state machine: a switch restarts the elapsed time and records the state that was
 * left, while a separate countdown runs on. The tests pass time in through Update, so no real
 * clock is involved.
 */
#include "core/statemachine/StateTimed.h"

#include <gtest/gtest.h>

namespace {

// Exposes the state switch that derived classes use.
class Timed : public LGF::StateMachine::StateTimed {
public:
    using StateTimed::SetState;
};

TEST(StateTimed, StartsAtStateZero)
{
    Timed timed;
    EXPECT_EQ(timed.State(), 0);
    EXPECT_EQ(timed.StatePrev(), 0);
    EXPECT_EQ(timed.Time(), 0.0f);
}

TEST(StateTimed, SameStateWithoutReentryKeepsTheTime)
{
    Timed timed;
    timed.SetState(3, false);
    timed.Update(1.5f);
    timed.SetState(3, false);
    EXPECT_EQ(timed.Time(), 1.5f);
    EXPECT_EQ(timed.StatePrev(), 0);

    // With the flag true the same state is entered anew, so 3 becomes its own predecessor.
    timed.SetState(3, true);
    EXPECT_EQ(timed.Time(), 0.0f);
    EXPECT_EQ(timed.StatePrev(), 3);
}

TEST(StateTimed, SwitchKeepsTheCountdown)
{
    Timed timed;
    timed.SetTimeDown(2.0f);
    timed.Update(0.5f);
    timed.SetState(1, false);
    EXPECT_EQ(timed.TimeDown(), 1.5f);
    EXPECT_EQ(timed.Time(), 0.0f);
}

TEST(StateTimed, CountdownScaling)
{
    struct Row {
        float elapsed;
        float scaled;
        bool complete;
    };
    // Scaled is elapsed time over the countdown's length, held at 1: 1/3, 3/3, and 4/3 cut to 1.
    for (const Row row : {Row{1.0f, 1.0f / 3.0f, false}, Row{3.0f, 1.0f, true}, Row{4.0f, 1.0f, true}}) {
        Timed timed;
        timed.SetTimeDown(3.0f);
        timed.Update(row.elapsed);
        EXPECT_FLOAT_EQ(timed.GetTimeDownScaled(), row.scaled) << row.elapsed;
        EXPECT_EQ(timed.IsTimeDownComplete(), row.complete) << row.elapsed;
    }
    Timed idle; // neither time nor countdown: done, not a division by zero
    EXPECT_EQ(idle.GetTimeDownScaled(), 1.0f);
}

TEST(StateTimed, TimeScalingAndFinishing)
{
    Timed timed;
    timed.Update(2.0f);
    EXPECT_FLOAT_EQ(timed.GetTimeScaled(8.0f), 0.25f);
    EXPECT_EQ(timed.GetTimeScaled(1.0f), 1.0f);
    // The elapsed time must exceed the given length; 2.0 against 2.0 is not finished yet.
    EXPECT_FALSE(timed.IsFinished(2.0f));
    EXPECT_TRUE(timed.IsFinished(1.0f));
}

} // namespace
