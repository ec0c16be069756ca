/*
 * Covers the game camera at three levels. The first tests call its static functions, which turn a
 * mode, an orientation and a character's speed into zoom, offset and damping, and then into a
 * target point, with no engine at all. The next ones attach the component to a root object with a
 * child lens in a headless engine, step frames and read back position and field of view, which is
 * zoom times a base view of 125 in portrait or 70 in landscape. The last ones take the camera from
 * its template and from a booted game.
 */
#include "gameplay/camera/GameCamera.h"

#include "gameplay/root/Game.h"
#include "gameplay/root/GameWorld.h"

#include "platform/data/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/log/LogCapture.h"
#include "platform/video/Camera.h"
#include "platform/video/Renderer.h"
#include "platform/video/ScreenOrientation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using Mode = GameCamera::CameraMode;
using platform::Vector3;

// The two ways round of one 540 x 960 screen: 0.5625 and 1.7778.
constexpr float PORTRAIT_ASPECT = 540.0f / 960.0f;
constexpr float LANDSCAPE_ASPECT = 960.0f / 540.0f;

// Leaves the other inputs at their defaults and keeps landscape and aspect in agreement.
GameCamera::ModeInputs Inputs(Mode mode, bool landscape)
{
    GameCamera::ModeInputs inputs;
    inputs.mode = mode;
    inputs.landscape = landscape;
    inputs.aspect = landscape ? LANDSCAPE_ASPECT : PORTRAIT_ASPECT;
    return inputs;
}

// ---- The mode table: a character running at v ----

struct PlayingCase {
    std::string name;
    bool landscape;
    float velocity;
    float zoom;
    float lead;
};

class PlayingRow : public ::testing::TestWithParam<PlayingCase> {};

TEST_P(PlayingRow, ZoomAndLeadFollowTheCharactersSpeed)
{
    const PlayingCase& c = GetParam();
    GameCamera::ModeInputs inputs = Inputs(Mode::PLAYING, c.landscape);
    inputs.hasCharacter = true;
    inputs.characterActive = true;
    inputs.characterVelocity = c.velocity;
    const GameCamera::ModeValues values = GameCamera::GetModeValues(inputs);
    EXPECT_NEAR(values.zoom, c.zoom, 1e-3f);
    EXPECT_NEAR(values.offset.x, c.lead, 1e-3f);
    EXPECT_FLOAT_EQ(values.offset.y, 4.0f);
    EXPECT_FLOAT_EQ(values.damping, 0.98f);

    // Only the lead depends on the character being active; zoom goes on following the velocity.
    inputs.characterActive = false;
    const GameCamera::ModeValues dead = GameCamera::GetModeValues(inputs);
    EXPECT_FLOAT_EQ(dead.offset.x, 0.0f) << "no lead once the character is gone from play";
    EXPECT_NEAR(dead.zoom, c.zoom, 1e-3f);
}

// The rows agree with a velocity held to -20..30. Landscape: zoom 0.85 + 0.15 * 15 / 30 = 0.925,
// lead 6 * 1.7778 + 0.9 * 15 = 24.167. Portrait zoom spans 0.7 to 1.07, and its lead adds 3.375 at
// rest or backward but 6.75 forward, so at 15 it is 13.5 + 6.75 = 20.25. Running backward widens
// the view too: at -25 portrait zoom is 0.7 + 0.37 * 20 / 30 = 0.9467.
INSTANTIATE_TEST_SUITE_P(
    GameCamera, PlayingRow,
    ::testing::Values(PlayingCase{"PortraitBackward", false, -25.0f, 0.9467f, -14.625f},
                      PlayingCase{"PortraitStill", false, 0.0f, 0.7f, 3.375f},
                      PlayingCase{"PortraitForward", false, 15.0f, 0.885f, 20.25f},
                      PlayingCase{"PortraitFast", false, 40.0f, 1.07f, 33.75f},
                      PlayingCase{"LandscapeBackward", true, -25.0f, 0.95f, -7.333f},
                      PlayingCase{"LandscapeStill", true, 0.0f, 0.85f, 10.667f},
                      PlayingCase{"LandscapeForward", true, 15.0f, 0.925f, 24.167f},
                      PlayingCase{"LandscapeFast", true, 40.0f, 1.0f, 37.667f}),
    [](const auto& info) { return info.param.name; });

