/*
 * Tests how pointer input finds its target: raycasts pick the topmost graphic, the event climbs to
 * a handler, and a click follows if the release matches the press. Recorder components and click
 * counters note what arrives while the fixture presses, moves and releases at pixel positions.
 * Raycasts are also queried directly to check their order across canvases, and camera and
 * world-space canvases are hit through projected points. Objects must be laid out by a Refresh
 * before they are aimed at.
 */
#include "UiTestSupport.h"

#include "platform/engine/InputScript.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Label.h"
#include "platform/ui/PerspectiveView.h"
#include "platform/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using namespace ui_testing;

namespace {

using Journal = std::vector<std::string>;

// Records the pointer events that reach it.
class Recorder : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    // Has to be set before a pointer event arrives, because Log dereferences it directly. Target
    // does this for the recorders it makes.
    Journal* journal = nullptr;
    void OnPointerDown(PointerEventData&) override { Log("down"); }
    void OnPointerUp(PointerEventData&) override { Log("up"); }
    void OnPointerClick(PointerEventData&) override { Log("click"); }

private:
    void Log(const char* what) { journal->push_back(GetSceneObject().Name() + " " + what); }
};

class EventSystemTest : public ::testing::Test {
protected:
    // Screen is 1080x1920 at scale 1: canvas units are pixels.
    Recorder& Target(const std::string& name, Vector2 centre, Vector2 size)
    {
        // The centre is given in screen pixels, but boxes are placed from the canvas centre, so
        // (540, 960) is subtracted: a centre of (300, 1000) becomes (-240, 40).
        Recorder& recorder = ui.ImageBox(name, nullptr, centre - Vector2{540, 960}, size).GetSceneObject().AddComponent<Recorder>();
        recorder.journal = &journal;
        return recorder;
    }

    UiFixture ui;
    Journal journal;
};

// A spans x from 200 to 400 and B from 700 to 900, so the midpoint x = 550 is over neither. Where
// the pointer wandered in between does not matter; the press and release positions decide the
// click. The up event goes to the object that was pressed, even when the release is over another.
TEST_F(EventSystemTest, ClickNeedsTheReleaseOverThePressedObject)
{
    struct Case {
        const char* name;
        std::vector<Vector2> path; // press at the first point, move through the rest, release at the last
        Journal expected;
    };
    const Vector2 a{300, 1000};
    const Vector2 b{800, 1000};
    const Vector2 nothing{540, 200};
    const Case cases[] = {
        {"down and up on the same button", {a, a}, {"A down", "A up", "A click"}},
        {"down on one, up on another", {a, b}, {"A down", "A up"}},
        {"drag across and back before release", {a, b, a}, {"A down", "A up", "A click"}},
        {"drag across and release on the other", {a, Vector2{550, 1000}, b}, {"A down", "A up"}},
        {"down on nothing, up on a button", {nothing, a}, {}},
        {"a small wobble still clicks", {a, a + Vector2{3, 2}, a + Vector2{4, 4}}, {"A down", "A up", "A click"}},
    };
    Target("A", a, {200, 200});
    Target("B", b, {200, 200});
    ui.Refresh();
    for (const Case& c : cases) {
        journal.clear();
        ui.Press(c.path.front());
        // Visits the inner points only, since the first is the press and the last the release. A
        // two-point path such as {a, b} therefore skips this loop. Each case ends with a release,
        // so the next one starts with no button held.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) ui.MoveTo(c.path[i]);
        ui.Release(c.path.back());
        EXPECT_EQ(journal, c.expected) << c.name;
    }
}

TEST_F(EventSystemTest, AFullScreenRaycastTargetBlocksTheButtonBehindIt)
{
    Button& button = ui.ImageBox("Button", nullptr, {0, 0}, {300, 120}).GetSceneObject().AddComponent<Button>();
    int clicks = 0;
    button.OnClick().Subscribe([&] { ++clicks; });
    // Created after the button, so it is drawn over it. It has no click handler of its own, yet
    // being hit is enough to keep the tap from the button below.
    Image& cover = ui.ImageBox("Cover", nullptr, {0, 0}, {1080, 1920}, true);
    ui.Refresh();
    ui.Tap({540, 960});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ui.Ui().Events().RaycastTop({540, 960}).object, &cover.GetSceneObject());

    cover.SetRaycastTarget(false);
    ui.Tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

