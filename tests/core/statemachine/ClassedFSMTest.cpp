/*
 * Tests a state machine whose states are objects that it owns and finds by string id or by exact
 * class. The states here append each callback to one shared list, so a test can compare the whole
 * order of init, exit, enter and update at once. Init has to run first: it binds every state to
 * the machine and enters the first one. After that SwitchState moves between ids and the update
 * calls go to the current state.
 */
#include "core/statemachine/ClassedFSM.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using LGF::StateMachine::ClassedFSM;
using LGF::StateMachine::ClassedFSMState;

// Keeps a reference to the caller's event list, so that list must outlive the state.
class RecordingState : public ClassedFSMState {
public:
    RecordingState(std::string id, std::vector<std::string>& events)
        : m_id(std::move(id))
        , m_events(events)
    {
    }
    std::string GetId() const override { return m_id; }
    void Init(ClassedFSM& parent) override
    {
        // The base call stores the parent that Parent() returns; leaving it out would lose the
        // link to the machine.
        ClassedFSMState::Init(parent);
        m_events.push_back("init " + m_id);
    }
    void OnEnter() override { m_events.push_back("enter " + m_id); }
    void OnExit() override { m_events.push_back("exit " + m_id); }
    void UpdateState() override { m_events.push_back("update " + m_id); }
    void UpdateStateFixed() override { m_events.push_back("fixed " + m_id); }
    ClassedFSM* Parent() const { return m_parent; }

private:
    std::string m_id;
    std::vector<std::string>& m_events;
};

// Behaves the same but is a distinct type, which gives the lookup by class something to tell
// apart.
class OtherState : public RecordingState {
public:
    using RecordingState::RecordingState;
};

class ClassedFSMTest : public ::testing::Test {
protected:
    // Each pair holds an id and whether to build an OtherState. Init is left to the test, since it
    // hands the states the address of the machine.
    ClassedFSM Make(std::vector<std::pair<std::string, bool>> ids)
    {
        std::vector<std::unique_ptr<ClassedFSMState>> states;
        for (const auto& [id, other] : ids) {
            if (other)
                states.push_back(std::make_unique<OtherState>(id, m_events));
            else
                states.push_back(std::make_unique<RecordingState>(id, m_events));
        }
        return ClassedFSM(std::move(states));
    }

    std::vector<std::string> m_events;
};

TEST_F(ClassedFSMTest, InitBindsEveryStateAndEntersTheFirst)
{
    ClassedFSM fsm = Make({{"home", false}, {"play", false}});
    fsm.Init();
    EXPECT_EQ(m_events, (std::vector<std::string>{"init home", "init play", "enter home"}));
    EXPECT_EQ(fsm.CurrentStateID(), "home");
    EXPECT_EQ(fsm.PrevState(), nullptr);
    EXPECT_EQ(fsm.GetState<RecordingState>()->Parent(), &fsm);
}

TEST_F(ClassedFSMTest, SwitchExitsTheOldAndEntersTheNew)
{
    ClassedFSM fsm = Make({{"home", false}, {"play", false}});
    fsm.Init();
    m_events.clear();
    fsm.SwitchState("play");
    fsm.UpdateFSM();
    fsm.UpdateFSMFixed();
    EXPECT_EQ(m_events, (std::vector<std::string>{"exit home", "enter play", "update play", "fixed play"}));
    EXPECT_EQ(fsm.PrevState()->GetId(), "home");
}

TEST_F(ClassedFSMTest, SwitchToTheSameStateReentersIt)
{
    ClassedFSM fsm = Make({{"home", false}});
    fsm.Init();
    m_events.clear();
    fsm.SwitchState("home");
    EXPECT_EQ(m_events, (std::vector<std::string>{"exit home", "enter home"}));
    // Re-entering a state makes it its own predecessor.
    EXPECT_EQ(fsm.PrevState(), fsm.CurrentState());
}

TEST_F(ClassedFSMTest, LaterDuplicateIdWinsTheLookup)
{
    ClassedFSM fsm = Make({{"a", false}, {"a", true}});
    fsm.Init();
    // Both states are called "a", and the current one is the second object, so the start state is
    // found by id and not by position.
    EXPECT_EQ(fsm.CurrentState(), fsm.GetState<OtherState>());
}

TEST_F(ClassedFSMTest, GetStateMatchesTheExactTypeOnly)
{
    ClassedFSM fsm = Make({{"other", true}, {"plain", false}});
    fsm.Init();
    ASSERT_NE(fsm.GetState<RecordingState>(), nullptr);
    // OtherState comes first and derives from RecordingState, so a lookup that accepted derived
    // classes would return "other". The base class matches nothing for the same reason.
    EXPECT_EQ(fsm.GetState<RecordingState>()->GetId(), "plain");
    EXPECT_EQ(fsm.GetState<OtherState>()->GetId(), "other");
    EXPECT_EQ(fsm.GetState<ClassedFSMState>(), nullptr);
}

TEST_F(ClassedFSMTest, ErrorsForNoStatesAndUnknownIds)
{
    ClassedFSM empty;
    EXPECT_THROW(empty.Init(), std::logic_error);
    EXPECT_EQ(empty.CurrentStateID(), "");
    empty.UpdateFSM(); // no state: nothing to run

    ClassedFSM fsm = Make({{"home", false}});
    fsm.Init();
    m_events.clear();
    EXPECT_THROW(fsm.SwitchState("nowhere"), std::out_of_range);
    // No exit was recorded, so the id is looked up before the current state is left, and a failed
    // switch changes nothing.
    EXPECT_TRUE(m_events.empty());
    EXPECT_EQ(fsm.CurrentStateID(), "home");
}

} // namespace
