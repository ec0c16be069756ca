/*
 * Drives a GameStateMachine inside a booted game world and pins down how it switches, registers
 * and looks up states. The states it registers append each enter and exit to one journal vector
 * owned by the fixture, so a test can compare the exact order of the calls. The fixture loads the
 * world before it builds its own machine, because that machine is handed the running Game
 * instance. The last test leaves that machine aside and asks the game's static accessors about the
 * state the game itself loaded into.
 */
#include "../root/GameWorld.h"

#include "gameplay/root/Game.h"
#include "gameplay/states/GameStateBase.h"
#include "gameplay/states/GameStateMachine.h"
#include "gameplay/states/GameStateResults.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A state that writes down what the machine does to it.
class JournalState : public GameStateMachine::GameStateBase {
public:
    JournalState(std::string id, std::vector<std::string>& journal) : m_id(std::move(id)), m_journal(journal) {}
    std::string GetId() const override { return m_id; }
    void OnEnter(const EntryDataBase*) override { m_journal.push_back("enter " + m_id); }
    void OnExit() override { m_journal.push_back("exit " + m_id); }

private:
    std::string m_id;
    // Held by reference so that the states of one test write to the same list; the vector must
    // outlive them.
    std::vector<std::string>& m_journal;
};

// Adds nothing but a distinct type, so that a lookup by type can tell it from its base.
class OtherJournalState : public JournalState {
    using JournalState::JournalState;
};

class StateMachine : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // null machine.
        ASSERT_TRUE(world.Boot());
        ASSERT_TRUE(world.RunUntilLoaded());
        machine = std::make_unique<GameStateMachine>(*Game::Instance());
        auto a = std::make_unique<JournalState>("a", journal);
        // The raw pointer is taken before the move, because the machine owns the state afterwards.
        stateA = a.get();
        machine->AddState(std::move(a));
        machine->AddState(std::make_unique<JournalState>("b", journal));
    }

    game_tests::GameWorld world;
    // Members are destroyed in reverse order: the machine goes first, then the journal its states
    // refer to, then the world.
    std::vector<std::string> journal;
    std::unique_ptr<GameStateMachine> machine;
    JournalState* stateA = nullptr;
};

TEST_F(StateMachine, SwitchingExitsTheCurrentStateBeforeEnteringTheNext)
{
    EXPECT_EQ(machine->CurrentStateID(), "");
    EXPECT_EQ(machine->PrevStateID(), "");
    machine->SwitchState("a");
    machine->SwitchState("b");
    EXPECT_EQ(journal, (std::vector<std::string>{"enter a", "exit a", "enter b"}));
    EXPECT_EQ(machine->CurrentStateID(), "b");
    EXPECT_EQ(machine->PrevStateID(), "a");
}

TEST_F(StateMachine, AnUnknownIdThrowsAndChangesNothing)
{
    machine->SwitchState("a");
    // The lookup has to fail before the current state is left, or the journal below would also
    // hold "exit a".
    EXPECT_THROW(machine->SwitchState("nowhere"), std::out_of_range);
    EXPECT_EQ(machine->CurrentStateID(), "a");
    EXPECT_EQ(machine->PrevStateID(), "");
    EXPECT_EQ(journal, (std::vector<std::string>{"enter a"}));
}

TEST_F(StateMachine, TheSameIdExitsAndReentersWithItsClockAtZero)
{
    machine->SwitchState("a");
    // One update on each side of a frame brings the state's clock above zero, so the zero after
    // re-entry proves a reset.
    stateA->UpdateState();
    world.Frames(1);
    stateA->UpdateState();
    EXPECT_GT(stateA->StateTime(), 0.0f);
    machine->SwitchState("a");
    EXPECT_EQ(journal, (std::vector<std::string>{"enter a", "exit a", "enter a"}));
    EXPECT_EQ(stateA->StateTime(), 0.0f);
    EXPECT_EQ(machine->PrevStateID(), "a");
}

TEST_F(StateMachine, GetStateFindsTheFirstRegisteredOfItsType)
{
    auto first = std::make_unique<OtherJournalState>("c", journal);
    OtherJournalState* firstPtr = first.get();
    machine->AddState(std::move(first));
    machine->AddState(std::make_unique<OtherJournalState>("d", journal));
    EXPECT_EQ(machine->GetState<OtherJournalState>(), firstPtr);
    // "b" is a JournalState too, and "c" and "d" are by inheritance; "a" wins because it was
    // registered before them.
    EXPECT_EQ(machine->GetState<JournalState>(), stateA);
    machine->SwitchState("d");
    EXPECT_EQ(machine->GetCurrentState<OtherJournalState>()->GetId(), "d");
    EXPECT_EQ(machine->GetCurrentState<Game::GameStateResults>(), nullptr);
}

TEST_F(StateMachine, AStateAddedUnderATakenIdReplacesTheFirst)
{
    auto replacement = std::make_unique<OtherJournalState>("a", journal);
    OtherJournalState* replacementPtr = replacement.get();
    machine->AddState(std::move(replacement));
    machine->SwitchState("a");
    EXPECT_EQ(machine->CurrentState(), replacementPtr);
    EXPECT_EQ(machine->GetState<OtherJournalState>(), replacementPtr);
}

TEST_F(StateMachine, TheResultsStateInsistsOnItsEntryRecord)
{
    machine->AddState(std::make_unique<Game::GameStateResults>());
    try {
        machine->SwitchState(Game::GameStateResults::ID);
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Entry Data Required, must be GameStateResults.EntryData");
    }
    // With the record supplied the same switch goes through, although the attempt before it threw.
    const Game::GameStateResults::EntryData entry;
    EXPECT_NO_THROW(machine->SwitchState(Game::GameStateResults::ID, &entry));
}

TEST(GameStates, HomeIsCurrentOnceLoadedAndTheOtherAccessorThrows)
{
    game_tests::GameWorld world;
    ASSERT_TRUE(world.Boot());
    ASSERT_TRUE(world.RunUntilLoaded());
    EXPECT_EQ(Game::StateCurrentId(), "home");
    EXPECT_NO_THROW(Game::StateHome());
    try {
        Game::StatePlaying();
        FAIL() << "no error";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Expecting current state to be GameStatePlaying. Actually home");
    }
}

} // namespace