TEST(GameCameraModes, PlayingWithoutACharacterKeepsTheZoomAndAimsAtTheTarget)
{
    GameCamera::ModeInputs inputs = Inputs(Mode::PLAYING, false);
    // The zoom is carried over from before, so the view doesn't jump when there is no character to
    // measure.
    inputs.previousZoom = 0.91f;
    const GameCamera::ModeValues values = GameCamera::GetModeValues(inputs);
    EXPECT_FLOAT_EQ(values.zoom, 0.91f);
    EXPECT_FLOAT_EQ(values.offset.x, 0.0f);
    EXPECT_FLOAT_EQ(values.offset.y, 0.0f);
    EXPECT_FLOAT_EQ(values.damping, 0.98f);
}

TEST(GameCameraModes, AnUnknownModeKeepsTheZoomWithNoOffsetOrEasing)
{
    GameCamera::ModeInputs inputs = Inputs(static_cast<Mode>(9), true);
    inputs.previousZoom = 0.6f;
    const GameCamera::ModeValues values = GameCamera::GetModeValues(inputs);
    EXPECT_FLOAT_EQ(values.zoom, 0.6f);
    EXPECT_FLOAT_EQ(values.offset.y, 0.0f);
    EXPECT_FLOAT_EQ(values.damping, 0.0f);
}

// ---- Target points for a target at the origin ----

struct PointCase {
    std::string name;
    Mode mode;
    bool landscape;
    float crack;
    float scroll;
    float x, y;
};

class TargetPoint : public ::testing::TestWithParam<PointCase> {};

TEST_P(TargetPoint, OffsetsScaleByZoomAndStayAboveTheFloor)
{
    const PointCase& c = GetParam();
    GameCamera::ModeInputs inputs = Inputs(c.mode, c.landscape);
    inputs.crackProgress = c.crack;
    inputs.scrollOffset = c.scroll;
    const GameCamera::ModeValues values = GameCamera::GetModeValues(inputs);
    const Vector3 point = GameCamera::GetTargetPoint({0.0f, 0.0f, 0.0f}, values, c.landscape, c.mode);
    EXPECT_NEAR(point.x, c.x, 1e-4f);
    EXPECT_NEAR(point.y, c.y, 1e-4f);
    EXPECT_FLOAT_EQ(point.z, 0.0f);
}

// Offsets are multiplied by zoom: portrait menu 9 * 0.7 = 6.3, portrait prize 8 * 0.91 = 7.28. The
// landscape menu is lifted to the floor of 5, while NEW_HEAD keeps its negative heights, so the
// floor doesn't apply to it. A scroll of 3 reaches x unscaled in both orientations.
INSTANTIATE_TEST_SUITE_P(
    GameCamera, TargetPoint,
    ::testing::Values(PointCase{"MenuPortrait", Mode::MENU, false, 0, 0, 0.0f, 6.3f},
                      PointCase{"MenuLandscapeFloored", Mode::MENU, true, 0, 0, 10.0f, 5.0f},
                      PointCase{"PrizeLandscape", Mode::PRIZE, true, 0, 0, 13.0f, 9.52f},
                      PointCase{"PrizePortrait", Mode::PRIZE, false, 0, 0, 0.0f, 7.28f},
                      PointCase{"NewHeadLandscapeBelowFloor", Mode::NEW_HEAD, true, 0, 0, 5.0f, -0.238f},
                      PointCase{"NewHeadPortraitBelowFloor", Mode::NEW_HEAD, false, 0, 0, 0.0f, -1.96f},
                      PointCase{"NewHeadLandscapeCracked", Mode::NEW_HEAD, true, 1, 0, 3.4f, -0.17f},
                      PointCase{"CollectionPortraitScrolled", Mode::COLLECTION, false, 0, 3, 3.0f, 6.3f},
                      PointCase{"CollectionLandscapeScrolled", Mode::COLLECTION, true, 0, 3, 3.0f, 10.2f}),
    [](const auto& info) { return info.param.name; });

