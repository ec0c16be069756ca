#pragma once

#include "platform/engine/Engine.h"
#include "platform/storage/MemorySettingsStore.h"

#include <functional>
#include <memory>

class Game;

namespace game_tests {

// The game on the real assets, started the way the app starts it, over settings kept in
// memory. Frames are stepped by hand at 60 a second.
class GameWorld {
public:
    // `seed` writes stored values before the game starts.
    explicit GameWorld(const std::function<void(platform::SettingsStore&)>& seed = {});
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    // Loads the first scene; the host is made inside.
    bool Boot();
    void Frames(int count);
    // Frames until the load routine has finished (or the limit); whether it did.
    bool RunUntilLoaded(int limit = 60);

    platform::Engine& Engine() { return *m_engine; }
    platform::SettingsStore& Store() { return *m_store; }
    Game* GameObject() const;

private:
    platform::SettingsStore* m_store = nullptr;
    std::unique_ptr<platform::Engine> m_engine;
};

} // namespace game_tests
