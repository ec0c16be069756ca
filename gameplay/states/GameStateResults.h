#pragma once

#include "gameplay/root/Game.h"
#include "gameplay/states/GameStateBase.h"
#include "platform/routine/RoutineHandle.h"
#include "ui/screens/UIResults.h"

#include <string>

// A results state kept for a results flow of its own; nothing enters it today.
class Game::GameStateResults : public GameStateMachine::GameStateBase {
public:
    static constexpr const char* ID = "results";

    // What the state needs on entry.
    struct EntryData : EntryDataBase {
        UIResults::ResultsSetup resultsSetup;
    };

    std::string GetId() const override { return ID; }
    // Throws std::invalid_argument unless handed an EntryData.
    void OnEnter(const EntryDataBase* entryData) override;
    void OnExit() override;

private:
    platform::RoutineHandle m_currentSequence;
};