// Matches atan(tan(35 degrees) * aspect), 35 being half the landscape view of 70, with the aspect
// raised to at least 2.16. Portrait 0.5625 therefore gives the same angle as 2.16, and 2.5 gives
// atan(0.7002 * 2.5) = 1.05178.
TEST(GameCameraModes, RadiansToEdgeUseAtLeastAWideAspect)
{
    EXPECT_NEAR(GameCamera::RadiansToEdge(0.5625f), 0.98660f, 1e-5f);
    EXPECT_NEAR(GameCamera::RadiansToEdge(2.16f), 0.98660f, 1e-5f);
    EXPECT_NEAR(GameCamera::RadiansToEdge(2.5f), 1.05178f, 1e-5f);
}

// ---- The component in a headless engine ----

class GameCameraScene : public ::testing::Test {
protected:
    GameCameraScene() : engine(platform::EngineOptions::Headless()) {}

    // The lens is in place before GameCamera is added, because the component takes its child
    // camera when it is attached: tests read Camera() before any frame has run.
    GameCamera& MakeCamera()
    {
        platform::SceneObject& root = engine.GetScene().CreateObject("GameCamera");
        platform::SceneObject& lens = engine.GetScene().CreateObject("Camera", &root);
        lens.GetTransform().SetLocalPosition({0.0f, 0.0f, -20.0f});
        lens.AddComponent<platform::Camera>();
        return root.AddComponent<GameCamera>();
    }
    platform::SceneObject& MakeTarget(Vector3 position)
    {
        platform::SceneObject& target = engine.GetScene().CreateObject("target");
        target.GetTransform().SetPosition(position);
        return target;
    }
    void Frames(int count, float dt = 1.0f / 60.0f)
    {
        for (int i = 0; i < count; ++i) engine.RunFrame(dt);
    }
    static Vector3 Position(const GameCamera& camera) { return camera.GetTransform().Position(); }

    platform::Engine engine;
};

TEST_F(GameCameraScene, StartsFromTheScreensOrientationAndAspect)
{
    GameCamera& camera = MakeCamera();
    ASSERT_NE(camera.Camera(), nullptr);
    EXPECT_FALSE(camera.InLandscape()) << "540 x 960 is portrait";
    EXPECT_FLOAT_EQ(camera.BaseZoom(), 125.0f);
    EXPECT_FLOAT_EQ(camera.Camera()->fieldOfView, 125.0f);
    EXPECT_NEAR(camera.Aspect(), PORTRAIT_ASPECT, 1e-6f);
    EXPECT_NEAR(camera.GetRadiansToEdge(), 0.98660f, 1e-5f);
}

TEST_F(GameCameraScene, AHardCutJumpsForOneFrameEvenWithNoTimePassing)
{
    GameCamera& camera = MakeCamera();
    platform::SceneObject& target = MakeTarget({0.0f, 0.0f, 0.0f});
    camera.SetMode(Mode::MENU, &target.GetTransform(), true);
    // With no time passing, easing would leave the camera where it was, so reaching 6.3 proves the
    // cut.
    Frames(1, 0.0f);
    EXPECT_NEAR(Position(camera).x, 0.0f, 1e-5f);
    EXPECT_NEAR(Position(camera).y, 6.3f, 1e-5f);
    EXPECT_NEAR(camera.Camera()->fieldOfView, 0.7f * 125.0f, 1e-4f);

    target.GetTransform().SetPosition({100.0f, 0.0f, 0.0f});
    Frames(1);
    // A second cut would land on x = 100; staying under 10 shows that the cut was used up by the
    // frame before.
    const float x = Position(camera).x;
    EXPECT_GT(x, 0.0f);
    EXPECT_LT(x, 10.0f) << "after the cut the camera eases again";
}

