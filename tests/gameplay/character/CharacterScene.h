#pragma once

#include "gameplay/root/GameWorld.h"

#include "platform/math/Vector2.h"

#include <string>

class Player;

namespace platform {
class SceneObject;
}

namespace game_tests {

// The loaded game with a stage of its own: static Environment boxes to stand on, the water
// below them and a character made from a head's template.
class CharacterScene {
public:
    CharacterScene();

    platform::Engine& Engine() { return world.Engine(); }
    // A static box on the layer Environment whose top is at `top`.
    platform::SceneObject& Block(platform::Vector2 centre, float top, float width = 4.0f);
    // The water's collider, tagged "Death", along y = 0.
    platform::SceneObject& Water();
    // The head standing with its feet at `feet`, set up for a run.
    Player& Spawn(const std::string& headId, platform::Vector2 feet, bool isPlayer = true);

    void Press();
    void Release();
    void Frames(int count) { world.Frames(count); }
    bool SaveShot(const std::string& name);

    GameWorld world;
    bool loaded = false;
};

} // namespace game_tests
