#pragma once

#include "QuietLog.h"

#include "gameplay/root/GameWorld.h"

#include <functional>

namespace bench {

// The game on the real assets as the tests start it, loaded and its home entry finished, with
// its log lines silenced. The default store is a player who has answered the age question, so
// no consent dialog holds home up.
class LoadedGame {
public:
    using Seed = std::function<void(platform::SettingsStore&)>;
    explicit LoadedGame(const Seed& seed = game_tests::SeedAnsweredConsent);

    bool Loaded() const { return m_loaded; }
    void Frame() { m_world.Frames(1); }
    // Frames until home lets a run start (or the limit), then starts one; whether it is playing.
    bool StartRun(int limit = 900);
    static bool IsPlaying();
    static bool HomeReady();
    platform::Engine& Engine() { return m_world.Engine(); }

private:
    QuietLog m_quiet; // outlives the world, whose teardown logs too
    game_tests::GameWorld m_world;
    bool m_loaded = false;
};

} // namespace bench