TEST_F(GameCameraScene, WithoutACutTheCameraEasesTowardTheTarget)
{
    GameCamera& camera = MakeCamera();
    platform::SceneObject& target = MakeTarget({40.0f, 0.0f, 0.0f});
    camera.SetMode(Mode::PRIZE, &target.GetTransform(), false);
    Frames(1);
    // One 1/60 s step of d = 0.8 covers a fifth of the way.
    EXPECT_NEAR(Position(camera).x, 40.0f * 0.2f, 1e-3f);
    // After 300 frames the part still to go is 0.8 to the power 300, practically nothing.
    Frames(300);
    EXPECT_NEAR(Position(camera).x, 40.0f, 1e-2f);
    EXPECT_NEAR(Position(camera).y, 7.28f, 1e-2f);
    EXPECT_NEAR(camera.Camera()->fieldOfView, 0.91f * 125.0f, 0.5f);
}

TEST_F(GameCameraScene, TurningTheScreenSwitchesTheBaseViewAndCuts)
{
    GameCamera& camera = MakeCamera();
    platform::SceneObject& target = MakeTarget({0.0f, 0.0f, 0.0f});
    camera.SetMode(Mode::MENU, &target.GetTransform(), true);
    Frames(1);
    ASSERT_NEAR(Position(camera).y, 6.3f, 1e-4f);

    // No SetMode call follows, so the cut has to come from the turn itself. Zoom 0.85 on the base
    // of 70 gives a view of 59.5 degrees.
    engine.Renderer().SetOrientation(platform::ScreenOrientation::LandscapeLeft);
    Frames(1);
    EXPECT_TRUE(camera.InLandscape());
    EXPECT_FLOAT_EQ(camera.BaseZoom(), 70.0f);
    EXPECT_NEAR(camera.Camera()->fieldOfView, 0.85f * 70.0f, 1e-4f);
    EXPECT_NEAR(Position(camera).x, 10.0f, 1e-4f) << "a turn jumps straight to the landscape view";
    EXPECT_NEAR(Position(camera).y, 5.0f, 1e-4f);
    EXPECT_NEAR(camera.Aspect(), LANDSCAPE_ASPECT, 1e-5f);

    engine.Renderer().SetOrientation(platform::ScreenOrientation::Portrait);
    Frames(1);
    EXPECT_FALSE(camera.InLandscape());
    EXPECT_FLOAT_EQ(camera.BaseZoom(), 125.0f);
    EXPECT_NEAR(Position(camera).y, 6.3f, 1e-4f);
}

TEST_F(GameCameraScene, ADestroyedTargetLeavesTheCameraEasingToTheMidpoint)
{
    GameCamera& camera = MakeCamera();
    platform::SceneObject& target = MakeTarget({20.0f, 0.0f, 0.0f});
    camera.SetMode(Mode::MENU, &target.GetTransform(), true);
    Frames(1);
    // The first call cut to x = 20; asking again without a cut lets the camera lag behind when the
    // target moves to 60.
    camera.SetMode(Mode::MENU, &target.GetTransform(), false);
    target.GetTransform().SetPosition({60.0f, 0.0f, 0.0f});
    Frames(10);
    const float here = Position(camera).x;
    ASSERT_GT(here, 20.0f);
    ASSERT_LT(here, 60.0f);

    engine.GetScene().Destroy(target);
    // The target has already been destroyed here, yet the last point it was followed to, 60, still
    // counts. With the camera at 50, for example, the midpoint would be 55.
    camera.OnPlayerDeath();
    const float midpoint = (here + 60.0f) * 0.5f;
    EXPECT_NEAR(camera.PrevOffset().x, midpoint, 1e-4f);
    Frames(600);
    EXPECT_NEAR(Position(camera).x, midpoint, 1e-2f);
    EXPECT_NEAR(Position(camera).z, 0.0f, 1e-4f);
}

TEST_F(GameCameraScene, TheShakeMovesTheLensEvenWhileTheGameIsPaused)
{
    GameCamera& camera = MakeCamera();
    engine.GetTime().SetTimeScale(0.0f);
    // The frames run at time scale 0, so the shake must go by unscaled time. It is applied to the
    // lens's local position, apart from the root that follows the target.
    camera.DoCameraShake(1.0f, 0.05f, 1.0f, LGF::Shake::ShakeFade::NONE, LGF::Shake::ShakeMovement::LINEAR);
    Frames(3);
    const Vector3 lens = camera.Camera()->GetTransform().LocalPosition();
    EXPECT_GT(std::hypot(lens.x, lens.y), 0.01f);
    EXPECT_FLOAT_EQ(lens.z, -20.0f) << "the lens keeps its distance";
}

