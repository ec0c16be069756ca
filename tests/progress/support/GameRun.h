#pragma once

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"

#include <chrono>
#include <filesystem>
#include <memory>

class Game;

namespace progress_tests {

// The whole game on the real assets, started the way the app starts it, over stored settings
// in a data folder that outlives the run, so a second run is the next start of the app.
class GameRun {
public:
    explicit GameRun(const std::filesystem::path& dataFolder,
                     platform::ManualClock::TimePoint start = std::chrono::sys_days{std::chrono::year{2026} / 3 / 14} +
                                                              std::chrono::hours{9});
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // Boots and runs frames until the load has finished; whether it did.
    bool Start(int frameLimit = 120);
    void Frames(int count);

    platform::Engine& Engine() { return *m_engine; }
    platform::ManualClock& Clock() { return *m_clock; }
    Game& TheGame() const;

private:
    platform::ManualClock* m_clock = nullptr;
    std::unique_ptr<platform::Engine> m_engine;
};

} // namespace progress_tests
