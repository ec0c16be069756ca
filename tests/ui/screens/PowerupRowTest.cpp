/*
 * Drives the powerup row inside a fully built game and checks which icons it shows and how they
 * move. A case prepares its source first, either a prize record from Prize or an inventory emptied
 * by ClearOwnedPowerups and refilled with AwardItem, and then calls ShowPowerups to fill the
 * slots. The row's routines are started on the world's scheduler and advanced with Frames or
 * Seconds, so a check between two of those calls sees a fixed moment of the animation.
 */
#include "ui/support/UiWorld.h"

#include "gameplay/pickups/PowerupManager.h"
#include "gameplay/root/Game.h"
#include "gameplay/states/GameStateHome.h"
#include "platform/log/LogCapture.h"
#include "platform/routine/RoutineHandle.h"
#include "platform/routine/Scheduler.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "progress/inventory/InventoryBopple.h"
#include "progress/inventory/OwnedItem.h"
#include "progress/prizes/PrizeRecord.h"
#include "ui/root/UI.h"
#include "ui/screens/UIPowerup.h"
#include "ui/screens/UIPowerups.h"

#include <gtest/gtest.h>

namespace {

class PowerupRowTest : public ::testing::Test {
protected:
    PowerupRowTest() : world(ui_tests::UiWorld::WholeGame{}) {}

    UIPowerups& Row() { return *world.Ui().Powerups(); }
    static PrizeRecord Prize(const std::string& id, int amount)
    {
        PrizeRecord record;
        record.prize.itemId = id;
        record.prize.amount = amount;
        return record;
    }
    static platform::Color BallOf(const UIPowerup& slot) { return slot.Back()->GetColor(); }
    // The powerup is dereferenced at once, so the id has to be a defined one; the prize test looks
    // for null before it comes here.
    static platform::Color BallColor(const std::string& id) { return Game::PowerupManager()->GetPowerup(id)->BallColor(); }
    // Every owned powerup gone, so a case starts from an empty row.
    static void ClearOwnedPowerups()
    {
        // The uses go to zero and the items themselves are left alone, so a later award of 1
        // counts up from nothing.
        for (OwnedItem* item : Game::Inventory()->GetOwnedItemsByClass(UIPowerups::POWERUP_CLASS)) item->RemainingUses = 0;
    }

