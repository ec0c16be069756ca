/*
 * Exercises toggles, buttons, sliders, tweens and world-to-canvas mapping through a UiFixture that
 * holds an engine, a scene and a canvas. The tests build controls in code or from a JSON tree,
 * refresh the layout, then drive them with taps, setters or engine frames. Results are read back
 * from the controls and from callbacks that count or record. Tap positions are screen pixels from
 * the lower left, while boxes are placed relative to their parent's centre.
 */
#include "UiTestSupport.h"

#include "platform/data/TemplateLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasMapping.h"
#include "platform/ui/Label.h"
#include "platform/ui/PerspectiveView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiTweens.h"
#include "platform/tween/TweenEngine.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace ui_testing;

namespace {

// Three toggles stand at screen x = 240, 540 and 840 and share one group. The group switches the
// old one off when another is tapped, and refuses to leave none on until that is allowed.
TEST(Toggle, TapsFlipItAndAGroupKeepsOneOn)
{
    UiFixture ui;
    ToggleGroup& group = ui.Box("Group", nullptr, {0, 0}, {10, 10}).GetSceneObject().AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<Image*> checks;
    for (int i = 0; i < 3; ++i) {
        Image& box = ui.ImageBox("Toggle" + std::to_string(i), nullptr, {-300.0f + 300.0f * float(i), 0}, {100, 100});
        Toggle& toggle = box.GetSceneObject().AddComponent<Toggle>();
        Image& check = ui.ImageBox("Check", &box.GetSceneObject(), {0, 0}, {60, 60}, false);
        toggle.SetCheckGraphic(&check);
        // The first toggle is on before it joins the group, so the group starts with exactly one
        // on. The silent setter is enough here because the listeners are subscribed later.
        toggle.SetIsOnWithoutNotify(i == 0);
        toggle.SetGroup(&group);
        toggles.push_back(&toggle);
        checks.push_back(&check);
    }
    ui.Refresh();
    std::vector<std::string> changes;
    // The index is captured by value because the loop variable is gone by the time a toggle fires;
    // the list is captured by reference so that all three toggles append to it in call order.
    for (int i = 0; i < 3; ++i)
        toggles[i]->OnValueChanged().Subscribe([&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });

    ui.Tap({540 + 300, 960});
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+"})) << "the others switch off before the change is told";
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(checks[2]->IsEnabled());
    EXPECT_FALSE(checks[0]->IsEnabled());

    changes.clear();
    ui.Tap({540 + 300, 960});
    EXPECT_TRUE(changes.empty()) << "the only toggle on cannot switch off";
    group.SetAllowSwitchOff(true);
    ui.Tap({540 + 300, 960});
    EXPECT_EQ(changes, (std::vector<std::string>{"2-"}));
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST(Button, ANonInteractableButtonIgnoresTaps)
{
    UiFixture ui;
    Button& button = ui.ImageBox("Button", nullptr, {0, 0}, {300, 120}).GetSceneObject().AddComponent<Button>();
    int clicks = 0;
    button.OnClick().Subscribe([&] { ++clicks; });
    ui.Refresh();
    button.SetInteractable(false);
    ui.Tap({540, 960});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button.IsPressed());
    button.SetInteractable(true);
    // Press and release are split so that the pressed state can be seen in between. The click is
    // counted once the release has come.
    ui.Press({540, 960});
    EXPECT_TRUE(button.IsPressed());
    ui.Release({540, 960});
    EXPECT_EQ(clicks, 1);
}

// The template brings its own canvas, scaler and raycaster, so it is instantiated without a
// parent. Its sorting order of 2 and the width-matched 1080x1920 reference give one pixel per unit
// on the fixture's default screen.
TEST(UiScreens, AScreenFromATemplateTakesTapsAndItsBackButtonCanBeHitTested)
{
    UiFixture ui;
    const auto tree = nlohmann::json::parse(R"({
      "name": "Options",
      "components": [
        {"type": "RectTransform"},
        {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay", "sortingOrder": 2}},
        {"type": "CanvasScaler", "fields": {"referenceResolution": [1080, 1920], "matchWidthOrHeight": 0}},
        {"type": "GraphicRaycaster"}],
      "children": [
        {"name": "Back", "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                               "anchoredPosition": [20, -20], "sizeDelta": [160, 160]}},
          {"type": "Image", "fields": {"color": "#FFFFFFFF"}},
          {"type": "Button"}],
         "children": [{"name": "Caption", "components": [
           {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
           {"type": "Label", "fields": {"text": "<b>Back</b>", "fontSize": 40, "alignment": "MiddleCenter"}}]}]},
        {"name": "Volume", "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [800, 60]}},
          {"type": "Image"},
          {"type": "Slider", "fields": {"minValue": 0, "maxValue": 10, "wholeNumbers": true, "handleRect": "Volume/Handle"}}],
         "children": [{"name": "Handle", "components": [
           {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [40, 0]}},
           {"type": "Image"}]}]}]
    })");
    SceneObject* screen = ui.engine->GetTemplates().InstantiateTree(tree);
    ASSERT_NE(screen, nullptr);
    ui.Refresh();
    Button* back = screen->FindDescendant("Back")->GetComponent<Button>();
    ASSERT_NE(back, nullptr);
    int clicks = 0;
    back->OnClick().Subscribe([&] { ++clicks; });
    EXPECT_EQ(screen->FindDescendant("Caption")->GetComponent<Label>()->GetAlignment(), Alignment::MiddleCenter);

    // What the Back key does: hit-test the button's own position, press it only if it is on top.
    const Vector3 centre = back->GetComponent<RectTransform>()->WorldRect().Center();
    // The stretched Caption label lies over the button and can be the topmost hit, so a hit on a
    // direct child counts as the button too. An empty hit has a null object, hence the check
    // before Parent().
    auto backIsOnTop = [&] {
        const RaycastResult top = ui.Ui().Events().RaycastTop({centre.x, centre.y});
        return top.object == &back->GetSceneObject() || (top.object && top.object->Parent() == &back->GetSceneObject());
    };
    EXPECT_TRUE(backIsOnTop());
    ui.Tap({centre.x, centre.y});
    EXPECT_EQ(clicks, 1);
    Slider* volume = screen->FindDescendant("Volume")->GetComponent<Slider>();
    // The slider is 800 wide and starts at x = 140. Pressing at 740 is 600 / 800 = 0.75 of the
    // way, or 7.5 out of 10, which whole numbers turn into 8. The value is set by the press,
    // before any release.
    ui.Press({540 + 200, 960});
    EXPECT_EQ(volume->Value(), 8.0f);
    ui.Release({540 + 200, 960});
    // The cover is attached last, so it draws after Back and takes the hit at Back's centre. It
    // needs the Refresh below to be laid out under its new parent.
    ui.ImageBox("Dialog darkness", nullptr, {0, 0}, {1080, 1920}).GetSceneObject().SetParent(screen, false);
    ui.Refresh();
    EXPECT_FALSE(backIsOnTop()) << "covered by a dialog";

}

