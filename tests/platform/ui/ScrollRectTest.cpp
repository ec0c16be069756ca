/*
 * Drives a horizontal scroll view with pointer events and hand-made ticks and reads the result
 * from the content's world rectangle. Pointer events move the content while it is held; ticks
 * carry the motion after release, both coasting and springing back. The view is 600 wide and the
 * content 1800, so the left edge travels 1200 units, from 240 down to -960, between the two ends.
 */
#include "UiTestSupport.h"

#include "platform/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;
using namespace ui_testing;

namespace {

// A 600x600 view in the screen centre over content three times as wide, starting at the
// view's left edge.
class ScrollRectTest : public ::testing::Test {
protected:
    ScrollRectTest()
    {
        view = &ui.Box("View", nullptr, {0, 0}, {600, 600});
        view->GetSceneObject().AddComponent<Image>();
        scroll = &view->GetSceneObject().AddComponent<ScrollRect>();
        // Both horizontal anchors and the pivot sit at the parent's left edge, so an anchored x of
        // 0 puts the two left edges together. Vertically the content stretches with the view.
        content = &ui.Rect("Content", &view->GetSceneObject(), {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {1800, 0});
        scroll->SetContent(content);
        scroll->SetAxes(true, false);
        ui.Refresh();
    }

    float ContentLeft() const { return content->WorldRect().x; } // the view's left edge is at 240
    // Drags by dx in steps of one frame each, letting the scroll view see each frame.
    void Drag(Vector2 from, float dx, int steps)
    {
        ui.Press(from);
        for (int i = 1; i <= steps; ++i) {
            ui.MoveTo(from + Vector2{dx * float(i) / float(steps), 0});
            scroll->Tick(1.0f / 60.0f);
        }
        ui.Release(from + Vector2{dx, 0});
    }

    UiFixture ui;
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentWithTheFinger)
{
    ui.Press({700, 960});
    ui.MoveTo({650, 960});
    ui.MoveTo({500, 980});
    // The finger went from 700 to 500 and the content follows by the full 200, measured from the
    // press point. No tick runs here, so the pointer events alone must move it.
    EXPECT_NEAR(ContentLeft(), 240.0f - 200.0f, 1e-3f);
    EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 1e-3f) << "the vertical axis is off";
    ui.Release({500, 980});
}

TEST_F(ScrollRectTest, ReleasedContentCarriesOnAndSlowsDown)
{
    // Without limits the end of the content cannot slow or stop the motion, so what is measured is
    // the slowing alone.
    scroll->SetMovementType(ScrollRect::MovementType::Unrestricted);
    Drag({800, 960}, -300, 10);
    const float released = ContentLeft();
    const float speed = scroll->Velocity().x;
    // The finger covers 30 units per tick of 1/60 second, 1800 a second, well beyond the 500 asked
    // for.
    EXPECT_LT(speed, -500.0f) << "a quick flick leaves the content moving";
    float previousStep = INFINITY;
    float last = released;
    for (int frame = 0; frame < 30; ++frame) {
        scroll->Tick(1.0f / 60.0f);
        const float step = last - ContentLeft();
        EXPECT_GT(step, 0.0f);
        EXPECT_LT(step, previousStep) << "each frame moves less than the one before";
        previousStep = step;
        last = ContentLeft();
    }
    for (int frame = 0; frame < 600; ++frame) scroll->Tick(1.0f / 60.0f);
    // Exact zero after ten more seconds: the remaining speed has to be dropped, not just become
    // tiny.
    EXPECT_EQ(scroll->Velocity().x, 0.0f) << "it comes to rest";
}

TEST_F(ScrollRectTest, DraggedPastTheEndItStretchesAndSpringsBack)
{
    Drag({500, 960}, 300, 10);
    const float stretched = ContentLeft() - 240.0f;
    EXPECT_GT(stretched, 0.0f);
    EXPECT_LT(stretched, 300.0f) << "rubber: less than the finger moved";
    // Two seconds of ticks for the spring to bring the content back to the left end.
    for (int frame = 0; frame < 120; ++frame) scroll->Tick(1.0f / 60.0f);
    EXPECT_NEAR(ContentLeft(), 240.0f, 0.5f);

    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    Drag({500, 960}, 300, 10);
    EXPECT_NEAR(ContentLeft(), 240.0f, 1e-3f) << "clamped content stops at the edge";
}

TEST_F(ScrollRectTest, NormalisedPositionsMapTheEndsAndTheMiddle)
{
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.0f, 1e-5f);
    scroll->SetNormalizedPosition(Axis::Horizontal, 0.5f);
    const Rect contentRect = content->WorldRect();
    const Rect viewRect = view->WorldRect();
    EXPECT_NEAR(contentRect.Center().x, viewRect.Center().x, 1e-3f) << "0.5 centres the content";
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.5f, 1e-5f);
    scroll->SetNormalizedPosition(Axis::Horizontal, 1.0f);
    // Position 1 moves the content left by the whole 1200, so the right edges meet at 840.
    EXPECT_NEAR(content->WorldRect().xMax(), viewRect.xMax(), 1e-3f);

    int changes = 0;
    scroll->OnValueChanged().Subscribe([&](Vector2) { ++changes; });
    Drag({500, 960}, -50, 2);
    EXPECT_GT(changes, 0);
}

} // namespace
