/*
 * Draws one small scene through the renderer and checks a few pixels of it, so that materials,
 * sprites, sorting, particles and text all run together. The fixture sets up the screen and
 * camera; one helper adds mesh quads, the other adds sprites loaded from asset files. The test
 * builds the level back to front, runs twenty frames, saves a screenshot, then compares the last
 * frame with expected colours. The sample points come from the same camera that drew the scene, so
 * they follow it if it is moved.
 */
#include "VideoTestScene.h"

#include "platform/video/MeshRenderer.h"
#include "platform/video/ParticleSystem.h"
#include "platform/video/SortingGroup.h"
#include "platform/video/SortingLayers.h"
#include "platform/video/SpriteLibrary.h"
#include "platform/video/WorldText.h"
#include "support/TestPaths.h"

#include <cstdlib>
#include <filesystem>

using namespace platform;
using namespace video_test;

namespace {

// A little level: sky, water, tinted scenery far back, pillars, a head, a coin, a burst of
// particles and a line of text. BOPPLE_FIXTURE_SHOT names a PNG to keep the picture.
class FixtureScene : public ::testing::Test {
protected:
    FixtureScene() : scene(270, 480)
    {
        // The camera stands 14 units from the plane z = 0. Half the screen, 240 pixels, covers 14
        // * tan(35 degrees), about 9.8 units, so one unit there is about 24.5 pixels.
        scene.cameraObject->GetTransform().SetPosition({0, 5, -14});
        scene.camera->fieldOfView = 70.0f;
        scene.camera->backgroundColor = Color::Black();
        sprites = &scene.GetRenderer().Sprites();
    }

    // Gives each surface a material of its own, so a change to one surface's material cannot reach
    // another surface.
    MeshRenderer& Surface(const char* name, MaterialLook look, Vector2 size, Vector3 position, Vector3 euler, int layer)
    {
        SceneObject& object = scene.engine.GetScene().CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles(euler);
        auto& mesh = object.AddComponent<MeshRenderer>();
        mesh.SetMesh(Mesh::Quad(size));
        mesh.SetSharedMaterial(std::make_shared<Material>(look));
        mesh.SetSortingLayerId(layer);
        return mesh;
    }

    SpriteRenderer& Art(const char* name, const char* asset, Vector3 position, float scale, int layer, int order = 0)
    {
        auto sprite = sprites->Load(asset, 256);
        // A fatal ASSERT would not compile in a function that returns a value, so a failed load is
        // recorded here together with the asset's name.
        EXPECT_NE(sprite, nullptr) << asset;
        SpriteRenderer& renderer = scene.AddSprite(name, sprite, position, layer, order);
        renderer.GetTransform().SetLocalScale({scale, scale, 1});
        return renderer;
    }

