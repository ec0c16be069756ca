/*
 * Checks the collection at two levels: the layout that gives each head a row, place, height and
 * tilt, and the screen that stands those heads on pillars in the running game. The layout tests
 * call static functions with a seeded random stream and need no world. The screen tests start the
 * whole game, open the collection from the title, and then touch, scroll or change sets by calling
 * the screen's own handlers. Pillars are reused as the view scrolls, so the tests find a head
 * through its item and not through a fixed pillar.
 */
#include "ui/support/UiWorld.h"

#include "core/procgen/RandomState.h"
#include "gameplay/camera/GameCamera.h"
#include "gameplay/character/Player.h"
#include "gameplay/level/Level.h"
#include "gameplay/level/LevelChunk.h"
#include "gameplay/root/Game.h"
#include "gameplay/states/GameStateHome.h"
#include "progress/prizes/Egg.h"
#include "platform/log/LogCapture.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/video/Camera.h"
#include "progress/inventory/CatalogItemDefinition.h"
#include "progress/inventory/InventoryBopple.h"
#include "ui/root/UI.h"
#include "ui/screens/CharacterPillar.h"
#include "ui/screens/UICollection.h"
#include "ui/screens/UICollectionDot.h"
#include "ui/screens/UIHeadCard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Layout = UICollection::Layout;

// ---- The layout table, away from any screen ----

struct LayoutCase {
    std::string name;
    int count;
    Layout layout;
    // One expected row per head, from left to right. `xs` must have the same length, since the
    // test reads both with the same index.
    std::vector<int> rows;
    std::vector<float> xs;
};

class CollectionLayout : public ::testing::TestWithParam<LayoutCase> {};

// The depth that belongs to a row, 1.8 units apart: 5.8, 7.6 and 9.4. Any number other than 0 or 1
// is taken as the third row.
float DepthOf(int row)
{
    return row == 0 ? 5.8f : row == 1 ? 7.6f : 9.4f;
}

TEST_P(CollectionLayout, RowsPlacesAndDepthsFollowTheTable)
{
    const LayoutCase& c = GetParam();
    EXPECT_EQ(UICollection::LayoutFor(c.count), c.layout);
    LGF::ProcGen::RandomState stream(0);
    // Starts at a value that no layout can give, so the empty set has to write its 0 and cannot
    // pass by leaving the variable alone.
    float total = -1.0f;
    const auto infos = UICollection::LayoutSet(c.count, stream, total);
    // Must stop the test on a mismatch, because the loop reads the expected lists with the
    // layout's indices.
    ASSERT_EQ(infos.size(), c.rows.size());
    for (std::size_t i = 0; i < infos.size(); ++i) {
        SCOPED_TRACE("head " + std::to_string(i));
        EXPECT_EQ(infos[i].row, c.rows[i]);
        EXPECT_FLOAT_EQ(infos[i].position.x, c.xs[i]);
        EXPECT_FLOAT_EQ(infos[i].position.z, DepthOf(c.rows[i]));
    }
    EXPECT_FLOAT_EQ(total, c.xs.empty() ? 0.0f : c.xs.back()) << "the width runs to the last head";
}

