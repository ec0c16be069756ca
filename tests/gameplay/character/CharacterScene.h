#pragma once

#include "platform/engine/Engine.h"
#include "platform/math/Vector2.h"

#include <string>

class Player;

namespace platform {
class SceneObject;
}

namespace game_tests {

// A stage of its own, away from the game's level: the game's components and physics layers,
// static Environment boxes to stand on, the water below them and a character made from a
// head's template. There is no game root, so nothing spawns effects or follows with a camera.
class CharacterScene {
public:
    CharacterScene();

    platform::Engine& Engine() { return engine; }
    // A static box on the layer Environment whose top is at `top`.
    platform::SceneObject& Block(platform::Vector2 centre, float top, float width = 4.0f);
    // The water's collider, tagged "Death", along y = 0.
    platform::SceneObject& Water();
    // The head standing with its feet at `feet`, set up for a run.
    Player& Spawn(const std::string& headId, platform::Vector2 feet, bool isPlayer = true);

    void Press();
    void Release();
    void Frames(int count);
    // Frames until the head stands leaning forward by minDegrees to maxDegrees, as a player
    // waits for the roll before pressing (upside down counts the same: the jaws push either
    // way); whether it came within the limit.
    bool RollUntilLeaning(const Player& player, float minDegrees, float maxDegrees, int limit);
    // The head's lean forward in degrees, folded into (-90, 90].
    static float Lean(const Player& player);
    // A camera looking at the stage, for screenshots.
    platform::SceneObject& AddCamera(platform::Vector2 centre);
    // Written to $BOPPLE_SHOT_DIR when it is set.
    bool SaveShot(const std::string& name);

    platform::Engine engine;
    bool loaded = false;
};

} // namespace game_tests