// Each filter is turned on alone and turned back off before the next, so an unchanged count of 1
// can be put down to the filter under test. The last tap raises it to 2 and proves that everything
// was restored.
TEST_F(EventSystemTest, HitsAreFilteredByCanvasGroupsCanvasesAndRaycasters)
{
    Button& button = ui.ImageBox("Button", nullptr, {0, 0}, {300, 120}).GetSceneObject().AddComponent<Button>();
    int clicks = 0;
    button.OnClick().Subscribe([&] { ++clicks; });
    Image& cover = ui.ImageBox("Cover", nullptr, {0, 0}, {1080, 1920}, true);
    CanvasGroup& group = cover.GetSceneObject().AddComponent<CanvasGroup>();
    ui.Refresh();

    // Stays off for the rest of the test; otherwise the full-screen cover would swallow the later
    // taps and hide what the other filters do.
    group.SetBlocksRaycasts(false);
    ui.Tap({540, 960});
    EXPECT_EQ(clicks, 1) << "a group that lets hits through";

    CanvasGroup& buttonGroup = button.GetSceneObject().AddComponent<CanvasGroup>();
    buttonGroup.SetInteractable(false);
    ui.Tap({540, 960});
    EXPECT_EQ(clicks, 1) << "a group that is not interactable";
    buttonGroup.SetInteractable(true);

    // Disabling the component stops its hits without deactivating the object, so the button
    // remains active in the hierarchy while it cannot be tapped.
    ui.canvas->SetEnabled(false);
    ui.Tap({540, 960});
    EXPECT_EQ(clicks, 1) << "a hidden canvas";
    EXPECT_TRUE(button.GetSceneObject().ActiveInHierarchy()) << "hiding a canvas keeps its objects active";
    ui.canvas->SetEnabled(true);

    ui.canvas->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    ui.Tap({540, 960});
    EXPECT_EQ(clicks, 1) << "a disabled raycaster";
    ui.canvas->GetComponent<GraphicRaycaster>()->SetEnabled(true);
    ui.Tap({540, 960});
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, TheNearestHandlerUpTheHierarchyTakesTheEvent)
{
    Recorder& outer = Target("Outer", {540, 960}, {600, 600});
    Button& button = ui.ImageBox("Button", &outer.GetSceneObject(), {0, 0}, {300, 120}).GetSceneObject().AddComponent<Button>();
    int clicks = 0;
    button.OnClick().Subscribe([&] { ++clicks; });
    SceneObject& caption = ui.Box("Caption", &button.GetSceneObject(), {0, 0}, {200, 60}).GetSceneObject();
    caption.AddComponent<Label>().SetText("Play");
    ui.Refresh();

    ui.Tap({540, 960}); // on the caption: the button above it clicks, the outer panel hears nothing
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(journal.empty());
    // The panel reaches from y = 660 to 1260 and the button from 900 to 1020, so y = 1200 is on
    // the panel alone.
    ui.Tap({540, 1200}); // on the panel outside the button
    EXPECT_EQ(journal, (Journal{"Outer down", "Outer up", "Outer click"}));
}

TEST_F(EventSystemTest, RaycastAllListsHitsTopmostFirstAcrossCanvases)
{
    Canvas& top = ui.MakeCanvas("Dialogs", Canvas::RenderMode::ScreenSpaceOverlay, 5);
    Image& back = ui.ImageBox("Back", nullptr, {0, 0}, {400, 400});
    Image& front = ui.ImageBox("Front", nullptr, {0, 0}, {200, 200});
    Image& dialog = ui.ImageBox("Dialog", &top.GetSceneObject(), {0, 0}, {100, 100});
    // The last sibling would be the topmost hit of its canvas, but it is not a raycast target and
    // must be missing from the list, leaving three hits.
    ui.ImageBox("Decoration", nullptr, {0, 0}, {400, 400}, false);
    ui.Refresh();
    std::vector<RaycastResult> hits;
    ui.Ui().Events().RaycastAll({540, 960}, hits);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].graphic, &dialog);
    EXPECT_EQ(hits[1].graphic, &front);
    EXPECT_EQ(hits[2].graphic, &back);

    // Drawing order follows the sibling order.
    front.GetTransform().SetAsFirstSibling();
    // The same vector is passed again. Its second entry changes from front to back, so the call
    // replaces the old contents instead of appending to them.
    ui.Ui().Events().RaycastAll({540, 960}, hits);
    EXPECT_EQ(hits[1].graphic, &back);

    // The canvas order outranks the sibling order: at 5 the dialog is first, and at -1 it falls
    // behind both images of the fixture's canvas.
    top.SetSortingOrder(-1);
    ui.Ui().Events().RaycastAll({540, 960}, hits);
    EXPECT_EQ(hits.back().graphic, &dialog);
}