// Flat heads stand 4 apart and staggered ones 3 apart, the latter changing between rows 1 and 0.
// In three rows, a single head in row 1 is followed by a pair sharing one x in rows 2 and 0, so
// seven heads stand at 0, 3, 3, 6, 9, 9, 12. The empty set has a layout too, with no heads and
// width 0.
INSTANTIATE_TEST_SUITE_P(
    Counts, CollectionLayout,
    ::testing::Values(LayoutCase{"none", 0, Layout::THREE_ROWS, {}, {}},
                      LayoutCase{"one", 1, Layout::FLAT, {1}, {0}},
                      LayoutCase{"two", 2, Layout::FLAT, {1, 1}, {0, 4}},
                      LayoutCase{"three", 3, Layout::STAGGERED, {1, 0, 1}, {0, 3, 6}},
                      LayoutCase{"four", 4, Layout::THREE_ROWS, {1, 2, 0, 1}, {0, 3, 3, 6}},
                      LayoutCase{"five", 5, Layout::STAGGERED, {1, 0, 1, 0, 1}, {0, 3, 6, 9, 12}},
                      LayoutCase{"seven", 7, Layout::THREE_ROWS, {1, 2, 0, 1, 2, 0, 1}, {0, 3, 3, 6, 9, 9, 12}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

TEST(CollectionLayoutDraws, HeightTiltAndLeanComeInThatOrderFromTheSeedZeroStream)
{
    LGF::ProcGen::RandomState stream(0);
    float total = 0.0f;
    const auto infos = UICollection::LayoutSet(5, stream, total);
    // A second stream with the same seed is drawn from in the expected order. One draw too many,
    // too few or swapped in the layout would shift every later number, so this pins the order as
    // well as the ranges.
    LGF::ProcGen::RandomState golden(0);
    for (std::size_t i = 0; i < infos.size(); ++i) {
        SCOPED_TRACE("head " + std::to_string(i));
        // Five heads are staggered with the even ones in row 1, the higher pillars: 6.3 to 7.3
        // against 3 to 4 for row 0.
        const bool back = i % 2 == 0;
        const float height = back ? golden.Range(6.3f, 7.3f) : golden.Range(3.0f, 4.0f);
        // Whole-number ranges leave out their upper end, as the checks below confirm: the tilt
        // runs from -5 to 4 and the lean from -3 to 2. Drawing these as floats would give
        // different values.
        const int tilt = golden.Range(-5, 5);
        const int lean = golden.Range(-3, 3);
        EXPECT_FLOAT_EQ(infos[i].position.y, height);
        EXPECT_FLOAT_EQ(infos[i].characterRotation, static_cast<float>(tilt));
        EXPECT_FLOAT_EQ(infos[i].pillarRotation, static_cast<float>(lean));
        EXPECT_GE(tilt, -5);
        EXPECT_LT(tilt, 5);
        EXPECT_GE(lean, -3);
        EXPECT_LT(lean, 3);
    }
}

// ---- The screen in the running game ----

class CollectionScreenTest : public ::testing::Test {
protected:
    CollectionScreenTest() : world(ui_tests::UiWorld::WholeGame{}) {}

    UICollection& Collection() { return *world.Ui().Collection(); }
    UIHeadCard& Card() { return *world.Ui().HeadCard(); }
    InventoryBopple& Inventory() { return *Game::Inventory(); }

    // Waits at most 600 frames for the home entry, ten seconds at 1/60 s, then opens the
    // collection and runs a few frames so that pillars and camera are in place. It checks nothing
    // itself.
    void Open()
    {
        // As a player would: from the title, once the home entry has shown it.
        for (int i = 0; i < 600 && Game::StateHome().IsSequenceRunning(); ++i) world.Frames(1);
        world.Ui().TitleToCollection();
        world.Frames(5);
    }

    // Gives the first pillar that holds this item, or null. The result is a pillar and not a head:
    // after a scroll or a new layout it may carry another item, so look it up again.
    const UICollection::CharacterPillar* PillarWith(const std::string& id)
    {
        for (const auto& pillar : Collection().Pillars())
            if (pillar->Item() && pillar->Item()->Id == id) return pillar.get();
        return nullptr;
    }

    platform::Vector2 ScreenPointOf(const Player& character)
    {
        const platform::Vector3 screen =
            Game::Camera()->Camera()->WorldToScreenPoint(character.GetTransform().Position());
        return {screen.x, screen.y};
    }

    // Down at a point, `frames` frames, then up `drag` away from it.
    void Touch(platform::Vector2 at, int frames, platform::Vector2 drag = {})
    {
        Collection().OnPointerDownScroller(at);
        world.Frames(frames);
        Collection().OnPointerUpScroller(at + drag);
        world.Frames(1);
    }

    // Two frames and no movement make this a clear tap. The point is worked out anew on each call,
    // so it also hits a head that has risen. A failed ASSERT leaves only this helper, not the
    // test.
    void TapHead(const std::string& id)
    {
        const auto* pillar = PillarWith(id);
        ASSERT_TRUE(pillar && pillar->Character()) << id << " stands on a pillar";
        Touch(ScreenPointOf(*pillar->Character()), 2);
    }

    ui_tests::UiWorld world;
};

TEST_F(CollectionScreenTest, TheFirstSetStandsCentredOnTheSpawnPointWithTheCameraOnIt)
{
    Open();
    ASSERT_TRUE(Collection().IsShowing());
    EXPECT_TRUE(Collection().GetSceneObject().ActiveSelf());
    EXPECT_EQ(Game::Camera()->Mode(), GameCamera::CameraMode::COLLECTION);
    EXPECT_EQ(Collection().CurrentSet(), 1);

    const auto& infos = Collection().Infos();
    ASSERT_EQ(infos.size(), 5u) << "the makers";
    // Compares neighbours only, which is enough to prove the whole list is in order; equal cards
    // may stand either way round.
    for (std::size_t i = 1; i < infos.size(); ++i)
        EXPECT_LE(UICollection::SortByCardOrder(*infos[i - 1].item, *infos[i].item), 0) << "card order";
    const float total = infos.back().position.x;
    const float spawnX = Game::Level()->GetSpawnPos().x;
    // Heads are placed from the holder to the right, so the holder is moved left by half the
    // width. Five heads are 12 wide, which puts it 6 left of the spawn point and the middle head
    // right on it.
    EXPECT_NEAR(Collection().Holder()->GetTransform().Position().x, spawnX - total * 0.5f, 1e-4f);
    // Turns world width into scroll width at 0.0245 world units per UI unit and adds 100. For a
    // width of 12 this is about 489.8 + 100 = 589.8.
    EXPECT_NEAR(Collection().ContentHolder()->SizeDelta().x, total / 0.0245f + 100.0f, 1e-2f);
    EXPECT_NEAR(Collection().GetOffset(), 0.0f, 1e-4f) << "scrolled to the middle";

    int standing = 0;
    for (const auto& pillar : Collection().Pillars()) {
        // There can be more pillars than heads in the set; the spare ones are switched off and are
        // not counted.
        if (!pillar->Chunk()->GetSceneObject().ActiveSelf()) continue;
        ++standing;
        ASSERT_TRUE(pillar->Character()) << pillar->Item()->Id;
        EXPECT_EQ(pillar->Character()->GetMode(), Player::Mode::COLLECTION);
        // Ownership decides two things at once: the look of the pillar, and the collider that lets
        // the head be tapped.
        const bool owned = Inventory().GetOwnedItemById(pillar->Item()->Id) != nullptr;
        EXPECT_EQ(pillar->Chunk()->IsRespawnChunk(), owned) << "owned heads stand on touched pillars";
        EXPECT_EQ(pillar->Character()->PrizeCollider()->IsEnabled(), owned);
    }
    EXPECT_EQ(standing, 5);
    // The home state may have no egg, and then there is nothing to hide. The same holds for the
    // check after the return to the title.
    if (const auto* egg = Game::StateHome().HomeEgg()) {
        EXPECT_FALSE(egg->GetSceneObject().ActiveSelf()) << "the menu view hides the egg";
    }
    // The link is a callable that may be unset, so it is tested before it is called.
    ASSERT_TRUE(Game::Level()->Links().collectionShowing);
    EXPECT_TRUE(Game::Level()->Links().collectionShowing()) << "the level leaves its pillars alone";
    world.Shot("collection_makers");
}

TEST_F(CollectionScreenTest, EveryVisitLaysTheSetOutTheSameWay)
{
    Open();
    // A copy, not a reference: the second visit lays the set out again, and a reference would then
    // compare the new list with itself.
    const auto first = Collection().Infos();
    world.Ui().CollectionToTitle();
    world.Frames(2);
    EXPECT_FALSE(Collection().GetSceneObject().ActiveSelf());
    for (const auto& pillar : Collection().Pillars()) EXPECT_FALSE(pillar->Chunk()->GetSceneObject().ActiveSelf());
    EXPECT_EQ(Game::Camera()->Mode(), GameCamera::CameraMode::MENU);
    if (const auto* egg = Game::StateHome().HomeEgg()) {
        EXPECT_TRUE(egg->GetSceneObject().ActiveSelf()) << "and the title brings it back";
    }
    Open();
    const auto second = Collection().Infos();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].item, second[i].item);
        // Exact equality is meant here. Each visit must make the same random draws, so nothing may
        // differ even in the last digit.
        EXPECT_EQ(first[i].position, second[i].position);
        EXPECT_EQ(first[i].characterRotation, second[i].characterRotation);
        EXPECT_EQ(first[i].pillarRotation, second[i].pillarRotation);
    }
}