TEST(UiTweens, RectangleColourAndAlphaTweensReachTheirTargets)
{
    UiFixture ui;
    RectTransform& rect = ui.Box("Panel", nullptr, {0, 0}, {100, 100});
    Image& image = rect.GetSceneObject().AddComponent<Image>();
    CanvasGroup& group = rect.GetSceneObject().AddComponent<CanvasGroup>();
    Label& label = ui.Box("Text", &rect.GetSceneObject(), {0, 0}, {100, 100}).GetSceneObject().AddComponent<Label>();
    TweenEngine& tweens = ui.engine->Tweens();
    // Six tweens run side by side over the same second, three of them on different properties of
    // one rectangle, so none may overwrite another's work.
    UiTweens::AnchoredPosition(tweens, rect, {0, -60}, 1.0f);
    UiTweens::SizeDelta(tweens, rect, {300, 50}, 1.0f);
    UiTweens::Pivot(tweens, rect, {1, 1}, 1.0f);
    UiTweens::ColorOf(tweens, image, Color::Black(), 1.0f);
    UiTweens::AlphaOf(tweens, label, 0.0f, 1.0f);
    UiTweens::AlphaOf(tweens, group, 0.25f, 1.0f);
    // Thirty frames of 1/60 s are half of the one-second tween. The position moves one unit per
    // frame, so the tolerance of 1.5 allows for being a frame off.
    for (int frame = 0; frame < 30; ++frame) ui.engine->RunFrame(1.0f / 60.0f);
    EXPECT_NEAR(rect.AnchoredPosition().y, -30.0f, 1.5f) << "half way";
    // Forty more frames bring the total to about 1.17 s, past the end, so the values must have
    // landed exactly on their targets and stayed there.
    for (int frame = 0; frame < 40; ++frame) ui.engine->RunFrame(1.0f / 60.0f);
    EXPECT_NEAR(rect.AnchoredPosition().y, -60.0f, 1e-3f);
    EXPECT_NEAR(rect.SizeDelta().x, 300.0f, 1e-3f);
    EXPECT_NEAR(rect.Pivot().x, 1.0f, 1e-5f);
    EXPECT_NEAR(image.GetColor().r, 0.0f, 1e-5f);
    EXPECT_NEAR(label.Alpha(), 0.0f, 1e-5f);
    EXPECT_NEAR(group.Alpha(), 0.25f, 1e-5f);
    EXPECT_NEAR(image.DrawColor().a, 0.25f, 1e-6f) << "the group's alpha reaches the image";

    // A tween on a destroyed object stops without touching it.
    UiTweens::AlphaOf(tweens, image, 0.5f, 1.0f);
    ui.Scene().Destroy(rect.GetSceneObject());
    // Five frames are about 0.08 s of a one-second tween, so a count of zero means it was dropped
    // with its target rather than run to its end.
    for (int frame = 0; frame < 5; ++frame) ui.engine->RunFrame(1.0f / 60.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(CanvasMapping, WorldPointsMapOntoTheCanvasAndBack)
{
    UiFixture ui(540, 960);
    PerspectiveView camera({0, 0, -10}, 60.0f, {540, 960});
    // The camera's centre lands on the canvas centre; a point up and right lands up and right.
    EXPECT_NEAR(CanvasMapping::WorldToCanvasPosition(*ui.canvas, camera, {0, 0, 0}).x, 0.0f, 1e-3f);
    const Vector2 onCanvas = CanvasMapping::WorldToCanvasPosition(*ui.canvas, camera, {2, 3, 5});
    EXPECT_GT(onCanvas.x, 0.0f);
    EXPECT_GT(onCanvas.y, 0.0f);
    // The depth is measured from the camera: it stands at z = -10 and the point at z = 5, so 15 is
    // needed to get the same point back.
    const Vector3 back = CanvasMapping::CanvasToWorldPosition(*ui.canvas, camera, onCanvas, 15.0f);
    EXPECT_NEAR(back.x, 2.0f, 1e-3f);
    EXPECT_NEAR(back.y, 3.0f, 1e-3f);
    EXPECT_NEAR(back.z, 5.0f, 1e-3f);

    // An item that follows a world object sits over it on screen.
    RectTransform& holder = ui.Box("Holder", nullptr, {0, 0}, {1080, 1920});
    Vector2 local;
    ASSERT_TRUE(CanvasMapping::WorldToLocalIn(holder, camera, {2, 3, 5}, local));
    // The mapped point can serve directly as the marker's position because the holder is centred
    // and boxes are placed from their parent's centre.
    RectTransform& marker = ui.Box("Marker", &holder.GetSceneObject(), local, {10, 10});
    const Vector3 screen = camera.WorldToScreenPoint({2, 3, 5});
    EXPECT_NEAR(marker.WorldRect().Center().x, screen.x, 1e-2f);
    EXPECT_NEAR(marker.WorldRect().Center().y, screen.y, 1e-2f);
    // The camera looks along +z from z = -10, so z = -20 lies 10 units behind it. The mapping
    // reports this by returning false, so callers have to check the result before using the
    // output.
    EXPECT_FALSE(CanvasMapping::WorldToLocalIn(holder, camera, {0, 0, -20}, local)) << "behind the camera";
}

} // namespace
