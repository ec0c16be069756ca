/*
 * Builds small physics scenes for character tests in a headless engine with the game's components
 * registered. A test places blocks or water, spawns a character above them, then alternates
 * pointer input with frames of 1/60 s and reads the pose back.
 */
#include "CharacterScene.h"

#include "core/scene/Layers.h"
#include "gameplay/camera/GameCamera.h"
#include "gameplay/character/Player.h"
#include "gameplay/root/Game.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "gameplay/root/PhysicsDefines.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/video/Camera.h"
#include "platform/video/Renderer.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace game_tests {

using LGF::Layers;

CharacterScene::CharacterScene() : engine(platform::EngineOptions::Headless())
{
    Game::RegisterComponents(engine.GetComponents());
    engine.Physics().SetGravity(PhysicsDefines::GRAVITY);
    // Spawn needs a template to build from, so this tells beforehand whether one exists.
    loaded = engine.GetTemplates().Exists(Game::PlayerTemplatePath("tovrin"));
}

void CharacterScene::Frames(int count)
{
    for (int i = 0; i < count; ++i) engine.RunFrame(1.0f / 60.0f);
}

// Folds the rotation into -90 to 90 degrees; upright and upside down count alike because of the
// half-turn modulus. A z of 350 leaves 170, then -170, and adding 180 makes a lean of 10.
float CharacterScene::Lean(const Player& player)
{
    // Turning clockwise leans forward.
    float lean = -std::fmod(player.GetTransform().EulerAngles().z, 180.0f);
    if (lean > 90.0f) lean -= 180.0f;
    if (lean <= -90.0f) lean += 180.0f;
    return lean;
}

// Looks before stepping, so a pose that already fits returns true with no frame run. Ground
// contact and lean must hold together, and on success the engine stays at that frame.
bool CharacterScene::RollUntilLeaning(const Player& player, float minDegrees, float maxDegrees, int limit)
{
    for (int i = 0; i < limit; ++i) {
        const float lean = Lean(player);
        if (player.IsTouchingGround() && lean >= minDegrees && lean <= maxDegrees) return true;
        Frames(1);
    }
    return false;
}

platform::SceneObject& CharacterScene::AddCamera(platform::Vector2 centre)
{
    platform::SceneObject& lens = engine.GetScene().CreateObject("lens");
    lens.GetTransform().SetPosition({centre.x, centre.y, -14.0f});
    auto& camera = lens.AddComponent<platform::Camera>();
    camera.fieldOfView = 60.0f;
    camera.backgroundColor = {0.55f, 0.8f, 0.95f, 1.0f};
    return lens;
}

// centre.x is the middle but centre.y the bottom edge. From y = -2 with top = 1 the height is 3
// and the box sits around -0.5. top has to lie above centre.y for the height to be positive.
platform::SceneObject& CharacterScene::Block(platform::Vector2 centre, float top, float width)
{
    platform::SceneObject& block = Engine().GetScene().CreateObject("block");
    block.SetLayer(Layers::ToInt(Layers::LayerIds::Environment));
    const float height = top - centre.y;
    block.GetTransform().SetPosition({centre.x, centre.y + height * 0.5f, 0.0f});
    block.AddComponent<platform::BoxCollider2D>().SetSize({width, height});
    return block;
}

platform::SceneObject& CharacterScene::Water()
{
    platform::SceneObject& water = Engine().GetScene().CreateObject("water");
    water.SetLayer(Layers::ToInt(Layers::LayerIds::Water));
    water.SetTag(Player::DEATH_TAG);
    // A box 2 high centred on -1 puts the surface at y = 0.
    water.GetTransform().SetPosition({0.0f, -1.0f, 0.0f});
    water.AddComponent<platform::BoxCollider2D>().SetSize({400.0f, 2.0f});
    return water;
}

// headId must name an existing template, as the instance is used directly. The lift of 1.26 leaves
// 0.01 between the jaw's box and feet.y.
Player& CharacterScene::Spawn(const std::string& headId, platform::Vector2 feet, bool isPlayer)
{
    platform::SceneObject* object = Engine().GetTemplates().Instantiate(Game::PlayerTemplatePath(headId));
    Player& player = *object->GetComponent<Player>();
    // Feet to origin: the lower jaw's box ends 1.25 below the head's centre.
    object->GetTransform().SetPosition({feet.x, feet.y + 1.26f, 0.0f});
    player.Init(headId, Player::Mode::PLAYING);
    player.InitSession(isPlayer);
    return player;
}

// Presses the middle of a 540 x 960 screen; Release uses the same point, so the pointer doesn't
// move in between.
void CharacterScene::Press()
{
    Engine().GetInput().PressPointer({270.0f, 480.0f});
}

void CharacterScene::Release()
{
    Engine().GetInput().ReleasePointer({270.0f, 480.0f});
}

// Without the folder variable no picture is written and the result is true, so a test can require
// success either way.
bool CharacterScene::SaveShot(const std::string& name)
{
    const char* folder = std::getenv("BOPPLE_SHOT_DIR");
    if (!folder) return true;
    return Engine().Renderer().SaveScreenshot((std::filesystem::path(folder) / (name + ".png")).string());
}

} // namespace game_tests
