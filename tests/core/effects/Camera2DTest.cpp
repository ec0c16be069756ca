/*
 * Checks the view rectangle of a perspective camera, the background flash that runs on engine
 * frames, and the copying of a sprite's look from one object to another. The fixture builds a
 * headless engine with one camera whose numbers give round bounds, and each test asks the Camera2D
 * component for edges, hit tests or random points. The sprite test sets up its own engine and
 * compares targets with and without a renderer.
 */
#include "core/effects/Camera2D.h"
#include "core/effects/SpriteTemplate.h"
#include "platform/engine/Engine.h"
#include "platform/random/Random.h"
#include "platform/video/Camera.h"
#include "platform/video/SpriteRenderer.h"

#include <gtest/gtest.h>

using LGF::Camera2D;
using LGF::MapDirection;
using platform::Vector2;

namespace {


class Camera2DTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With the camera 10 away from the z = 0 plane and a 90 degree field of view, half the
        // height is 10 * tan(45°) = 10. Centred on y = 4, the view runs from -6 to 14.
        cameraObject.GetTransform().SetLocalPosition({3, 4, -10});
        camera.fieldOfView = 90.0f; // sees 10 up and down on the z = 0 plane
        camera.backgroundColor = platform::Color::Black();
        // Camera2D is added last, after the position, field of view and background are set, so it
        // finds the final camera values from its first moment.
        view = &cameraObject.AddComponent<Camera2D>();
    }
    // The engine must stay the first member: the references below are initialised in declaration
    // order and point into its scene.
    platform::Engine engine{platform::EngineOptions::Headless()};
    platform::SceneObject& cameraObject = engine.GetScene().CreateObject("camera");
    platform::Camera& camera = cameraObject.AddComponent<platform::Camera>();
    Camera2D* view = nullptr;
};

TEST_F(Camera2DTest, BoundsFollowTheCameraAndItsAspect)
{
    const float aspect = camera.Aspect();
    EXPECT_NEAR(view->Height(), 20.0f, 1e-4f);
    EXPECT_NEAR(view->Width(), 20.0f * aspect, 1e-3f);
    EXPECT_NEAR(view->BoundSouth(), -6.0f, 1e-4f);
    EXPECT_NEAR(view->BoundNorth(), 14.0f, 1e-4f);
    EXPECT_NEAR(view->BoundEast(), 3.0f + 10.0f * aspect, 1e-3f);
}

// The two overloads treat the border differently. The plain test is strict, so a point exactly on
// the east edge is outside; the one with bits reports a side only when the point lies beyond it,
// and here none is.
TEST_F(Camera2DTest, AnEdgePointIsOutsideButViolatesNoSide)
{
    const Vector2 east{view->BoundEast(), 4.0f};
    EXPECT_FALSE(view->InBounds2D(east));
    // Starting from WEST shows that the call overwrites the argument and does not merely add bits
    // to it.
    MapDirection::Bits bits = MapDirection::Bits::WEST;
    EXPECT_TRUE(view->InBounds2D(east, bits));
    EXPECT_EQ(bits, MapDirection::Bits::NONE);
    EXPECT_TRUE(view->InBoundsPadded2D(east, 0.5f));

    // One unit beyond both the west and the north edge sets both bits, so a corner miss is
    // reported as a combination.
    EXPECT_FALSE(view->InBounds2D(Vector2{view->BoundWest() - 1.0f, view->BoundNorth() + 1.0f}, bits));
    EXPECT_EQ(static_cast<int>(bits), static_cast<int>(MapDirection::Bits::WEST) | static_cast<int>(MapDirection::Bits::NORTH));
}

TEST_F(Camera2DTest, RandomPointsStayOnScreen)
{
    platform::Random::InitState(3);
    for (int i = 0; i < 50; ++i) {
        const Vector2 p = view->RandomPosOnScreen();
        EXPECT_GE(p.x, view->BoundWest());
        EXPECT_LE(p.x, view->BoundEast());
        EXPECT_GE(p.y, view->BoundSouth());
        EXPECT_LE(p.y, view->BoundNorth());
    }
}

TEST_F(Camera2DTest, AFlashFadesBackToTheRecordedBackground)
{
    view->BackgroundFlash(0.5f, platform::Color::White(), 1.0f);
    engine.RunFrame(0.25f);
    EXPECT_NEAR(camera.backgroundColor.r, 0.5f, 1e-4f);
    for (int i = 0; i < 3; ++i) engine.RunFrame(0.25f);
    // Four frames of 0.25 s make 1 s in all. The exact comparison needs the flash to finish on the
    // recorded colour itself, not on a value close to it.
    EXPECT_EQ(camera.backgroundColor, platform::Color::Black());
}

TEST(SpriteTemplateTest, ApplyCopiesTheLookAndActivatesOnlyWithARenderer)
{
    platform::Engine engine(platform::EngineOptions::Headless());
    platform::SceneObject& source = engine.GetScene().CreateObject("limb");
    source.GetTransform().SetLocalPosition({1, 2, 3});
    source.GetTransform().SetLocalScale({2, 3, 1});
    source.GetTransform().SetLocalEulerAngles({0, 0, 30});
    auto& renderer = source.AddComponent<platform::SpriteRenderer>();
    renderer.SetColor(platform::Color::Red());
    renderer.SetSortingOrder(7);
    LGF::SpriteTemplate tpl;
    tpl.Init(&source);
    ASSERT_TRUE(tpl.IsValid());
    EXPECT_EQ(tpl.SpriteLayer(), "Default");

    platform::SceneObject& bare = engine.GetScene().CreateObject("bare");
    bare.GetTransform().SetLocalScale({1, 1, 5});
    tpl.ApplyTo(&bare.GetTransform(), false);
    // Only x and y come from the source: its z of 3 is dropped and the target's 0 stays. The scale
    // works alike, taking 2 and 3 but keeping the target's own z of 5.
    EXPECT_EQ(bare.GetTransform().LocalPosition(), (platform::Vector3{1, 2, 0}));
    EXPECT_EQ(bare.GetTransform().LocalScale(), (platform::Vector3{2, 3, 5}));
    EXPECT_FALSE(bare.ActiveSelf());

    platform::SceneObject& drawn = engine.GetScene().CreateObject("drawn");
    auto& target = drawn.AddComponent<platform::SpriteRenderer>();
    drawn.SetActive(false);
    drawn.GetTransform().SetLocalPosition({9, 9, 9});
    tpl.ApplyTo(&drawn.GetTransform(), true);
    // In this call, made with true, the target's position is left alone while colour, sorting
    // order and active state still change.
    EXPECT_EQ(drawn.GetTransform().LocalPosition(), (platform::Vector3{9, 9, 9}));
    EXPECT_EQ(target.GetColor(), platform::Color::Red());
    EXPECT_EQ(target.SortingOrder(), 7);
    EXPECT_TRUE(drawn.ActiveSelf());

    LGF::SpriteTemplate empty;
    empty.Init(nullptr);
    EXPECT_FALSE(empty.IsValid());
    empty.ApplyTo(&drawn.GetTransform(), false);
    // Applying a template without a source hides a target that was visible, renderer or not.
    EXPECT_FALSE(drawn.ActiveSelf());
}

} // namespace
