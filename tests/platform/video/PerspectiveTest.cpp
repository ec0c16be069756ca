/*
 * Checks the camera's perspective by measuring drawn sprites, by converting points between world
 * and screen, and by clipping, and then checks how the screen's size and orientation reach the
 * camera and the frame. The default camera sits at z = -10 and shows 80 / depth pixels a unit at a
 * screen height of 64, and the expected numbers follow from that.
 */
#include "VideoTestScene.h"

using namespace platform;
using namespace video_test;

namespace {

// Both ends of a span are inclusive, so {56, 71} is 16 pixels wide. A negative start marks a
// colour that was not found and gives 0.
int Width(const std::pair<int, int>& span) { return span.first < 0 ? 0 : span.second - span.first + 1; }
// Has no check for a missing span, so it needs one that was found; {56, 71} gives 63.5.
float Centre(const std::pair<int, int>& span) { return (span.first + span.second) * 0.5f; }

TEST(PerspectiveTest, TwiceAsFarIsHalfAsLargeAndShiftsHalfAsMuch)
{
    VideoScene scene(128, 64);
    // Depth 10 (red, top half) and depth 20 (blue, bottom half) from the camera; 2 units wide.
    SpriteRenderer& nearSprite = scene.AddSprite("near", scene.SolidSprite(Color::Red()), {0, 1.2f, 0});
    nearSprite.GetTransform().SetLocalScale({2, 1, 1});
    SpriteRenderer& farSprite = scene.AddSprite("far", scene.SolidSprite(Color::Blue()), {0, -3.0f, 10});
    farSprite.GetTransform().SetLocalScale({2, 1, 1});

    PixelImage frame = scene.Frame();
    // Rows 22 and 44 run through the sprites' middles: 1.2 units up at 8 pixels each is about 10
    // rows above 32, and 3 units down at 4 pixels each is 12 rows below.
    const auto nearSpan = Span(frame, 22, Color::Red());
    const auto farSpan = Span(frame, 44, Color::Blue());
    ASSERT_GT(Width(nearSpan), 0);
    ASSERT_GT(Width(farSpan), 0);
    EXPECT_NEAR(Width(nearSpan), 16, 1);
    EXPECT_NEAR(Width(farSpan), 8, 1);

    scene.cameraObject->GetTransform().SetPosition({1.0f, 0.0f, -10.0f});
    frame = scene.Frame();
    // Old centre minus new, because the picture moves left when the camera moves right. One unit
    // is 8 pixels at depth 10 and 4 at depth 20.
    const float nearShift = Centre(nearSpan) - Centre(Span(frame, 22, Color::Red()));
    const float farShift = Centre(farSpan) - Centre(Span(frame, 44, Color::Blue()));
    EXPECT_NEAR(nearShift, 8.0f, 1.0f);
    EXPECT_NEAR(farShift, 4.0f, 1.0f);
}

TEST(PerspectiveTest, ScreenAndWorldPointsRoundTrip)
{
    VideoScene scene;
    scene.cameraObject->GetTransform().SetPosition({3, 2, -10});
    const Camera& camera = *scene.camera;
    const Vector3 world{4.5f, 1.0f, 15.0f};
    // The point is 1.5 right of, 1 below and 25 in front of the camera. At 3.2 pixels a unit that
    // gives about (36.8, 28.8), with the depth 25 in z, which the way back needs.
    const Vector3 screen = camera.WorldToScreenPoint(world);
    EXPECT_NEAR(screen.z, 25.0f, 1e-4f);
    const Vector3 back = camera.ScreenToWorldPoint(screen);
    EXPECT_NEAR(back.x, world.x, 1e-3f);
    EXPECT_NEAR(back.y, world.y, 1e-3f);
    EXPECT_NEAR(back.z, world.z, 1e-3f);
    // The centre of the screen looks straight ahead; a ray through a point passes the world point.
    const Vector3 centre = camera.WorldToScreenPoint({3, 2, 40});
    EXPECT_NEAR(centre.x, 32.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 32.0f, 1e-3f);
    const Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
    // Going the straight-line distance along the ray reaches the point only if the ray's direction
    // has unit length.
    const Vector3 along = ray.GetPoint((world - ray.origin).Magnitude());
    EXPECT_NEAR(along.x, world.x, 1e-3f);
    EXPECT_NEAR(along.y, world.y, 1e-3f);
    // Screen y counts from the bottom: a point above the camera is in the upper half.
    EXPECT_GT(camera.WorldToScreenPoint({3, 3, 0}).y, 32.0f);
}

TEST(PerspectiveTest, NearAndFarPlanesClipWholeSprites)
{
    VideoScene scene;
    scene.camera->farClip = 15.0f;
    scene.AddSprite("beyond", scene.SolidSprite(Color::Red()), {0, 0, 6});  // depth 16
    // Lies 0.1 units behind the camera and must stay hidden in both frames, whatever the far plane
    // is.
    scene.AddSprite("behind", scene.SolidSprite(Color::Green()), {0, 0, -10.1f});
    EXPECT_TRUE(PixelIs(scene.Frame(), 32, 32, Color::Black()));
    scene.camera->farClip = 100.0f;
    EXPECT_TRUE(PixelIs(scene.Frame(), 32, 32, Color::Red()));
}

TEST(ScreenTest, OrientationFollowsTheSizeAndCanSwapIt)
{
    VideoScene scene(540, 960);
    Renderer& renderer = scene.GetRenderer();
    EXPECT_EQ(renderer.Orientation(), ScreenOrientation::Portrait);
    // Asking for landscape on a portrait screen swaps width and height, and the camera's aspect
    // follows without being set.
    renderer.SetOrientation(ScreenOrientation::LandscapeRight);
    EXPECT_EQ(renderer.ScreenWidth(), 960);
    EXPECT_EQ(renderer.ScreenHeight(), 540);
    EXPECT_EQ(renderer.Orientation(), ScreenOrientation::LandscapeRight);
    EXPECT_NEAR(scene.camera->Aspect(), 960.0f / 540.0f, 1e-4f);
    const PixelImage frame = scene.Frame();
    EXPECT_EQ(frame.width, 960);
    EXPECT_EQ(frame.height, 540);
    renderer.SetScreenSize(64, 64);
    EXPECT_EQ(scene.Frame().width, 64);
}

} // namespace