struct TapCase {
    std::string name;
    int frames;
    // Pixels moved sideways between touching down and letting go.
    float drag;
    bool opens;
};

// Joins the screen fixture with gtest's parameter interface, since the fixture itself takes no
// parameter and the plain tests use it as it is.
class CollectionTap : public CollectionScreenTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(CollectionTap, OnlyAShortNearTouchOpensTheCard)
{
    const TapCase& c = GetParam();
    Open();
    const auto* pillar = PillarWith("tovrin");
    ASSERT_TRUE(pillar && pillar->Character());
    Touch(ScreenPointOf(*pillar->Character()), c.frames, {c.drag, 0.0f});
    EXPECT_EQ(Card().Showing(), c.opens);
    // Selection and card must agree both ways: when the touch does not count, the head must not be
    // left selected without a card.
    EXPECT_EQ(Collection().SelectedChar() == pillar, c.opens);
}

// Frames of 1/60 s: 29 frames are under half a second, 31 over it.
INSTANTIATE_TEST_SUITE_P(Touches, CollectionTap,
                         ::testing::Values(TapCase{"quick_and_still", 2, 0.0f, true},
                                           TapCase{"drag_74px", 2, 74.0f, true},
                                           TapCase{"drag_76px", 2, 76.0f, false},
                                           TapCase{"held_29_frames", 29, 0.0f, true},
                                           TapCase{"held_31_frames", 31, 0.0f, false},
                                           TapCase{"long_drag", 10, 300.0f, false}),
                         [](const ::testing::TestParamInfo<TapCase>& info) { return info.param.name; });

