/*
 * Exercises the canvas helpers against a real headless engine, so projection, scaling and layout
 * run as they would in a game. CanvasScene builds one canvas and one camera; tests add boxes to it
 * and call Layout before reading world positions back. Expected values are either worked out by
 * hand in canvas units or taken from the camera's own projection, giving a second route to the
 * same point. Rectangles are compared as x, y, width and height with a small tolerance.
 */
#include "core/toolkit/ExtensionsColor.h"
#include "core/toolkit/ExtensionsUI.h"
#include "core/toolkit/UIUtils.h"

#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/video/Camera.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace LGF;
using platform::Rect;
using platform::Vector2;
using platform::Vector3;

namespace {

// A headless engine of the given screen with one overlay canvas on a 1080x1920 reference
// (matching width) and a camera ten units in front of z = 0 looking down +z.
class CanvasScene {
public:
    // With scaling on, a canvas unit measures width / 1080 pixels: 0.5 on a 540-wide screen, about
    // 1.11 on a 1200-wide one. Passing scaled = false makes a canvas unit one pixel, so a test can
    // state its rectangles directly in pixels.
    CanvasScene(int width, int height, bool scaled = true) : engine(Options(width, height))
    {
        platform::SceneObject& object = engine.GetScene().CreateObject("Canvas");
        object.AddComponent<platform::RectTransform>();
        canvas = &object.AddComponent<platform::Canvas>();
        auto& scaler = object.AddComponent<platform::CanvasScaler>();
        scaler.SetReferenceResolution({1080.0f, 1920.0f});
        if (!scaled) scaler.SetScaleMode(platform::CanvasScaler::ScaleMode::ConstantPixelSize);
        platform::SceneObject& cameraObject = engine.GetScene().CreateObject("Camera");
        cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = &cameraObject.AddComponent<platform::Camera>();
        // One frame runs before the constructor returns, so the engine has processed the canvas
        // and camera before a test asks them for a projection.
        engine.RunFrame(0.02f);
    }

    // A centre-anchored box at a canvas position, under parent (the canvas when null).
    platform::RectTransform& Box(const std::string& name, Vector2 position, Vector2 size,
                                 platform::SceneObject* parent = nullptr)
    {
        platform::SceneObject& object =
            engine.GetScene().CreateObject(name, parent ? parent : &canvas->GetSceneObject());
        // The RectTransform has to exist before size and position can be written. Both are in
        // canvas units, so on a 540-wide scaled screen a size of 50 covers 25 pixels.
        auto& rect = object.AddComponent<platform::RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return rect;
    }

    // Box only writes layout inputs. Tests that read world positions or bounds call this after the
    // last change to the boxes.
    void Layout() { engine.Ui().UpdateCanvases(); }