    VideoScene scene;
    // Points into the renderer held by scene, so it can be set only once scene is built and must
    // not outlive it.
    SpriteLibrary* sprites = nullptr;
};

TEST_F(FixtureScene, DrawsTheLittleLevel)
{
    // The quad spans y from -10 to 410 at depth 504, where the view reaches up to about y = 358,
    // so the sky fills the top of the screen.
    MeshRenderer& sky = Surface("sky", MaterialLook::Sky, {900, 420}, {0, 200, 490}, {0, 0, 0}, SortingLayers::Sky);
    sky.GetMaterial().SetColor("_Horizon", Color(1.0f, 0.85f, 0.7f));
    sky.GetMaterial().SetColor("_Sky", Color(0.25f, 0.5f, 0.9f));
    sky.GetMaterial().SetFloat("_SkyPower", 0.6f);

    // The water lies flat from the pillars' feet to the horizon.
    MeshRenderer& water =
        Surface("water", MaterialLook::Water, {900, 500}, {0, 0, 240}, {90, 0, 0}, SortingLayers::Water);
    // Replaces the layer given at creation: the water shares the scenery's layer, and its order -1
    // lies below the far pillars' 20 to 17.
    water.SetSortingLayerId(SortingLayers::Scenery);
    water.SetSortingOrder(-1);
    water.GetMaterial().SetColor("_Water", Color(0.1f, 0.35f, 0.6f));
    water.GetMaterial().SetColor("_Horizon", Color(0.6f, 0.8f, 0.9f));
    water.GetMaterial().SetColor("_RippleColor", Color(0.85f, 0.95f, 1.0f, 0.6f));
    scene.GetRenderer().SetGlobalFloat("_Offset", 0.0f);

    // One material serves all four far pillars, so these values are set once and none of the
    // pillars asks for its own copy.
    auto scenery = std::make_shared<Material>(MaterialLook::Scenery);
    scenery->SetFloat("_Hue", 0.55f);
    scenery->SetFloat("_HueUniformity", 0.8f);
    scenery->SetFloat("_Saturation", -0.3f);
    scenery->SetColor("_Horizon", Color(0.85f, 0.85f, 0.9f));
    scenery->SetFloat("_FogClose", 0.05f);
    scenery->SetFloat("_FogFar", 0.9f);
    for (int i = 0; i < 4; ++i) {
        // Depth, size and order change together: z runs 40, 130, 220, 310 while the scale grows 3,
        // 6, 9, 12 and the order falls from 20 to 17, which ranks nearer pillars higher.
        const float z = 40.0f + i * 90.0f;
        SpriteRenderer& far = Art("far pillar", "sprites/pillar.svg", {-30.0f + i * 22.0f, 0.0f, z}, 3.0f + i * 3.0f,
                                  SortingLayers::Scenery, 20 - i);
        far.SetSharedMaterial(scenery);
        far.SetColor(Color(0.9f, 0.6f, 0.3f));
    }

    const float heights[3] = {-1.0f, 0.0f, -0.5f};
    for (int i = 0; i < 3; ++i) {
        SceneObject& pillar = scene.engine.GetScene().CreateObject("pillar");
        pillar.AddComponent<SortingGroup>().sortingLayerId = SortingLayers::Level;
        pillar.GetTransform().SetPosition({-4.0f + i * 4.0f, heights[i], 0.0f});
        SpriteRenderer& body = Art("body", "sprites/pillar.svg", {-4.0f + i * 4.0f, heights[i], 0.0f}, 2.0f,
                                   SortingLayers::Level);
        body.GetSceneObject().SetParent(&pillar);
        body.SetColor(i == 1 ? Color::White() : Color(0.55f, 0.8f, 0.6f));
    }
    SpriteRenderer& head = Art("head", "sprites/head.svg", {0.0f, 4.2f, 0.0f}, 2.0f, SortingLayers::Player);
    SpriteRenderer& coin = Art("coin", "sprites/coin.svg", {4.0f, 5.5f, 0.0f}, 2.0f, SortingLayers::Level, 5);

    SceneObject& burstObject = scene.engine.GetScene().CreateObject("burst");
    burstObject.GetTransform().SetPosition({-4.0f, 4.5f, 0.0f});
    auto& burst = burstObject.AddComponent<ParticleSystem>();
    burst.bursts = {{0.0f, 40, 1, 0.01f}};
    // With no steady rate, the burst is the only source of particles.
    burst.rateOverTime = 0.0f;
    burst.spread = 70.0f;
    burst.startSpeed = 3.0f;
    burst.startSpeedMax = 6.0f;
    burst.startSize = 0.35f;
    // Long enough for particles to last through all twenty frames, as long as a frame steps less
    // than 0.1 s.
    burst.startLifetime = 2.0f;
    burst.gravity = 6.0f;
    burst.startColor = Color(1.0f, 0.95f, 0.6f);
    burst.useColorOverLifetime = true;
    burst.colorOverLifetime.SetKeys({{Color(1, 1, 0.6f), 0.0f}, {Color(1, 0.4f, 0.2f), 1.0f}}, {{1, 0}, {0, 1}});
    burst.SetSortingLayerId(SortingLayers::Player);
    burst.SetSortingOrder(10);

    SceneObject& textObject = scene.engine.GetScene().CreateObject("text");
    textObject.GetTransform().SetPosition({0.0f, 10.5f, 0.0f});
    auto& text = textObject.AddComponent<WorldText>();
    // Hex escapes keep the bytes of the non-ASCII part the same whatever encoding the compiler
    // assumes for the source.
    text.SetText("Bopple 12 \xD0\xA1\xD1\x87\xD1\x91\xD1\x82 \xE6\x97\xA5\xE6\x9C\xAC \xED\x95\x9C\xEA\xB5\xAD");
    text.SetPixelSize(48);
    text.SetPixelsPerUnit(70.0f);
    text.SetColor(Color(0.1f, 0.1f, 0.2f));
    text.SetSortingLayerId(SortingLayers::UI);

    PixelImage frame;
    // Several frames let the burst spread out before the picture is judged; only the last image is
    // kept.
    for (int i = 0; i < 20; ++i) frame = scene.Frame();

    testing_support::TempDir dir;
    const char* keep = std::getenv("BOPPLE_FIXTURE_SHOT");
    // An empty variable counts as unset, and the null test has to come first because getenv
    // returns null for a missing name.
    const std::string path = keep && *keep ? std::string(keep) : (dir.Path() / "fixture.png").string();
    ASSERT_TRUE(scene.GetRenderer().SaveScreenshot(path));
    EXPECT_TRUE(std::filesystem::exists(path));

    // Screen y counts from the bottom but image rows count from the top, hence the flip. The head
    // at y = 4.2 is 0.8 units below the camera, so its screen y is about 220 and its row 479 - 220
    // = 259. There is no bounds check, so points must be in view.
    const auto pixelOf = [&](Vector3 world) {
        const Vector3 screen = scene.camera->WorldToScreenPoint(world);
        return frame.At(static_cast<int>(screen.x), frame.height - 1 - static_cast<int>(screen.y));
    };
    EXPECT_TRUE(Near(pixelOf(head.GetTransform().Position()), Color(1.0f, 0.81f, 0.25f), 0.1f)) << "the face";
    EXPECT_TRUE(Near(pixelOf(coin.GetTransform().Position() + Vector3{0.5f, 0.0f, 0}), Color(0.95f, 0.72f, 0.02f), 0.1f))
        << "the coin's gold";
    // The top of the view meets the sky quad about 87 percent of the way up, so some horizon
    // colour may remain; the tolerance is a little wider for that.
    EXPECT_TRUE(Near(frame.At(135, 2), Color(0.25f, 0.5f, 0.9f), 0.12f)) << "sky at the top";
    EXPECT_GT(burst.ParticleCount(), 10u);
}

} // namespace
