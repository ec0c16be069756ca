/*
 * Draws small overlapping sprites through the real engine and reads single pixels back to see
 * which one ended on top, which a camera left out, and how many draw calls a frame took. Every
 * test builds its own VideoScene, so no state passes from one to the next. The parameterised suite
 * covers two loose sprites; the group tests then change a field on a live component and draw
 * again, so before and after are compared in the same scene.
 */
#include "VideoTestScene.h"
#include "support/CaseName.h"

#include "platform/video/SortingGroup.h"
#include "platform/video/SortingLayers.h"

using namespace platform;
using namespace video_test;

namespace {

// Both sprites lie at x = y = 0 and overlap at the centre, so one pixel tells which was drawn
// last. The camera stands at z = -10 and looks along +z, which makes the lower z the nearer one.
struct LayerCase {
    const char* label;
    int firstLayer;   // made first, red
    int firstOrder;
    float firstZ;
    int secondLayer;  // made second, blue
    int secondOrder;
    float secondZ;
    bool redOnTop;
};

// GoogleTest finds this through the argument's namespace and prints the label for a failed case
// instead of the raw bytes of the struct.
void PrintTo(const LayerCase& c, std::ostream* out) { *out << c.label; }

class SortingCases : public ::testing::TestWithParam<LayerCase> {};

TEST_P(SortingCases, TheLaterInDrawingOrderCoversTheOther)
{
    const LayerCase& c = GetParam();
    VideoScene scene;
    scene.AddSprite("red", scene.SolidSprite(Color::Red()), {0, 0, c.firstZ}, c.firstLayer, c.firstOrder);
    scene.AddSprite("blue", scene.SolidSprite(Color::Blue()), {0, 0, c.secondZ}, c.secondLayer, c.secondOrder);
    const PixelImage frame = scene.Frame();
    // A one-unit sprite at depth 10 covers pixels 28..35, so (32, 32) is inside both sprites and
    // is never background.
    EXPECT_TRUE(PixelIs(frame, 32, 32, c.redOnTop ? Color::Red() : Color::Blue())) << c.label;
}

// The cases pit one key against the next. "layer beats order" gives red order 100 and blue -100,
// yet blue wins by its layer. In "the nearer covers" red is 9 units from the camera and blue 11,
// so red wins although it was made first. Only when layer, order and depth are equal does the
// order of creation decide. The labels also become the test names, so they must stay distinct.
INSTANTIATE_TEST_SUITE_P(
    Layers, SortingCases,
    ::testing::Values(
        LayerCase{"Level over Sky though made first", SortingLayers::Level, 0, 0, SortingLayers::Sky, 0, 0, true},
        LayerCase{"Scenery over Sky", SortingLayers::Sky, 0, 0, SortingLayers::Scenery, 0, 0, false},
        LayerCase{"Player over BehindPlayer", SortingLayers::Player, 0, 0, SortingLayers::BehindPlayer, 0, 0, true},
        LayerCase{"Water over Level", SortingLayers::Level, 0, 0, SortingLayers::Water, 0, 0, false},
        LayerCase{"Default is last, after UI", SortingLayers::Default, 0, 0, SortingLayers::UI, 0, 0, true},
        LayerCase{"layer beats order", SortingLayers::Scenery, 100, 0, SortingLayers::Player, -100, 0, false},
        LayerCase{"higher order in one layer", SortingLayers::Level, 3, 0, SortingLayers::Level, 2, 0, true},
        LayerCase{"equal keys: the nearer covers", SortingLayers::Level, 0, -1, SortingLayers::Level, 0, 1, true},
        LayerCase{"equal keys and depth: made later covers", SortingLayers::Level, 0, 0, SortingLayers::Level, 0, 0,
                  false}),
    [](const auto& info) { return testing_support::CaseName(info.param.label); });

TEST(SortingGroupTest, AGroupSortsItsChildrenAsOneUnit)
{
    VideoScene scene;
    SceneObject& group = scene.engine.GetScene().CreateObject("group");
    auto& sorting = group.AddComponent<SortingGroup>();
    // These two keys place the whole group among outside sprites; the children's own keys only
    // rank them against each other.
    sorting.sortingLayerId = SortingLayers::Level;
    sorting.sortingOrder = 0;
    // Inside the group: green under red by their own orders, whatever the order outside.
    scene.AddSprite("red", scene.SolidSprite(Color::Red()), {0, 0, 0}, SortingLayers::UI, 100, &group);
    scene.AddSprite("green", scene.SolidSprite(Color::Green()), {0.5f, 0, 0}, SortingLayers::UI, 50, &group);
    // Outside: order 5 in Level is above the group's order 0, though the children ask for UI 100.
    scene.AddSprite("blue", scene.SolidSprite(Color::Blue()), {-0.75f, 0, 0}, SortingLayers::Level, 5);

    // Red spans pixels 28..35, green 32..39, blue 22..29.
    PixelImage frame = scene.Frame();
    // Pixel 29 lies in blue and red but not in green, 34 in red and green but not in blue, and 38
    // in green alone, so each check isolates one pair or one sprite.
    EXPECT_TRUE(PixelIs(frame, 29, 32, Color::Blue())) << "blue covers the group's red";
    EXPECT_TRUE(PixelIs(frame, 34, 32, Color::Red())) << "red covers green inside the group";
    EXPECT_TRUE(PixelIs(frame, 38, 32, Color::Green()));

    // Order 10 now beats blue's 5 in the same layer. The children's keys are untouched, so pixel
    // 34 must stay red.
    sorting.sortingOrder = 10;
    frame = scene.Frame();
    EXPECT_TRUE(PixelIs(frame, 29, 32, Color::Red())) << "raising the group lifts its children over blue";
    EXPECT_TRUE(PixelIs(frame, 34, 32, Color::Red()));
}

// A group inside a group that sorts at the root goes by its own layer, as if the outer group
// were not there; without the flag the outer group decides.
TEST(SortingGroupTest, AGroupSortingAtTheRootLeavesTheGroupAboveIt)
{
    VideoScene scene;
    SceneObject& outer = scene.engine.GetScene().CreateObject("pillar");
    auto& outerSorting = outer.AddComponent<SortingGroup>();
    outerSorting.sortingLayerId = SortingLayers::Level;
    SceneObject& inner = scene.engine.GetScene().CreateObject("building");
    inner.SetParent(&outer);
    auto& innerSorting = inner.AddComponent<SortingGroup>();
    innerSorting.sortingLayerId = SortingLayers::BehindPlayer;
    scene.AddSprite("red", scene.SolidSprite(Color::Red()), {0, 0, 0}, SortingLayers::Level, 0, &inner);
    scene.AddSprite("blue", scene.SolidSprite(Color::Blue()), {0, 0, 0}, SortingLayers::Player, 0);

    // Blue was made last and lies at the same depth, so creation order would put it on top; red
    // can show here only because of the outer group's layer.
    EXPECT_TRUE(PixelIs(scene.Frame(), 32, 32, Color::Red())) << "the outer group's Level covers the Player";
    // Only this flag changes between the two frames. The group's BehindPlayer is now compared with
    // Player directly, and the outer Level no longer counts.
    innerSorting.sortAtRoot = true;
    EXPECT_TRUE(PixelIs(scene.Frame(), 32, 32, Color::Blue())) << "BehindPlayer at the root goes under the Player";
}

TEST(SortingGroupTest, CullingMaskHidesLayersFromACamera)
{
    VideoScene scene;
    SpriteRenderer& sprite = scene.AddSprite("red", scene.SolidSprite(Color::Red()), {0, 0, 0});
    // This is the object's layer, which the camera mask tests by bit number; it is separate from
    // the sorting layer that sets drawing order.
    sprite.GetSceneObject().SetLayer(15);
    // Every bit but number 15 is set, so the sprite is skipped and the black background shows. The
    // second mask is the exact opposite and brings it back.
    scene.camera->cullingMask = ~(1u << 15);
    EXPECT_TRUE(PixelIs(scene.Frame(), 32, 32, Color::Black()));
    scene.camera->cullingMask = 1u << 15;
    EXPECT_TRUE(PixelIs(scene.Frame(), 32, 32, Color::Red()));
}

TEST(BatchingTest, SpritesSharingATextureGoOutInOneCall)
{
    VideoScene scene;
    // One sprite is made and handed to all the objects. Calling SolidSprite inside the loop would
    // give each its own texture and defeat the batching.
    auto shared = scene.SolidSprite(Color::Green());
    // A grid of ten by ten, 0.3 apart, stays well inside the view, which is 8 units wide and tall.
    // Orders run from 0 to 99, so the drawing order is fixed.
    for (int i = 0; i < 100; ++i)
        scene.AddSprite("s", shared, {static_cast<float>(i % 10) * 0.3f - 1.5f, static_cast<float>(i / 10) * 0.3f - 1.5f, 0},
                        SortingLayers::Level, i);
    // The pixels are thrown away; the frame is run so that the draw call count below belongs to
    // it.
    scene.Frame();
    EXPECT_EQ(scene.GetRenderer().LastDrawCalls(), 1);
    // A different texture in the middle of the order splits the run.
    scene.AddSprite("other", scene.SolidSprite(Color::Red()), {0, 0, 0}, SortingLayers::Level, 50);
    scene.Frame();
    // Red shares order 50 and depth with one green sprite and was made later, so it follows that
    // one: greens 0..50, then red, then greens 51..99, which makes three calls.
    EXPECT_EQ(scene.GetRenderer().LastDrawCalls(), 3);
}

} // namespace
