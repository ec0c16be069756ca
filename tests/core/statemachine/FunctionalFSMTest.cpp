/*
 * Tests a state machine made of callbacks registered under string names. A switch runs the old
 * state's exit action, then the new state's enter action, and restarts the time in state, which
 * Update advances by a delta taken from a supplied function. The fixture registers three states
 * that log their actions to a list, and single tests replace an action to switch state from inside
 * a callback.
 */
#include "core/statemachine/FunctionalFSM.h"

#include "platform/log/LogCapture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using LGF::StateMachine::FunctionalFSM;

class FunctionalFSMTest : public ::testing::Test {
protected:
    // The machine gets a function and not a number, so a test can change m_delta between updates.
    FunctionalFSMTest()
        : m_fsm([this] { return m_delta; })
    {
        for (const std::string name : {"idle", "run", "jump"}) {
            // The name is captured by copy because the loop variable is gone by the time the
            // action runs.
            m_fsm.SetEnterFunc(name, [this, name](const std::optional<std::string>& from) {
                m_events.push_back("enter " + name + " from " + from.value_or("none"));
            });
            m_fsm.SetExitFunc(name, [this, name](const std::string& to) { m_events.push_back("exit " + name + " to " + to); });
            m_fsm.SetUpdateFunc(name, [this, name] { m_events.push_back("update " + name); });
        }
    }

    float m_delta = 0.5f;
    std::vector<std::string> m_events;
    // Declared last, so the delta and the event list that its callbacks use are built before it
    // and destroyed after it.
    FunctionalFSM m_fsm;
};

TEST_F(FunctionalFSMTest, FirstSwitchOnlyEntersWithNoneAsTheStateLeft)
{
    EXPECT_FALSE(m_fsm.State().has_value());
    m_fsm.SetState("idle");
    EXPECT_EQ(m_events, (std::vector<std::string>{"enter idle from none"}));
    EXPECT_EQ(m_fsm.State(), "idle");
    EXPECT_FALSE(m_fsm.StatePrev().has_value());
}

TEST_F(FunctionalFSMTest, SwitchExitsThenEntersAndRestartsTheTime)
{
    m_fsm.SetState("idle");
    m_fsm.Update();
    m_events.clear();
    m_fsm.SetState("run");
    EXPECT_EQ(m_events, (std::vector<std::string>{"exit idle to run", "enter run from idle"}));
    EXPECT_EQ(m_fsm.StatePrev(), "idle");
    // The earlier Update had brought the time to 0.5, so zero shows that the switch restarted it.
    EXPECT_EQ(m_fsm.Time(), 0.0f);
    m_events.clear();
    m_fsm.Update();
    EXPECT_EQ(m_events, (std::vector<std::string>{"update run"}));
}

TEST_F(FunctionalFSMTest, SwitchToTheCurrentStateChangesNothing)
{
    m_fsm.SetState("idle");
    m_fsm.SetState("run");
    m_fsm.Update();
    m_events.clear();
    m_fsm.SetState("run");
    EXPECT_TRUE(m_events.empty());
    // One update of 0.5 still stands; a real re-entry would have reset it to zero.
    EXPECT_EQ(m_fsm.Time(), 0.5f);
    EXPECT_EQ(m_fsm.StatePrev(), "idle");
}

TEST_F(FunctionalFSMTest, ToPreviousStateTwiceReturnsToTheStart)
{
    m_fsm.SetState("idle");
    m_fsm.SetState("run");
    m_fsm.ToPreviousState();
    EXPECT_EQ(m_fsm.State(), "idle");
    EXPECT_EQ(m_fsm.StatePrev(), "run");
    // Each return swaps the current and previous states, so idle and run alternate: run, idle,
    // run.
    m_fsm.ToPreviousState();
    EXPECT_EQ(m_fsm.State(), "run");
}

TEST_F(FunctionalFSMTest, ToPreviousStateWithoutOneDoesNothing)
{
    platform::LogCapture log;
    m_fsm.SetState("idle");
    m_events.clear();
    // The first SetState has no state to leave, so the previous one is still empty and the call
    // only logs.
    m_fsm.ToPreviousState();
    EXPECT_EQ(m_fsm.State(), "idle");
    EXPECT_TRUE(m_events.empty());
    EXPECT_TRUE(log.Contains("FunctionalFSM: no previous state to return to"));
}

TEST_F(FunctionalFSMTest, StatesMayHaveAnySubsetOfActions)
{
    // This name was never registered, yet it can be entered and timed like the others.
    m_fsm.SetState("bare"); // no actions at all
    m_fsm.Update();
    EXPECT_EQ(m_fsm.Time(), 0.5f);
    m_events.clear();
    m_fsm.SetState("idle");
    EXPECT_EQ(m_events, (std::vector<std::string>{"enter idle from bare"}));
}

TEST_F(FunctionalFSMTest, TimeScalingAndFinishing)
{
    m_fsm.SetState("idle");
    m_delta = 1.0f;
    m_fsm.Update();
    // One second of four gives 0.25.
    EXPECT_FLOAT_EQ(m_fsm.GetTimeScaled(4.0f), 0.25f);
    m_fsm.Update();
    EXPECT_FALSE(m_fsm.IsFinished(2.0f)); // exactly 2 s in state
    // The comparison is strict: 2 > 2 is false, while 2 > 1.99 is true.
    EXPECT_TRUE(m_fsm.IsFinished(1.99f));
    m_fsm.Update();
    // Three seconds of two would be 1.5, so the result is capped at 1.
    EXPECT_EQ(m_fsm.GetTimeScaled(2.0f), 1.0f);
}

TEST_F(FunctionalFSMTest, UpdateActionCanSwitchState)
{
    m_fsm.SetUpdateFunc("idle", [this] {
        m_events.push_back("idle tick");
        m_fsm.SetState("jump");
    });
    m_fsm.SetState("idle");
    m_events.clear();
    m_fsm.Update();
    // There is no "update jump" here: the new state waits for the next Update to run its own
    // action.
    EXPECT_EQ(m_events, (std::vector<std::string>{"idle tick", "exit idle to jump", "enter jump from idle"}));
    m_events.clear();
    m_fsm.Update();
    EXPECT_EQ(m_events, (std::vector<std::string>{"update jump"}));
}

TEST_F(FunctionalFSMTest, EnterActionCanMoveOnAtOnce)
{
    // The enter action calls SetState while the outer SetState is still running. The switch to
    // jump is complete enough by then for jump to become the previous state, and the outer call
    // must not put jump back when it resumes.
    m_fsm.SetEnterFunc("jump", [this](const std::optional<std::string>&) { m_fsm.SetState("run"); });
    m_fsm.SetState("idle");
    m_fsm.SetState("jump");
    EXPECT_EQ(m_fsm.State(), "run");
    EXPECT_EQ(m_fsm.StatePrev(), "jump");
    m_events.clear();
    m_fsm.Update();
    EXPECT_EQ(m_events, (std::vector<std::string>{"update run"}));
}

TEST_F(FunctionalFSMTest, TransitionFlagIsTheOwners)
{
    EXPECT_FALSE(m_fsm.IsInTransition());
    m_fsm.SetIsInTransition(true);
    m_fsm.SetState("idle");
    // A state switch leaves this flag alone; it changes only when the owner sets it.
    EXPECT_TRUE(m_fsm.IsInTransition());
}

} // namespace