TEST_F(GameCameraScene, TheScreenCameraCopiesTheFieldOfView)
{
    platform::SceneObject& root = engine.GetScene().CreateObject("GameCamera");
    platform::SceneObject& lens = engine.GetScene().CreateObject("Camera", &root);
    lens.AddComponent<platform::Camera>();
    // A child called UICamera isn't picked up by its name: the pointer stays null and its field of
    // view stays 10 while the frames run. Of the two child cameras, the lens is the one taken.
    platform::SceneObject& uiObject = engine.GetScene().CreateObject("UICamera", &root);
    auto& ui = uiObject.AddComponent<platform::Camera>();
    ui.fieldOfView = 10.0f;
    GameCamera& camera = root.AddComponent<GameCamera>();
    EXPECT_EQ(camera.UICamera(), nullptr) << "set only in the editor";
    Frames(2);
    EXPECT_EQ(camera.Camera(), lens.GetComponent<platform::Camera>());
    EXPECT_FLOAT_EQ(ui.fieldOfView, 10.0f);
}

TEST_F(GameCameraScene, WithoutAChildCameraItLogsOnceAndDoesNothing)
{
    // Capturing starts before the component is added, so a message logged on attaching is counted.
    // Three frames later it must still be there just once.
    platform::LogCapture log;
    platform::SceneObject& root = engine.GetScene().CreateObject("GameCamera");
    GameCamera& camera = root.AddComponent<GameCamera>();
    Frames(3);
    EXPECT_EQ(camera.Camera(), nullptr);
    EXPECT_EQ(log.Count("GameCamera: the camera template has no child camera"), 1u);
}

} // namespace

namespace {

TEST_F(GameCameraScene, TheTemplateGivesALensBehindTheRootAndAScreenLayerCamera)
{
    // The template can only build the component once its type is registered.
    GameCamera::Register(engine.GetComponents());
    platform::SceneObject* root = engine.GetTemplates().Instantiate("gameCamera");
    ASSERT_NE(root, nullptr);
    auto* camera = root->GetComponent<GameCamera>();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(camera->Camera(), nullptr);
    ASSERT_NE(camera->UICamera(), nullptr);
    EXPECT_NE(camera->Camera(), camera->UICamera());
    EXPECT_LT(camera->Camera()->GetTransform().LocalPosition().z, 0.0f);
    // The two cameras split layers 5 and 8 between them, so neither layer is drawn twice.
    EXPECT_FALSE(camera->Camera()->Sees(5)) << "the screen layer is drawn by its own camera";
    EXPECT_FALSE(camera->Camera()->Sees(15));
    EXPECT_TRUE(camera->Camera()->Sees(8));
    EXPECT_TRUE(camera->UICamera()->Sees(5));
    EXPECT_FALSE(camera->UICamera()->Sees(8));
    EXPECT_GT(camera->UICamera()->depth, camera->Camera()->depth);

    platform::SceneObject& target = engine.GetScene().CreateObject("target");
    camera->SetMode(GameCamera::CameraMode::PRIZE, &target.GetTransform(), true);
    engine.RunFrame(1.0f / 60.0f);
    // The screen camera set by the template has the lens's view once a frame has run.
    EXPECT_FLOAT_EQ(camera->UICamera()->fieldOfView, camera->Camera()->fieldOfView);
}

} // namespace

namespace {

TEST(GameCameraInGame, TheGameMakesItsCameraFromTheTemplateAtLoad)
{
    game_tests::GameWorld world;
    ASSERT_TRUE(world.Boot());
    // Booting alone makes no camera; it appears during loading, so code that runs earlier has to
    // expect null.
    EXPECT_EQ(Game::Camera(), nullptr);
    ASSERT_TRUE(world.RunUntilLoaded());
    GameCamera* camera = Game::Camera();
    ASSERT_NE(camera, nullptr);
    EXPECT_NE(camera->Camera(), nullptr);
    EXPECT_NE(camera->UICamera(), nullptr);
}

} // namespace
