/*
 * Checks how anchors, pivots, offsets and sizes turn into pixel rectangles at several screen
 * sizes, and how writes to a world position feed back into the anchored one. Expected values are
 * in pixels, while positions and sizes are set in canvas units, so the canvas scale links the two.
 */
#include "UiTestSupport.h"

#include "platform/ui/PerspectiveView.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace ui_testing;

namespace {

// The tolerance of 0.01 covers the table's thirds, which are written to three decimals.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what)
{
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.width, expected.width, 0.01f);
    EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

struct Placement {
    const char* name;
    // The size is added to the span between the anchors. The bottom bar spans the full 1080, so a
    // width of -40 gives 1040.
    Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
    // Pixel rectangles at 1080x1920 (scale 1), 540x960 (0.5) and 1440x1920 (4/3, canvas 1080x1440).
    Rect reference, half, wide;
};

// In the last row the pivot lies at (1080 - 10, 960 + 50) = (1070, 1010). With a pivot of (1,
// 0.25) on a 100x200 box, the lower left corner is at (970, 960).
const Placement PLACEMENTS[] = {
    {"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100},
     {440, 910, 200, 100}, {220, 455, 100, 50}, {586.667f, 893.333f, 266.667f, 133.333f}},
    {"pinned to the top left", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {300, 80},
     {20, 1810, 300, 80}, {10, 905, 150, 40}, {26.667f, 1773.333f, 400, 106.667f}},
    {"bottom bar across the width", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-40, 120},
     {20, 0, 1040, 120}, {10, 0, 520, 60}, {26.667f, 0, 1386.667f, 160}},
    {"right edge, pivot off centre", {1, 0.5f}, {1, 0.5f}, {1, 0.25f}, {-10, 50}, {100, 200},
     {970, 960, 100, 200}, {485, 480, 50, 100}, {1293.333f, 960, 133.333f, 266.667f}},
};

// The order must match the choice of expected rectangle in the test below: reference, half, wide.
const Vector2 SCREENS[] = {{1080, 1920}, {540, 960}, {1440, 1920}};

TEST(RectTransform, AnchorsAndPivotsPlaceRectanglesAtEachScreenSize)
{
    for (int screen = 0; screen < 3; ++screen) {
        UiFixture ui(int(SCREENS[screen].x), int(SCREENS[screen].y));
        for (const Placement& p : PLACEMENTS) {
            RectTransform& rect = ui.Rect(p.name, nullptr, p.anchorMin, p.anchorMax, p.pivot, p.position, p.sizeDelta);
            ui.Refresh();
            const Rect expected = screen == 0 ? p.reference : screen == 1 ? p.half : p.wide;
            ExpectRect(rect.WorldRect(), expected, std::string(p.name) + " at screen " + std::to_string(screen));
        }
    }
}

TEST(RectTransform, OffsetsStretchAndNestedRectanglesFollowTheirParent)
{
    UiFixture ui(540, 960);
    RectTransform& panel = ui.Rect("Panel", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Offsets are measured from the parent's corners, so the negative maximum pulls the top right
    // inwards. The panel covers 10 to 1050 by 20 to 1880 units, which half scale turns into
    // 520x930 pixels.
    panel.SetOffsetMin({10, 20});
    panel.SetOffsetMax({-30, -40});
    RectTransform& badge = ui.Rect("Badge", &panel.GetSceneObject(), {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 50});
    ui.Refresh();
    // The canvas is 1080x1920 units at half scale.
    ExpectRect(panel.WorldRect(), {5, 10, 520, 930}, "panel");
    // The badge follows the panel's inset corner at (1050, 1880), not the canvas corner: its right
    // edge is at 1045 units and its left at 995, or 497.5 pixels.
    ExpectRect(badge.WorldRect(), {497.5f, 912.5f, 25, 25}, "badge in the panel's top right corner");
    EXPECT_NEAR(panel.OffsetMin().x, 10.0f, 1e-4f);
    EXPECT_NEAR(panel.OffsetMax().y, -40.0f, 1e-4f);
}

TEST(RectTransform, ResizingTheScreenKeepsAnchoredPositions)
{
    UiFixture ui(1080, 1920);
    RectTransform& corner = ui.Rect("Corner", nullptr, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 100});
    ui.Refresh();
    ExpectRect(corner.WorldRect(), {960, 1800, 100, 100}, "before");
    // The scaler matches width: the canvas grows taller, the corner stays in the corner.
    ui.canvas->Refresh({1080, 2400});
    ExpectRect(corner.WorldRect(), {960, 2280, 100, 100}, "taller screen");
    EXPECT_EQ(corner.AnchoredPosition(), (Vector2{-20, -20}));
}

