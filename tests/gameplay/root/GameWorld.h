#pragma once

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/storage/MemorySettingsStore.h"
#include "support/ConsentSeed.h"

#include <filesystem>
#include <functional>
#include <string>
#include <memory>
#include <utility>

class Game;

namespace game_tests {

using testing_support::SeedAnsweredConsent;

// The game on the real assets, started the way the app starts it, over settings kept in
// memory. Frames are stepped by hand at 60 a second.
class GameWorld {
public:
    // `seed` writes stored values before the game starts; `assetRoot` replaces the real assets;
    // `clock` replaces the device's clock; `screen` is the screen's width and height in pixels.
    explicit GameWorld(const std::function<void(platform::SettingsStore&)>& seed = {},
                       const std::filesystem::path& assetRoot = {}, std::unique_ptr<platform::Clock> clock = nullptr,
                       std::pair<int, int> screen = {540, 960});
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    // Loads the first scene; the host is made inside.
    bool Boot();
    void Frames(int count);
    // Frames until the load routine has finished (or the limit); whether it did.
    bool RunUntilLoaded(int limit = 60);

    // Taps to continue on the results screen when it waits for that answer; whether it did.
    static bool ContinuePastResults();
    // A tap on the middle of an interface object: pressed on the next frame, let go on the one
    // after, both frames run.
    void TapOn(const platform::SceneObject& object);
    platform::Engine& Engine() { return *m_engine; }
    platform::SettingsStore& Store() { return *m_store; }
    Game* GameObject() const;

private:
    platform::SettingsStore* m_store = nullptr;
    std::unique_ptr<platform::Engine> m_engine;
};

// Copies the real assets to `to`, so a test can add or remove some.
void CopyAssets(const std::filesystem::path& to);
void WriteTemplate(const std::filesystem::path& assetRoot, const std::string& name, const std::string& json);

} // namespace game_tests