    // The scene inside the engine owns the objects, so canvas, camera and the references returned
    // by Box must not outlive this member.
    platform::Engine engine;
    platform::Canvas* canvas = nullptr;
    platform::Camera* camera = nullptr;

private:
    static platform::EngineOptions Options(int width, int height)
    {
        platform::EngineOptions options;
        options.headless = true;
        options.width = width;
        options.height = height;
        return options;
    }
};

// Compares each component separately, so a failure names the edge or size that is off. The
// tolerance absorbs float error from layout.
void ExpectRect(const Rect& actual, const Rect& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

TEST(InterfaceHelpers, AWorldPointMappedToTheCanvasPutsABoxOverIt)
{
    struct Case {
        int width, height;
        Vector3 world;
    };
    // Half, full and a wider-than-reference screen; points in front, off-centre and deeper.
    for (const Case& c : {Case{540, 960, {1.5f, -2.0f, 0.0f}}, Case{1080, 1920, {-2.0f, 3.0f, 4.0f}},
                          Case{1200, 1600, {0.0f, 0.0f, 20.0f}}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        // Each case needs its own scene, because the screen size is fixed when the engine is built
        // and decides the canvas scale.
        CanvasScene scene(c.width, c.height);
        const Vector2 onCanvas = UIUtils::WorldToCanvasPosition(*scene.canvas, *scene.camera, c.world);
        platform::RectTransform& marker = scene.Box("marker", onCanvas, {10.0f, 10.0f});
        scene.Layout();

        // The marker went from world to canvas units, through layout and back to screen pixels;
        // the camera projects the same point directly. Both must agree within a hundredth of a
        // pixel, so a wrong scale or pivot in the helper shows up here.
        const Vector3 expected = scene.camera->WorldToScreenPoint(c.world);
        const Vector2 placed = scene.canvas->WorldToScreen(marker.GetTransform().Position());
        EXPECT_NEAR(placed.x, expected.x, 1e-2f);
        EXPECT_NEAR(placed.y, expected.y, 1e-2f);
    }
}

TEST(InterfaceHelpers, CanvasPositionIsMeasuredFromTheCanvasPivotInCanvasUnits)
{
    // 540x960 shows the 1080x1920 canvas at half size: the view's centre is the canvas's
    // pivot, and a world point a quarter of the view right of it is 270 canvas units right.
    CanvasScene scene(540, 960);
    // The point lies on the camera's axis, so it maps to x = 0 at whatever depth it has in front
    // of the camera.
    EXPECT_NEAR(UIUtils::WorldToCanvasPosition(*scene.canvas, *scene.camera, {0.0f, 0.0f, 7.0f}).x, 0.0f, 1e-3f);
    // The third value is the distance from the camera, so 10 lands on the z = 0 plane. Pixel 405
    // is 135 right of the centre at 270, and 135 / 0.5 = 270 canvas units.
    const Vector3 quarterRight = scene.camera->ScreenToWorldPoint({405.0f, 480.0f, 10.0f});
    const Vector2 onCanvas = UIUtils::WorldToCanvasPosition(*scene.canvas, *scene.camera, quarterRight);
    EXPECT_NEAR(onCanvas.x, 270.0f, 1e-2f);
    EXPECT_NEAR(onCanvas.y, 0.0f, 1e-2f);
}

TEST(InterfaceHelpers, SetAlphaKeepsTheColourOfEveryInterfaceGraphic)
{
    CanvasScene scene(540, 960);
    using Make = std::function<platform::Graphic&(platform::SceneObject&)>;
    struct Case {
        const char* kind;
        Make make;
    };
    // Each maker adds a different component and returns it as the shared Graphic base, so a single
    // loop body covers the three kinds.
    const Case cases[] = {
        {"image", [](platform::SceneObject& o) -> platform::Graphic& { return o.AddComponent<platform::Image>(); }},
        {"raw image", [](platform::SceneObject& o) -> platform::Graphic& { return o.AddComponent<platform::RawImage>(); }},
        {"label", [](platform::SceneObject& o) -> platform::Graphic& { return o.AddComponent<platform::Label>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        platform::Graphic& graphic = c.make(scene.Box(c.kind, {}, {50.0f, 50.0f}).GetSceneObject());
        graphic.SetColor({0.2f, 0.4f, 0.6f, 1.0f});
        // Alpha goes down and back up, and the colour is compared exactly: the other channels must
        // be carried over unchanged, not multiplied by the new alpha.
        ExtensionsColor::SetAlpha(graphic, 0.25f);
        EXPECT_EQ(graphic.GetColor(), (platform::Color{0.2f, 0.4f, 0.6f, 0.25f}));
        ExtensionsColor::SetAlpha(graphic, 1.0f);
        EXPECT_EQ(graphic.GetColor(), (platform::Color{0.2f, 0.4f, 0.6f, 1.0f}));
    }
}

TEST(InterfaceHelpers, LabelTextsAreShownAsGiven)
{
    CanvasScene scene(540, 960);
    auto& label = scene.Box("label", {}, {300.0f, 60.0f}).GetSceneObject().AddComponent<platform::Label>();
    // Markup and right-to-left text must both be stored as passed, with no tags stripped and no
    // characters reordered.
    for (bool flag : {false, true}) {
        ExtensionsUI::SetTextNonLocalised(label, flag ? "<b>Best</b> 12" : "مرحبا", flag);
        EXPECT_EQ(label.Text(), flag ? "<b>Best</b> 12" : "مرحبا");
    }
    ExtensionsUI::SetLocalisionTerm(label, "MENU_PLAY");
    EXPECT_EQ(label.Text(), "MENU_PLAY");
}

TEST(InterfaceHelpers, CombineEnclosesBothRectangles)
{
    struct Case {
        const char* what;
        Rect a, b, combined;
    };
    // The union spans the smallest left and bottom to the largest right and top. For the
    // overlapping pair that is x 0..15 and y 5..28, hence {0, 5, 15, 23}. A zero-size rectangle
    // still counts as a point.
    for (const Case& c : {Case{"apart", {0, 0, 10, 10}, {20, 5, 10, 10}, {0, 0, 30, 15}},
                          Case{"overlapping", {5, 5, 10, 10}, {0, 8, 8, 20}, {0, 5, 15, 23}},
                          Case{"one inside the other", {-10, -10, 40, 40}, {0, 0, 5, 5}, {-10, -10, 40, 40}},
                          Case{"zero-size point", {2, 3, 0, 0}, {-1, -1, 1, 1}, {-1, -1, 3, 4}}}) {
        SCOPED_TRACE(c.what);
        ExpectRect(ExtensionsUI::Combine(c.a, c.b), c.combined);
        // Swapping the arguments must not change the result.
        ExpectRect(ExtensionsUI::Combine(c.b, c.a), c.combined);
    }
}

TEST(InterfaceHelpers, BoundsOfChildrenEncloseEveryRectangleBelowInWorldSpace)
{
    // No scaling: canvas units are pixels and the canvas centre is at (540, 960).
    CanvasScene scene(1080, 1920, false);
    platform::RectTransform& panel = scene.Box("panel", {0.0f, 0.0f}, {200.0f, 100.0f});
    scene.Box("badge", {300.0f, 0.0f}, {100.0f, 100.0f}, &panel.GetSceneObject());
    // A plain object between rectangles: the rectangle below it, placed by its transform
    // alone, still counts, and so do hidden ones.
    platform::SceneObject& group = scene.engine.GetScene().CreateObject("group", &panel.GetSceneObject());
    platform::RectTransform& deep = scene.Box("deep", {}, {50.0f, 50.0f}, &group);
    deep.GetTransform().SetLocalPosition({0.0f, -200.0f, 0.0f});
    deep.GetSceneObject().SetActive(false);
    scene.Layout();

    // The panel covers x 440..640 and y 910..1010, the badge x 790..890, and the deep box x
    // 515..565 and y 735..785. Together that is x 440..890 and y 735..1010, so the panel's own
    // rectangle is included.
    ExpectRect(ExtensionsUI::GetBoundsOfChildrenUI(panel.GetSceneObject()), {440.0f, 735.0f, 450.0f, 275.0f});
    ExpectRect(ExtensionsUI::GetBoundsOfChildrenUI(group), {515.0f, 735.0f, 50.0f, 50.0f});
    // A rectangle passed in is the start of the union: joining 0..1 with the deep box gives 0..565
    // by 0..785.
    ExpectRect(ExtensionsUI::GetBoundsOfChildrenUI(group, Rect{0.0f, 0.0f, 1.0f, 1.0f}), {0.0f, 0.0f, 565.0f, 785.0f});

    platform::SceneObject& bare = scene.engine.GetScene().CreateObject("bare");
    bare.GetTransform().SetPosition({3.0f, 4.0f, 9.0f});
    // With no rectangle to enclose, the result is a zero-size one at the object's x and y; a
    // starting rectangle comes back unchanged.
    ExpectRect(ExtensionsUI::GetBoundsOfChildrenUI(bare), {3.0f, 4.0f, 0.0f, 0.0f});
    ExpectRect(ExtensionsUI::GetBoundsOfChildrenUI(bare, Rect{1.0f, 2.0f, 3.0f, 4.0f}), {1.0f, 2.0f, 3.0f, 4.0f});
}

} // namespace
