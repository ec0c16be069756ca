/*
 * Runs the input control against a headless engine and checks three things it answers: the tap
 * range, whether the pointer is over the interface, and which colliders lie under the pointer. The
 * scene fixture builds a canvas, a camera and the control. Each scene test then adds its own
 * images or boxes, runs at least one frame, places the pointer directly or through an input
 * script, and queries the control. The expected numbers follow from the 540x960 screen and from
 * the camera standing at z = -10, so changing either means working them out again.
 */
#include "core/input/InputControl.h"

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/video/Camera.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using platform::Vector2;
using platform::Vector3;

// Options for an engine with a fixed screen size and no window. The size matters because tap
// ranges and canvas positions are derived from it.
platform::EngineOptions Headless(int width, int height)
{
    platform::EngineOptions options;
    options.headless = true;
    options.width = width;
    options.height = height;
    return options;
}

// The range is given as a fraction of the shorter side and read back in squared pixels. On
// 600x1000, 0.05 of 600 is 30 pixels, stored as 900; on 1920x1080, 0.1 of 1080 is 108, stored as
// 108 * 108. One portrait and one landscape size show that the shorter side is chosen, not always
// the width.
TEST(InputControl, TapRangeIsAFractionOfTheShorterScreenSideStoredSquared)
{
    struct Case {
        int width, height;
        float range, rawSqr;
    };
    for (const Case& c : {Case{600, 1000, 0.05f, 900.0f}, Case{1920, 1080, 0.1f, 108.0f * 108.0f}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        platform::Engine engine(Headless(c.width, c.height));
        LGF::InputControl control(engine);
        EXPECT_FLOAT_EQ(control.MinTapTime(), 0.5f);
        control.SetMinTapRange(c.range);
        EXPECT_FLOAT_EQ(control.MinTapRangeRawSqr(), c.rawSqr);
    }
}

// A 540x960 screen with one overlay canvas drawn at half its 1080x1920 reference, a camera
// ten units in front of the world's z = 0 plane looking down +z, and the game's input object.
class InputControlScene : public ::testing::Test {
protected:
    InputControlScene() : engine(Headless(540, 960))
    {
        platform::SceneObject& canvasObject = scene().CreateObject("Canvas");
        canvasObject.AddComponent<platform::RectTransform>();
        canvasObject.AddComponent<platform::Canvas>();
        canvasObject.AddComponent<platform::CanvasScaler>().SetReferenceResolution({1080.0f, 1920.0f});
        canvasObject.AddComponent<platform::GraphicRaycaster>();
        canvas = &canvasObject;

        platform::SceneObject& cameraObject = scene().CreateObject("Camera");
        cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = &cameraObject.AddComponent<platform::Camera>();
        control = std::make_unique<LGF::InputControl>(engine, camera);
    }

    platform::Scene& scene() { return engine.GetScene(); }

    // A 200x200 (canvas units) image centred at a canvas position from the canvas centre.
    platform::Image& ImageAt(const std::string& name, Vector2 position, bool raycastTarget)
    {
        platform::SceneObject& object = scene().CreateObject(name, canvas);
        auto& rect = object.AddComponent<platform::RectTransform>();
        rect.SetSizeDelta({200.0f, 200.0f});
        rect.SetAnchoredPosition(position);
        auto& image = object.AddComponent<platform::Image>();
        image.SetRaycastTarget(raycastTarget);
        return image;
    }

    // The z of the position counts although the collider is two-dimensional: it sets how far along
    // the camera's ray the box is hit.
    platform::SceneObject& ColliderAt(const std::string& name, Vector3 position, Vector2 size = {2.0f, 2.0f})
    {
        platform::SceneObject& object = scene().CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.AddComponent<platform::BoxCollider2D>().SetSize(size);
        return object;
    }

    void Frame() { engine.RunFrame(0.02f); }
    // Takes screen pixels, not canvas units, and runs no frame, so a query made straight
    // afterwards must already see the new position.
    void PointAt(Vector2 screen) { engine.GetInput().MovePointer(screen); }

    platform::Engine engine;
    platform::SceneObject* canvas = nullptr;
    platform::Camera* camera = nullptr;
    // Declared after the engine so that it is destroyed before it; members go in reverse order,
    // and the control is built on that engine.
    std::unique_ptr<LGF::InputControl> control;
};

TEST_F(InputControlScene, OnlyRaycastTargetGraphicsPutThePointerOverTheInterface)
{
    // Canvas units are two pixels: (-300, 0) lands at screen (120, 480), (300, 0) at (420, 480).
    ImageAt("Button", {-300.0f, 0.0f}, true);
    ImageAt("Decoration", {300.0f, 0.0f}, false);
    Frame();
    struct Case {
        const char* what;
        Vector2 screen;
        bool overUi;
    };
    // At half scale the 200-unit button covers 100 pixels, so around (120, 480) it spans x 70 to
    // 170 and y 430 to 530. The point (168, 528) is just inside that corner and x = 172 is two
    // pixels outside.
    for (const Case& c : {Case{"on the raycast target", {120.0f, 480.0f}, true},
                          Case{"inside its edge", {168.0f, 528.0f}, true},
                          Case{"just past its edge", {172.0f, 480.0f}, false},
                          Case{"on the image that is not a target", {420.0f, 480.0f}, false},
                          Case{"over nothing", {270.0f, 900.0f}, false}}) {
        SCOPED_TRACE(c.what);
        PointAt(c.screen);
        EXPECT_EQ(control->IsInputOverUI(), c.overUi);
    }
}

TEST_F(InputControlScene, APressThatLandedOnTheInterfaceKeepsItOverTheInterfaceUntilReleased)
{
    ImageAt("Button", {-300.0f, 0.0f}, true);
    // The numbers in the script are frames counted from one. The first frame passes without input,
    // and each later call to Frame() plays one step.
    engine.SetInputScript(platform::InputScript{}
                              .Press(2, {120.0f, 480.0f})
                              .Move(3, {270.0f, 900.0f})
                              .Release(4, {270.0f, 900.0f}));
    Frame();
    Frame(); // pressed on the button
    EXPECT_TRUE(control->IsInputOverUI());
    Frame(); // dragged off it, still held: the event system still has the press on the button
    EXPECT_TRUE(control->IsInputOverUI());
    Frame(); // released over nothing
    EXPECT_FALSE(control->IsInputOverUI());
}

TEST_F(InputControlScene, APressOverNothingIsNotOverTheInterface)
{
    ImageAt("Decoration", {-300.0f, 0.0f}, false);
    engine.SetInputScript(platform::InputScript{}.Press(2, {120.0f, 480.0f}));
    Frame();
    Frame();
    // Makes sure the press did reach the event system, so the answer below comes from the image
    // not being a target and not from a press that was never seen.
    ASSERT_NE(engine.Ui().Events().CurrentPointer(), nullptr);
    EXPECT_FALSE(control->IsInputOverUI());
}

// Front and back both lie on the central ray, at distances 10 and 15, and must come out in that
// order. The box to the side covers x 1.5 to 3.5 and y 2 to 4, clear of that ray. Aiming at its
// centre gives one hit, because at y = 3 the ray is already above the back box, which ends at y =
// 2.
TEST_F(InputControlScene, TheCameraRayThroughThePointerFindsCollidersNearestFirst)
{
    platform::SceneObject& front = ColliderAt("front", {0.0f, 0.0f, 0.0f});
    platform::SceneObject& back = ColliderAt("back", {0.0f, 0.0f, 5.0f}, {4.0f, 4.0f});
    ColliderAt("aside", {2.5f, 3.0f, 0.0f});
    Frame();

    PointAt({270.0f, 480.0f}); // the centre of the screen looks straight down +z
    ASSERT_EQ(control->RaycastPointer(), 2);
    ASSERT_EQ(control->RayHits().size(), 2u);
    EXPECT_EQ(&control->RayHits()[0].collider->GetSceneObject(), &front);
    EXPECT_EQ(&control->RayHits()[1].collider->GetSceneObject(), &back);
    EXPECT_NEAR(control->RayHits()[0].distance, 10.0f, 1e-3f);

    // Over the box to the side: its screen point is where the camera projects its centre.
    const Vector3 aside = camera->WorldToScreenPoint({2.5f, 3.0f, 0.0f});
    PointAt({aside.x, aside.y});
    ASSERT_EQ(control->RaycastPointer(), 1);
    EXPECT_EQ(control->RayHits()[0].collider->GetSceneObject().Name(), "aside");

    // A miss must also empty the hits left by the ray before it.
    PointAt({5.0f, 5.0f});
    EXPECT_EQ(control->RaycastPointer(), 0);
    EXPECT_TRUE(control->RayHits().empty());
}

TEST_F(InputControlScene, RayHitsStopAtTheirSlotsAndNeedALiveCamera)
{
    // Twelve boxes stand at z 0 to 11, so their distances run from 10 to 21. The last hit kept is
    // at 19, the tenth box, which shows that the two farthest are dropped and not two arbitrary
    // ones.
    for (int i = 0; i < 12; ++i) ColliderAt("stack", {0.0f, 0.0f, static_cast<float>(i)});
    Frame();
    PointAt({270.0f, 480.0f});
    EXPECT_EQ(control->RaycastPointer(), static_cast<int>(LGF::InputControl::MAX_HITS));
    EXPECT_NEAR(control->RayHits().front().distance, 10.0f, 1e-3f);
    EXPECT_NEAR(control->RayHits().back().distance, 19.0f, 1e-3f);

    // The control was given this camera and must notice that it is gone, returning no hits and
    // clearing the earlier ones. The fixture's own camera pointer must not be used from here on.
    scene().Destroy(camera->GetSceneObject());
    Frame();
    EXPECT_EQ(control->RaycastPointer(), 0);
    EXPECT_TRUE(control->RayHits().empty());

    LGF::InputControl noCamera(engine);
    EXPECT_EQ(noCamera.RaycastPointer(), 0);
}

TEST(InputControl, WithoutAnyCanvasNothingIsOverTheInterface)
{
    platform::Engine engine(Headless(540, 960));
    LGF::InputControl control(engine);
    engine.GetInput().MovePointer({100.0f, 100.0f});
    engine.RunFrame(0.02f);
    EXPECT_FALSE(control.IsInputOverUI());
}

} // namespace