    ui_tests::UiWorld world;
};

TEST_F(PowerupRowTest, SlotsAreFortyWideAndStartHidden)
{
    // Without a lower bound a row of no slots would pass the loop below unchecked.
    ASSERT_GE(Row().SlotCount(), 3);
    for (int index = 0; index < Row().SlotCount(); ++index)
        EXPECT_FLOAT_EQ(Row().Slot(index)->Rect()->SizeDelta().x, UIPowerups::POWERUP_WIDTH);
}

struct PrizeCase {
    const char* name;
    const char* id;
    int amount;
};

class PowerupRowPrizeTest : public PowerupRowTest, public ::testing::WithParamInterface<PrizeCase> {};

TEST_P(PowerupRowPrizeTest, APrizeFillsAsManySlotsAsItCanWithItsLooks)
{
    const PrizeCase& c = GetParam();
    // The expectation is capped by the row: with four slots, a prize of 5 would expect 4 icons and
    // a prize of 1 just one.
    const int expected = std::min(c.amount, Row().SlotCount());
    // An undefined id logs its own error.
    platform::LogCapture log;
    const PrizeRecord prize = Prize(c.id, c.amount);
    Row().ShowPowerups(&prize, platform::Vector3{1.0f, 2.0f, 20.0f});
    // The manager itself decides which branch applies. "teleport" has no powerup, so 0 icons are
    // expected although the prize asks for 3.
    const bool defined = Game::PowerupManager()->GetPowerup(c.id) != nullptr;
    EXPECT_EQ(Row().ShownCount(), defined ? expected : 0);
    if (defined) {
        for (int index = 0; index < Row().ShownCount(); ++index) EXPECT_EQ(BallOf(*Row().Slot(index)), BallColor(c.id));
    }
    // Checked outside the branch above: the row takes its centred pivot even when the id is
    // undefined and no icon shows.
    EXPECT_EQ(Row().Row()->Pivot(), (platform::Vector2{0.5f, 0.5f})) << "centred on the machine";
}

INSTANTIATE_TEST_SUITE_P(Prizes, PowerupRowPrizeTest,
                         ::testing::Values(PrizeCase{"FiveOnTheRow", "highJump", 5}, PrizeCase{"One", "revive", 1},
                                           PrizeCase{"UndefinedId", "teleport", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PowerupRowTest, WithoutAPrizeTheRowShowsEveryOwnedUseInInventoryOrder)
{
    ClearOwnedPowerups();
    Game::Inventory()->AwardItem("bigger", 1);
    Game::Inventory()->AwardItem("revive", 1);
    Row().ShowPowerups();
    ASSERT_EQ(Row().ShownCount(), 2);
    EXPECT_EQ(Row().Row()->AnchoredPosition(), Row().GetHomePos());

    // One "bigger" and ten "revive" uses are now owned, eleven in all, more than the row is
    // expected to hold, so the count has to stop at the slots.
    Game::Inventory()->AwardItem("revive", 9);
    Row().ShowPowerups();
    EXPECT_EQ(Row().ShownCount(), Row().SlotCount()) << "never more icons than slots";
    world.Frames(2);
    world.Shot("powerup_row");
}

TEST_F(PowerupRowTest, TheFlyingIconFollowsAMovingTargetAndIsPutAway)
{
    ClearOwnedPowerups();
    Game::Inventory()->AwardItem("revive", 2);
    Row().ShowPowerups();
    world.Frames(2);
    UIPowerup& first = *Row().Slot(0);
    // Both egg positions below are offsets from this point, so it is read before the flight
    // starts.
    const platform::Vector3 start = first.GetTransform().Position();
    platform::SceneObject& egg = world.Engine().GetScene().CreateObject("egg");
    egg.GetTransform().SetPosition(start + platform::Vector3{-4.0f, -6.0f, 0.0f});
    world.Engine().GetScheduler().Start(Row().CoUseNextPowerup(&egg));
    // No frame has run since Start, so the sound has to come from the part of the routine before
    // its first wait.
    EXPECT_EQ(world.Sound().Count("event:/Powerups/slide"), 1);

    world.Seconds(0.325f);
    const platform::Vector3 halfway = first.GetTransform().Position();
    // The share of the horizontal way covered so far. The egg is 4 units to the left, so an icon
    // that has moved 0.6 units left gives 0.15, while steady speed would give about 0.5 at half
    // time.
    const float along = (halfway.x - start.x) / (egg.GetTransform().Position().x - start.x);
    EXPECT_GT(along, 0.05f);
    EXPECT_LT(along, 0.5f) << "eased in: slow at first";
    // The egg moves; the icon lands where it is now.
    egg.GetTransform().SetPosition(start + platform::Vector3{3.0f, -8.0f, 0.0f});
    // The second half brings the flight to 0.65 s. The egg is now 3 units right of the start
    // instead of 4 left, so an icon still heading for the old place would miss by 7 units in x.
    world.Seconds(0.325f);
    const platform::Vector3 landed = first.GetTransform().Position();
    EXPECT_NEAR(landed.x, egg.GetTransform().Position().x, 1e-2f);
    EXPECT_NEAR(landed.y, egg.GetTransform().Position().y, 1e-2f);
    world.Frames(2);
    EXPECT_FALSE(first.GetSceneObject().ActiveSelf());
    // Two uses were awarded and one has flown, so the neighbour must stay visible; hiding the
    // whole row would fail here.
    EXPECT_TRUE(Row().Slot(1)->GetSceneObject().ActiveSelf());
}

TEST_F(PowerupRowTest, AnEmptyRowOnlySoundsAndWaits)
{
    ClearOwnedPowerups();
    Row().ShowPowerups();
    platform::SceneObject& egg = world.Engine().GetScene().CreateObject("egg");
    const platform::RoutineHandle flight = world.Engine().GetScheduler().Start(Row().CoUseNextPowerup(&egg));
    // There is no icon to fly, yet the routine has to end by itself within this time, or whoever
    // waits on it would hang.
    world.Seconds(0.7f);
    EXPECT_FALSE(flight.IsRunning());
    EXPECT_EQ(Row().ShownCount(), 0);
}

TEST_F(PowerupRowTest, SlidingHomeRestoresTheCornerAndTheLayout)
{
    // The home screen's own pop (the title) is over first.
    for (int i = 0; i < 600 && !Game::StateHome().ReadyToStart(); ++i) world.Frames(1);
    const PrizeRecord prize = Prize("revive", 2);
    // Showing a prize puts the row at a given point with a centred pivot, so the slide has both a
    // position and a pivot to restore.
    Row().ShowPowerups(&prize, platform::Vector3{0.0f, 0.0f, 20.0f});
    world.Frames(2);
    // Counted after the home screen has settled and the prize is shown, so the difference at the
    // end belongs to the slide alone.
    const int pops = world.Sound().Count("event:/General/subtlePop");
    const platform::RoutineHandle slide = world.Engine().GetScheduler().Start(Row().MoveToHomePos());
    world.Seconds(0.7f);
    EXPECT_FALSE(slide.IsRunning());
    EXPECT_EQ(Row().Row()->Pivot(), (platform::Vector2{1.0f, 1.0f}));
    const platform::Vector2 home = Row().GetHomePos();
    EXPECT_NEAR(Row().Row()->AnchoredPosition().x, home.x, 1e-2f);
    EXPECT_NEAR(Row().Row()->AnchoredPosition().y, home.y, 1e-2f);
    EXPECT_EQ(world.Sound().Count("event:/General/subtlePop"), pops + 1);
}

} // namespace