TEST(RectTransform, AWorldPositionWrittenDirectlyBecomesTheAnchoredPosition)
{
    UiFixture ui;
    RectTransform& marker = ui.Box("Marker", nullptr, {0, 0}, {50, 50});
    ui.Refresh();
    // A marker placed beside a point, then sliding home by its anchored position.
    marker.GetTransform().SetPosition({740, 1160, 0});
    // The canvas centre is (540, 960), so the written position (740, 1160) reads back as an offset
    // of (200, 200).
    EXPECT_NEAR(marker.AnchoredPosition().x, 200.0f, 1e-3f);
    EXPECT_NEAR(marker.AnchoredPosition().y, 200.0f, 1e-3f);
    // A later layout pass must keep the written position rather than restore the old anchored one.
    ui.Refresh();
    EXPECT_NEAR(marker.GetTransform().Position().x, 740.0f, 1e-3f);
    marker.SetAnchoredPosition({0, 0});
    // Setting the anchored position moves the transform at once, without another Refresh.
    EXPECT_NEAR(marker.GetTransform().Position().y, 960.0f, 1e-3f);
}

TEST(RectTransform, ACameraCanvasFillsTheViewAtItsPlaneDistance)
{
    UiFixture ui(540, 960);
    Canvas& world = ui.MakeCanvas("CameraCanvas", Canvas::RenderMode::ScreenSpaceCamera, 0);
    auto camera = std::make_shared<PerspectiveView>(Vector3{3, 4, -10}, 60.0f, Vector2{540, 960});
    world.SetWorldCamera(camera);
    world.SetPlaneDistance(15.0f);
    RectTransform& box = ui.Rect("Box", &world.GetSceneObject(), {0, 1}, {0, 1}, {0, 1}, {100, -200}, {300, 150});
    ui.Refresh();
    const Vector3 centre = world.GetTransform().Position();
    // The canvas is centred in front of the camera: z = -10 + 15 = 5, with x taken from the
    // camera.
    EXPECT_NEAR(centre.z, 5.0f, 1e-4f);
    EXPECT_NEAR(centre.x, 3.0f, 1e-4f);
    // Each corner projects to the pixels an overlay would give: 1080x1920 units at scale 0.5.
    const auto corners = box.WorldCorners();
    const Vector3 lowerLeft = camera->WorldToScreenPoint(corners[0]);
    const Vector3 upperRight = camera->WorldToScreenPoint(corners[2]);
    // Corner 0 is the lower left and corner 2 the upper right. The box starts 100 units from the
    // left, which is 50 pixels; its top is 200 units down, or 960 - 100 = 860.
    EXPECT_NEAR(lowerLeft.x, 50.0f, 0.01f);
    EXPECT_NEAR(lowerLeft.y, 960.0f - 100.0f - 75.0f, 0.01f);
    EXPECT_NEAR(upperRight.x, 200.0f, 0.01f);
    EXPECT_NEAR(upperRight.y, 860.0f, 0.01f);
    EXPECT_NEAR(lowerLeft.z, 15.0f, 1e-3f);
}

} // namespace