TEST_F(EventSystemTest, ADragThatStartsOnAButtonInAScrollViewScrollsInstead)
{
    RectTransform& view = ui.Box("View", nullptr, {0, 0}, {600, 600});
    view.GetSceneObject().AddComponent<Image>();
    ScrollRect& scroll = view.GetSceneObject().AddComponent<ScrollRect>();
    // Anchored to the view's left edge and 1800 wide in a 600 wide view, the content can travel
    // 1200 units to the left, so a drag of 100 stays well within its limits.
    RectTransform& content = ui.Rect("Content", &view.GetSceneObject(), {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {1800, 0});
    scroll.SetContent(&content);
    scroll.SetAxes(true, false);
    Recorder& item = Target("Item", {540, 960}, {150, 150});
    // Moving the item while keeping its world position leaves it under (540, 960). Keeping its
    // offset from the parent's centre instead would put it at x = 1140, away from the press.
    item.GetSceneObject().SetParent(&content.GetSceneObject(), true);
    ui.Refresh();
    const float before = content.AnchoredPosition().x;

    ui.Press({540, 960});
    ui.MoveTo({520, 960});
    ui.MoveTo({440, 960});
    ui.Release({440, 960});
    EXPECT_EQ(journal, (Journal{"Item down", "Item up"})) << "the item lets go once the drag starts, and never clicks";
    // The content follows the pointer over the whole way from 540 to 440, including the stretch
    // moved before the drag was recognised.
    EXPECT_NEAR(content.AnchoredPosition().x - before, -100.0f, 1e-3f);
}

TEST(EventSystemInput, TheEngineFeedsThePointerToTheEventSystem)
{
    UiFixture ui;
    Button& button = ui.ImageBox("Button", nullptr, {0, 0}, {300, 120}).GetSceneObject().AddComponent<Button>();
    int clicks = 0;
    button.OnClick().Subscribe([&] { ++clicks; });
    InputScript script;
    // The first tap lands on the button; the second, at y = 100, is far below its lower edge at y
    // = 900. Both fit in the 12 frames, so a single click shows that position was respected.
    script.Tap(3, {540, 960}, 2).Tap(8, {540, 100}, 1);
    ui.engine->SetInputScript(script);
    for (int frame = 0; frame < 12; ++frame) ui.engine->RunFrame(1.0f / 60.0f);
    EXPECT_EQ(clicks, 1);
}

} // namespace

namespace {

TEST(EventSystemCameras, ButtonsOnCameraAndWorldCanvasesAreHitThroughTheCamera)
{
    UiFixture ui(540, 960);
    auto camera = std::make_shared<PerspectiveView>(Vector3{1, 2, -10}, 60.0f, Vector2{540, 960});
    Canvas& screen = ui.MakeCanvas("Screen", Canvas::RenderMode::ScreenSpaceCamera, 0);
    screen.SetWorldCamera(camera);
    screen.SetPlaneDistance(15.0f);
    Button& onScreen = ui.ImageBox("OnScreen", &screen.GetSceneObject(), {200, 400}, {100, 100}).GetSceneObject().AddComponent<Button>();

    Canvas& world = ui.MakeCanvas("World", Canvas::RenderMode::WorldSpace, 0);
    world.SetWorldCamera(camera);
    world.GetTransform().SetPosition({4, 5, 20});
    world.GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
    // At a scale of 0.01 the 400 unit canvas measures 4x4 world units and its 100 unit button 1x1,
    // centred on the canvas position (4, 5, 20).
    world.Rect()->SetSizeDelta({400, 400});
    Button& inWorld = ui.ImageBox("InWorld", &world.GetSceneObject(), {0, 0}, {100, 100}).GetSceneObject().AddComponent<Button>();
    ui.Refresh();

    int screenClicks = 0;
    int worldClicks = 0;
    onScreen.OnClick().Subscribe([&] { ++screenClicks; });
    inWorld.OnClick().Subscribe([&] { ++worldClicks; });

    // On a camera canvas the pixels are those an overlay would give: canvas units at scale 0.5.
    ui.Tap({270 + 100, 480 + 200});
    EXPECT_EQ(screenClicks, 1);
    const Vector3 projected = camera->WorldToScreenPoint({4, 5, 20});
    // The world button has no fixed pixel position, so the tap is aimed by projecting its centre
    // through the same camera the canvas uses.
    ui.Tap({projected.x, projected.y});
    EXPECT_EQ(worldClicks, 1);
    // Half a world unit away from the world button's centre is outside its 1x1 unit square.
    const Vector3 beside = camera->WorldToScreenPoint({4.6f, 5, 20});
    // The point is 0.6 to the right of the centre, just beyond the half width of 0.5, so the count
    // stays at 1.
    ui.Tap({beside.x, beside.y});
    EXPECT_EQ(worldClicks, 1);
}

} // namespace

namespace {

TEST(EventSystemLifetime, DestroyedCanvasesAndPressedObjectsLeaveNothingBehind)
{
    UiFixture ui;
    Canvas& dialog = ui.MakeCanvas("Dialog", Canvas::RenderMode::ScreenSpaceOverlay, 3);
    Button& button = ui.ImageBox("Ok", &dialog.GetSceneObject(), {0, 0}, {300, 120}).GetSceneObject().AddComponent<Button>();
    int clicks = 0;
    button.OnClick().Subscribe([&] { ++clicks; });
    ui.Refresh();
    ui.Press({540, 960});
    // The canvas is destroyed between press and release, while the event system still has the
    // button as its pressed object. The flush makes the removal take effect before the release.
    ui.Scene().Destroy(dialog.GetSceneObject());
    ui.Scene().FlushDestroyed();
    ui.Release({540, 960}); // the pressed button is gone: no call into it
    EXPECT_EQ(clicks, 0);
    // What remains is the fixture's own canvas and raycaster; the dialog must have taken itself
    // off both lists.
    EXPECT_EQ(ui.Ui().Canvases().size(), 1u);
    EXPECT_EQ(ui.Ui().Raycasters().size(), 1u);
    ui.Refresh();
    EXPECT_FALSE(ui.Ui().Events().RaycastTop({540, 960}).IsValid());
}

} // namespace