TEST_F(CollectionScreenTest, ATappedHeadRisesAndShowsItsCardOnce)
{
    Open();
    TapHead("tovrin");
    const auto* pillar = PillarWith("tovrin");
    ASSERT_TRUE(Card().Showing());
    EXPECT_EQ(Card().CurrentHead()->Id, "tovrin");
    EXPECT_EQ(world.Sound().Count("event:/General/cardShow"), 1);
    // Rising takes time, so scale and height are read only after half a second. For a head whose
    // Scale() is 1.5 they must be 3.0 and 1.05 above its resting height.
    world.Seconds(0.5f);
    const Player& head = *pillar->Character();
    EXPECT_NEAR(head.GetTransform().LocalScale().x, 2.0f * head.Scale(), 1e-3f);
    EXPECT_NEAR(head.GetTransform().LocalPosition().y, pillar->SpawnHeight() + 0.7f * head.Scale(), 1e-3f);
    world.Shot("collection_card");

    // Tapping the raised head must neither close the card nor play the entry again, hence the
    // sound count that stays at 1.
    TapHead("tovrin");
    world.Seconds(0.5f);
    EXPECT_TRUE(Card().Showing()) << "the raised head again leaves its card up";
    EXPECT_EQ(world.Sound().Count("event:/General/cardShow"), 1) << "no second entry";
    EXPECT_EQ(Collection().SelectedChar(), pillar);
    EXPECT_NEAR(head.GetTransform().LocalScale().x, 2.0f * head.Scale(), 1e-3f);
}

TEST_F(CollectionScreenTest, EmptySpaceHidesTheCardAndLowersTheHead)
{
    Open();
    TapHead("tovrin");
    world.Seconds(0.5f);
    // A point with no head under it. The touch is as short and still as a tap on a head, so it is
    // the empty place that closes the card.
    Touch({270.0f, 940.0f}, 2);
    // Showing() turns false at once, while IsShowing() stays of interest until the shrinking is
    // over; that one is checked last, 0.8 s after the touch.
    EXPECT_FALSE(Card().Showing());
    EXPECT_EQ(Collection().SelectedChar(), nullptr);
    world.Seconds(0.5f);
    const auto* pillar = PillarWith("tovrin");
    const Player& head = *pillar->Character();
    EXPECT_NEAR(head.GetTransform().LocalScale().x, Player::COLLECTION_SCALE * head.Scale(), 1e-3f);
    EXPECT_NEAR(head.GetTransform().LocalPosition().y, pillar->SpawnHeight(), 1e-3f);
    EXPECT_EQ(world.Sound().Count("event:/General/cardHide"), 1);
    world.Seconds(0.3f);
    EXPECT_FALSE(Card().IsShowing()) << "the card's screen hides once it has shrunk";
}

