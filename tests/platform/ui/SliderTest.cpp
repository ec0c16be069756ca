/*
 * Works a slider through presses, drags and direct setters, and compares its value with where the
 * fill and handle end up. With the range 0 to 80 over 800 units from x = 140, a left-to-right
 * value is (x - 140) / 10. The fixture records reported values, so a test can also check the order
 * in which they came.
 */
#include "UiTestSupport.h"

#include "platform/ui/Slider.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace ui_testing;

namespace {

// A 0..80 slider on an 800 wide track from x = 140 to 940, its handle area the track itself.
class SliderTest : public ::testing::Test {
protected:
    SliderTest()
    {
        RectTransform& rect = ui.Box("Slider", nullptr, {0, 0}, {800, 60});
        rect.GetSceneObject().AddComponent<Image>();
        slider = &rect.GetSceneObject().AddComponent<Slider>();
        // Anchors at opposite corners with a zero size make the area cover the whole track.
        RectTransform& area = ui.Rect("Area", &rect.GetSceneObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        fill = &ui.Rect("Fill", &area.GetSceneObject(), {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        handle = &ui.Rect("Handle", &area.GetSceneObject(), {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {40, 0});
        handle->GetSceneObject().AddComponent<Image>();
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        slider->SetRange(0, 80);
        // Subscribed after the range is set, so the list holds just the changes that come later.
        slider->OnValueChanged().Subscribe([this](float v) { values.push_back(v); });
        ui.Refresh();
    }

    UiFixture ui;
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> values;
};

TEST_F(SliderTest, PressingAndDraggingGivesValuesAlongTheRange)
{
    ui.Press({340, 960}); // a quarter of the way along
    EXPECT_NEAR(slider->Value(), 20.0f, 1e-3f);
    EXPECT_NEAR(fill->WorldRect().xMax(), 340.0f, 1e-3f) << "the fill reaches the value";
    EXPECT_NEAR(handle->WorldRect().Center().x, 340.0f, 1e-3f);
    for (float x = 360; x <= 1100; x += 40) {
        // The height of 1000 lies outside the track, which ends at 990; the drag must go on
        // following x regardless.
        ui.MoveTo({x, 1000});
        EXPECT_GE(slider->Value(), 0.0f);
        EXPECT_LE(slider->Value(), 80.0f);
    }
    EXPECT_EQ(slider->Value(), 80.0f) << "past the end holds the maximum";
    ui.MoveTo({0, 960});
    EXPECT_EQ(slider->Value(), 0.0f);
    ui.Release({0, 960});
    ASSERT_FALSE(values.empty());
    // The last entry is left out because the final move to the left end reported 0.
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end() - 1)) << "values rose while the finger went right";
}

TEST_F(SliderTest, GrabbingTheHandleOffCentreDoesNotJump)
{
    slider->SetValue(40);
    ui.Refresh();
    ui.Press({555, 960}); // 15 right of the handle's centre at 540
    // The handle covers 520 to 560, so this press takes hold of it and keeps the 15 units of
    // offset. Read as a press on the track, the same point would give 41.5.
    EXPECT_NEAR(slider->Value(), 40.0f, 1e-3f);
    ui.MoveTo({655, 960});
    EXPECT_NEAR(slider->Value(), 50.0f, 1e-3f);
    ui.Release({655, 960});
}

TEST_F(SliderTest, WholeNumbersReversedDirectionAndNoInteraction)
{
    slider->SetWholeNumbers(true);
    slider->SetDirection(Slider::Direction::RightToLeft);
    ui.Press({345, 960}); // three quarters from the right end, less a little
    // From the right end, (940 - 345) / 800 of 80 is 59.5, which rounds to 60.
    EXPECT_EQ(slider->Value(), 60.0f);
    ui.Release({345, 960});
    slider->SetInteractable(false);
    ui.Press({900, 960});
    // An active slider would go to 4 here.
    EXPECT_EQ(slider->Value(), 60.0f);
    ui.Release({900, 960});
    slider->SetValue(200);
    // The setter still works while interaction is off, and limits the value to the range.
    EXPECT_EQ(slider->Value(), 80.0f);
}

} // namespace