TEST_F(CollectionScreenTest, ASecondHeadTakesOverFromTheFirst)
{
    // Awarded before the collection opens, because an unowned head has no active collider and the
    // second tap would miss it.
    Inventory().AwardItem("pelletta", 1);
    Open();
    TapHead("tovrin");
    world.Seconds(0.5f);
    TapHead("pelletta");
    world.Seconds(0.5f);
    EXPECT_EQ(Card().CurrentHead()->Id, "pelletta");
    EXPECT_EQ(Collection().SelectedChar(), PillarWith("pelletta"));
    const Player& first = *PillarWith("tovrin")->Character();
    // The first head must have gone back to its normal size by itself, with no touch on empty
    // space in between.
    EXPECT_NEAR(first.GetTransform().LocalScale().x, Player::COLLECTION_SCALE * first.Scale(), 1e-3f);
}

TEST_F(CollectionScreenTest, AnUnownedHeadCannotBeTapped)
{
    Open();
    // TapHead() insists that the character is there, so the locked head is on display and only its
    // collider is off.
    TapHead("pelletta");
    EXPECT_FALSE(Card().Showing()) << "a locked head has no collider to tap";
}

TEST_F(CollectionScreenTest, ScrollingAwayFromTheTappedHeadHidesItsCard)
{
    Open();
    // Lays out every head of the class as one set, in place of the small first set, so the row is
    // long enough to scroll away from the tapped head.
    Collection().LayOutHeads(std::vector<const CatalogItemDefinition*>(
                                 Inventory().GetCatalogItemsByClass("head")->begin(),
                                 Inventory().GetCatalogItemsByClass("head")->end()),
                             "all");
    TapHead("tovrin");
    ASSERT_TRUE(Card().Showing());
    platform::RectTransform& content = *Collection().ContentHolder();
    const platform::Vector3 local = content.GetTransform().LocalPosition();
    // Both moves are measured from the place saved in `local`, so the second is 101 in total and
    // not 200. Together they put the limit between 99 and 101. OnScroll() is called by hand
    // because no frame runs in between.
    content.GetTransform().SetLocalPosition({local.x + 99.0f, local.y, local.z});
    Collection().OnScroll();
    EXPECT_TRUE(Card().Showing()) << "a small nudge keeps the card";
    content.GetTransform().SetLocalPosition({local.x + 101.0f, local.y, local.z});
    Collection().OnScroll();
    EXPECT_FALSE(Card().Showing());
    EXPECT_EQ(Collection().SelectedChar(), nullptr);
}

TEST_F(CollectionScreenTest, ArrowsVisitOnlySetsWithAnOwnedHead)
{
    Inventory().AwardItem("marisol", 1); // voyagers, set 3
    Open();
    ASSERT_EQ(Collection().Dots().size(), 4u) << "all heads plus three sets";
    // Dot 0 stands for all heads and dots 1 to 3 for the sets. A dot is active when its set can be
    // visited, and here set 2 has no owned head.
    EXPECT_FALSE(Collection().Dots()[0]->IsActive);
    EXPECT_FALSE(Collection().Dots()[0]->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(Collection().Dots()[1]->IsActive);
    EXPECT_FALSE(Collection().Dots()[2]->IsActive);
    EXPECT_TRUE(Collection().Dots()[3]->IsActive);

    // The arrows pass over inactive dots and go round at the ends: right from 1 skips 2 and lands
    // on 3, right again skips 0 and lands on 1, and left from 1 goes back to 3.
    Collection().OnTapRight();
    EXPECT_EQ(Collection().CurrentSet(), 3);
    EXPECT_EQ(Collection().Infos().front().item->Id, "marisol");
    Collection().OnTapRight();
    EXPECT_EQ(Collection().CurrentSet(), 1) << "past the all-heads dot";
    Collection().OnTapLeft();
    EXPECT_EQ(Collection().CurrentSet(), 3);
    world.Frames(3);
    world.Shot("collection_voyagers");
}

TEST_F(CollectionScreenTest, AHeadWithoutACharacterLeavesItsPillarEmpty)
{
    Open();
    CatalogItemDefinition nobody;
    nobody.Id = "nobody";
    nobody.ItemClass = "head";
    platform::LogCapture log;
    // The item has an id that no character template carries. The pillar must still stand, with a
    // null character, and the log must name the id, so code that walks the pillars has to expect
    // null.
    Collection().LayOutHeads({&nobody}, "fixture");
    const auto& pillar = *Collection().Pillars().front();
    EXPECT_TRUE(pillar.Chunk()->GetSceneObject().ActiveSelf());
    EXPECT_EQ(pillar.Character(), nullptr);
    EXPECT_TRUE(log.Contains("Game: No character template for head nobody"));
}

TEST_F(CollectionScreenTest, ThirtyHeadsRecycleAcrossTheScrollAndComeBackInPlace)
{
    Open();
    const auto* all = Inventory().GetCatalogItemsByClass("head");
    std::vector<const CatalogItemDefinition*> heads(all->begin(), all->end());
    // The same heads are added a second time to get a long row. Every item is then in the list
    // twice, so the check below goes by index; a search by id would find just the first of the
    // two.
    heads.insert(heads.end(), all->begin(), all->end());
    ASSERT_EQ(heads.size(), 30u);
    Collection().LayOutHeads(heads, "fixture");
    world.Frames(30);

    // The pillars are kept in order from left to right, starting with the leftmost visible head:
    // with LeftmostVisible() at 4, pillar 2 must carry head 6. Item, place and height are
    // compared, so a reused pillar that kept its old height would be caught.
    auto placedAsLaidOut = [&] {
        const auto& infos = Collection().Infos();
        const auto& pillars = Collection().Pillars();
        for (std::size_t i = 0; i < pillars.size(); ++i) {
            const auto& info = infos[static_cast<std::size_t>(Collection().LeftmostVisible()) + i];
            SCOPED_TRACE("pillar " + std::to_string(i));
            EXPECT_EQ(pillars[i]->Item(), info.item);
            EXPECT_NEAR(pillars[i]->Chunk()->GetTransform().LocalPosition().x, info.position.x, 1e-4f);
            EXPECT_NEAR(pillars[i]->Chunk()->GetHeight(), info.position.y, 1e-4f);
        }
    };
    const int startLeft = Collection().LeftmostVisible();
    placedAsLaidOut();

    platform::ScrollRect& scroller = *Collection().Scroller();
    // 1 is the right end and 0 the left. Three seconds of frames let the pillars be moved over
    // before the places are compared.
    scroller.SetNormalizedPosition(platform::Axis::Horizontal, 1.0f);
    world.Seconds(3.0f);
    EXPECT_GT(Collection().LeftmostVisible(), startLeft) << "pillars moved to the right end";
    placedAsLaidOut();

    scroller.SetNormalizedPosition(platform::Axis::Horizontal, 0.0f);
    world.Seconds(3.0f);
    EXPECT_EQ(Collection().LeftmostVisible(), 0) << "back at the left end";
    // The pillars have now been moved both ways, and must match the layout just as they did at the
    // start.
    placedAsLaidOut();
}

TEST_F(CollectionScreenTest, BackReturnsToTheTitle)
{
    Open();
    TapHead("tovrin");
    // Two frames are too few for the card to shrink away, so the card's screen must be hidden
    // directly when the collection closes.
    world.PressKey(platform::Key::Escape, 2);
    EXPECT_FALSE(Collection().IsShowing());
    EXPECT_FALSE(Card().IsShowing()) << "the card goes at once";
    EXPECT_EQ(Game::Camera()->Mode(), GameCamera::CameraMode::MENU);
}

} // namespace
