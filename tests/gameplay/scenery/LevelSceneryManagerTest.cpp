/*
 * Drives the level's scenery manager through spawning, culling, zone changes and position shifts,
 * mostly by calling UpdateScenery directly with a chosen cameraX. Template paths become a pool of
 * copies; an update moves copies from the pool into view, where each holds a depth slot, and takes
 * them out again once the camera has passed their cull point. Free slots and copies in view
 * together must add up to MAX_SCENERY. The expected zone mix is worked out here a second time from
 * the zone number, so a change in the manager's random draws shows up as a mismatch. The last test
 * leaves the manager aside and builds one extruded chain straight from its template.
 */
#include "../level/LevelFixture.h"

#include "core/procgen/RandomState.h"
#include "gameplay/camera/GameCamera.h"
#include "gameplay/scenery/LevelSceneryManager.h"
#include "gameplay/scenery/ProcAnimExtrude.h"
#include "gameplay/scenery/SceneryAnimationPeriodicComponent.h"
#include "gameplay/scenery/Scenery.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/log/LogCapture.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace level_test {
namespace {

using Manager = Level::LevelSceneryManager;

TEST(SceneryPlacement, SlotsRunFromFarAndLargeToNearAndSmall)
{
    struct Case {
        int slot;
        float z;
        float scale;
    };
    // The two ends of the range, slot 0 and slot 19, are pinned to numbers; the loop below covers
    // the slots between by order alone.
    for (const Case& c : {Case{0, 499.0f, 797.6f}, Case{19, 21.48f, 33.75f}}) {
        SCOPED_TRACE("slot " + std::to_string(c.slot));
        const auto placement = Manager::GetSlotPlacement(c.slot);
        EXPECT_NEAR(placement.z, c.z, 0.01f);
        EXPECT_NEAR(placement.scale, c.scale, 0.05f);
    }
    // Strictly less, so no two slots share a depth or a scale. The loop starts at 1 because each
    // slot is compared with the one before it.
    for (int slot = 1; slot < Manager::MAX_SCENERY; ++slot) {
        EXPECT_LT(Manager::GetSlotPlacement(slot).z, Manager::GetSlotPlacement(slot - 1).z);
        EXPECT_LT(Manager::GetSlotPlacement(slot).scale, Manager::GetSlotPlacement(slot - 1).scale);
    }
}

class SceneryTest : public LevelFixture {
protected:
    // Builds a level whose scenery depends only on the arguments. The shared random source is
    // seeded before the level is made, so draws made while building it repeat from run to run. The
    // quality can be applied only afterwards, because it is a call on the finished level.
    Manager& MakeScenery(float runs, int quality, int section = 0)
    {
        platform::Random::InitState(7);
        totalRuns = runs;
        MakeLevel(section, false);
        level->AdjustSceneryCount(quality);
        return *level->SceneryManager();
    }
    // Calls the manager alone, without a frame of the fixture in between. Tests that wait for a
    // destroyed object or for a pool filling up use Frame or Frames instead.
    void Update(Manager& manager, int frames)
    {
        for (int i = 0; i < frames; ++i) manager.UpdateScenery(cameraX);
    }
    static std::vector<std::string> Names(const std::vector<Scenery*>& copies)
    {
        std::vector<std::string> names;
        for (const Scenery* copy : copies) names.push_back(copy->GetSceneObject().Name());
        return names;
    }
    // Half the visible width at depth z, for a 16:9 screen and a camera 20 units in front of z =
    // 0. Slot 0 at z = 499 gives 519 times the tangent of the angle to the edge, slot 19 only
    // about 41.5 times, so far objects have a much longer way to cross.
    static float HalfWidth(float z) { return (z + 20.0f) * std::tan(GameCamera::RadiansToEdge(16.0f / 9.0f)); }
};

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// free of spaces.
struct CountCase {
    const char* name;
    float runs;
    int quality;
    std::size_t expected;
};

class SceneryCountTest : public SceneryTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(SceneryCountTest, InViewFollowsRunsAndQuality)
{
    const CountCase& c = GetParam();
    Manager& manager = MakeScenery(c.runs, c.quality);
    // Forty updates are twice the number of slots, which leaves time for the view to fill up to
    // its limit.
    Update(manager, 40);
    const auto inView = manager.InView();
    EXPECT_EQ(inView.size(), c.expected);
    std::set<int> slots;
    for (const Scenery* copy : inView) slots.insert(copy->ZSlot());
    EXPECT_EQ(slots.size(), inView.size()) << "every object holds a slot of its own";
    // A slot is either free or held by one copy in view. With none in view the loops check
    // nothing, and this line still asks for 20 free slots.
    EXPECT_EQ(manager.FreeSlots().size(), Manager::MAX_SCENERY - inView.size());
    for (const Scenery* copy : inView) {
        const auto placement = Manager::GetSlotPlacement(copy->ZSlot());
        EXPECT_FLOAT_EQ(copy->GetTransform().Position().z, placement.z);
        EXPECT_FLOAT_EQ(copy->GetTransform().LocalScale().x, placement.scale);
        EXPECT_TRUE(copy->GetSceneObject().ActiveSelf());
    }
}

// The lower of two limits wins. Three runs allow 3 although quality 100 would allow 20, and with
// 50 runs the quality decides: the rows fit 8 + 12 * quality / 100, so 50 gives 14.
INSTANTIATE_TEST_SUITE_P(Counts, SceneryCountTest,
                         ::testing::Values(CountCase{"FirstRunShowsNone", 0.0f, 100, 0},
                                           CountCase{"ThreeRunsShowThree", 3.0f, 100, 3},
                                           CountCase{"QualityZeroAllowsEight", 50.0f, 0, 8},
                                           CountCase{"QualityFiftyAllowsFourteen", 50.0f, 50, 14},
                                           CountCase{"QualityHundredFillsEverySlot", 50.0f, 100, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

// The zone's mix as the rules give it: shuffle of the templates, a type count, one pick per copy.
std::vector<std::string> ExpectedZoneMix(const std::vector<std::string>& templates, int zone, int& types)
{
    // The zone number itself is the seed, which makes the mix independent of the shared random
    // source. The draws below must keep their order and number, since each one shifts the results
    // of those after it.
    LGF::ProcGen::RandomState stream(zone);
    std::vector<int> order(templates.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    const int n = static_cast<int>(order.size());
    // Swaps position i with one from i to n - 1; Range leaves out its upper end, otherwise this
    // would index past the array.
    for (int i = 0; i < n; ++i) std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(stream.Range(i, n))]);
    // Gives 2, 3 or 4 types.
    types = stream.Range(2, 5);
    std::vector<std::string> names;
    for (int i = 0; i < Manager::MAX_SCENERY; ++i) {
        // The clamp matters when there are fewer templates than types: with 2 templates and 4
        // types, a draw of 3 becomes 1. The list must not be empty, as n - 1 would then be -1 and
        // serve as an index.
        const int k = std::min(stream.Range(0, types), n - 1);
        const std::string& path = templates[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])];
        // Copies are named by the part after the slash, so "Scenery/gull" becomes "gull". A path
        // without a slash stays whole, because npos + 1 wraps to 0.
        names.push_back(path.substr(path.find('/') + 1));
    }
    return names;
}

TEST_F(SceneryTest, ZoneTwoMixIsTheSameForEveryPlayer)
{
    // Section 20 must land in zone 2, whose mix is computed below.
    Manager& manager = MakeScenery(0.0f, 100, 20);
    ASSERT_GE(manager.SceneryResources().size(), 5u);
    int types = 0;
    const auto expected = ExpectedZoneMix(manager.SceneryResources(), 2, types);
    EXPECT_EQ(Names(manager.Pool()), expected);
    EXPECT_EQ(manager.NumAllowedTypes(), types);

    for (int i = 0; i < 17; ++i) platform::Random::Range(0, 100); // unrelated shared draws
    // With true the pool is complete when the call returns; with false it grows frame by frame, as
    // a later test shows.
    manager.SetScenerySelection(2, true);
    EXPECT_EQ(Names(manager.Pool()), expected);
}

TEST_F(SceneryTest, FewerTemplatesThanTypesLogsAndStillFillsThePool)
{
    Manager& manager = MakeScenery(0.0f, 100);
    const std::vector<std::string> four{"Scenery/gull", "Scenery/hills", "Scenery/rockWatcher", "Scenery/sailboat"};
    platform::LogCapture log;
    // Zone 0 through 9 all: whatever count a zone draws, the pool is made of the four.
    manager.Init(four);
    EXPECT_TRUE(log.Contains("Not enough scenery types!"));
    for (int zone = 0; zone < 10; ++zone) {
        SCOPED_TRACE("zone " + std::to_string(zone));
        manager.SetScenerySelection(zone, true);
        int types = 0;
        EXPECT_EQ(Names(manager.Pool()), ExpectedZoneMix(four, zone, types));
    }
    // An empty list drops the pool left by the last zone, and a spawn with nothing to take from
    // must leave the view empty.
    manager.Init({});
    EXPECT_TRUE(manager.Pool().empty());
    manager.SpawnScenery();
    EXPECT_TRUE(manager.InView().empty());
}

TEST_F(SceneryTest, ObjectsEnterAtTheRightEdgeAndLeavePastTheLeft)
{
    Manager& manager = MakeScenery(50.0f, 100);
    Update(manager, 40);
    ASSERT_EQ(manager.InView().size(), 20u);

    Scenery* leaving = manager.InView().front();
    const float z = leaving->GetTransform().Position().z;
    const float s = leaving->GetTransform().LocalScale().x;
    // Where the object's centre stands relative to the camera when its right edge touches the left
    // edge of the view. For a half width of 30 and a scaled right bound of 5 this is -35, so an
    // object at x = 10 has its cull point at camera x = 45: the view then starts at 15, just where
    // the object ends.
    const float cullOffset = -HalfWidth(z) - s * leaving->Bounds().Max().x;
    EXPECT_NEAR(leaving->CullPos(), leaving->GetTransform().Position().x - cullOffset, 1e-3f);

    // With every copy in view the pool holds only the one culled, so it comes straight
    // back in at the right edge of its new slot.
    const float x0 = leaving->GetTransform().Position().x;
    cameraX = leaving->CullPos() + 0.5f;
    // Stops at the first change of x, which means the copy has been placed again. Until then the
    // position is untouched, so comparing floats exactly is fine.
    for (int i = 0; i < 40 && leaving->GetTransform().Position().x == x0; ++i) manager.UpdateScenery(cameraX);
    ASSERT_NE(leaving->GetTransform().Position().x, x0) << "one cull check a frame reaches every object";
    EXPECT_EQ(manager.InView().size(), 20u);
    // Read again, since the copy may have come back in another slot with another depth and scale.
    const float ez = leaving->GetTransform().Position().z;
    const float es = leaving->GetTransform().LocalScale().x;
    // The mirror image of the cull rule: the object's left edge, its position plus the scaled left
    // bound, lies on the right edge of the view.
    EXPECT_NEAR(leaving->GetTransform().Position().x, cameraX + HalfWidth(ez) - es * leaving->Bounds().Min().x, 1e-2f);
    EXPECT_GT(leaving->CullPos(), cameraX);
}

TEST_F(SceneryTest, ShiftMovesObjectsAndCullPoints)
{
    Manager& manager = MakeScenery(50.0f, 100);
    Update(manager, 40);
    std::vector<std::pair<float, float>> before;
    for (const Scenery* copy : manager.InView()) before.emplace_back(copy->GetTransform().Position().x, copy->CullPos());
    // Cull points are world positions as well, so they must shift by the same -150; otherwise
    // copies would leave too late. The comparison goes index by index and so also needs the order
    // in view to stay the same.
    manager.ResetGamePosition({-150.0f, 0.0f, 0.0f});
    const auto inView = manager.InView();
    ASSERT_EQ(inView.size(), before.size());
    for (std::size_t i = 0; i < inView.size(); ++i) {
        EXPECT_FLOAT_EQ(inView[i]->GetTransform().Position().x, before[i].first - 150.0f);
        EXPECT_FLOAT_EQ(inView[i]->CullPos(), before[i].second - 150.0f);
    }
}

TEST_F(SceneryTest, NewZoneArrivesOnePerFrameAndTheOldVanishesAsItLeaves)
{
    Manager& manager = MakeScenery(50.0f, 100);
    Update(manager, 40);
    // Held as Ref and not as plain pointers, because these copies get destroyed during the test
    // and the refs then read as null.
    std::vector<platform::Ref<Scenery>> old;
    for (Scenery* copy : manager.InView()) old.emplace_back(copy);

    manager.SetScenerySelection(3, false);
    EXPECT_EQ(manager.Pool().size(), 1u);
    for (const auto& ref : old) EXPECT_TRUE(ref->DeleteOnDespawn());
    // One copy came with the call itself and four come with the frames, which makes 5. The next 30
    // frames would give 35, but the pool stops at 20.
    Frames(4);
    EXPECT_EQ(manager.Pool().size(), 5u);
    Frames(30);
    EXPECT_EQ(manager.Pool().size(), 20u);

    // Far beyond the cull points of the old copies. As one copy is checked per update, 200 updates
    // pass over the twenty several times.
    cameraX = 1.0e5f;
    Update(manager, 200);
    Frame();
    for (const auto& ref : old) EXPECT_EQ(ref.Get(), nullptr) << "an old zone's copy is destroyed once it leaves";
    EXPECT_FALSE(manager.InView().empty());
    for (Scenery* copy : manager.InView()) EXPECT_FALSE(copy->DeleteOnDespawn());
}

TEST_F(SceneryTest, ACopyDestroyedFromOutsideGivesItsSlotBack)
{
    Manager& manager = MakeScenery(50.0f, 100);
    Update(manager, 40);
    Scenery* victim = manager.InView().front();
    // Destroys the object behind the manager's back; the next update has to notice it and free the
    // slot.
    engine.GetScene().Destroy(victim->GetSceneObject());
    Frame();
    manager.UpdateScenery(cameraX);
    std::set<int> slots;
    for (const Scenery* copy : manager.InView()) slots.insert(copy->ZSlot());
    EXPECT_EQ(slots.size(), manager.InView().size());
    // The sum is checked, not each part, because the update may already have filled the slot
    // again.
    EXPECT_EQ(manager.FreeSlots().size() + manager.InView().size(), 20u);
}

TEST_F(SceneryTest, ExtrudedChainTakesStaggeredPhasesOnce)
{
    MakeScenery(0.0f, 100);
    platform::SceneObject* copy = engine.GetTemplates().Instantiate("Scenery/seaSerpent", &level->GetSceneObject());
    ASSERT_NE(copy, nullptr);
    auto* extrude = copy->GetComponentInChildren<ProcAnimExtrude>(true);
    ASSERT_NE(extrude, nullptr);
    // The copy did not come through the manager, so Init is called by hand; the pieces are
    // expected right after it.
    copy->GetComponent<Scenery>()->Init(level->SceneryMaterial());
    const auto& added = extrude->AddedObjects();
    ASSERT_EQ(added.size(), static_cast<std::size_t>(extrude->m_duplicateCount));
    // Piece i gets i times the offset and i times the phase step: piece 0 sits at x = 0 with no
    // delay, and with an offset of 2 piece 3 would sit at 6.
    for (std::size_t i = 0; i < added.size(); ++i) {
        SCOPED_TRACE("piece " + std::to_string(i));
        const auto local = added[i]->GetTransform().LocalPosition();
        EXPECT_FLOAT_EQ(local.x, extrude->m_offsetPos.x * static_cast<float>(i));
        auto* waves = added[i]->GetComponent<SceneryAnimationPeriodicComponent>();
        ASSERT_NE(waves, nullptr);
        EXPECT_FLOAT_EQ(waves->GetInputStruct(0).m_periodOffset, extrude->m_periodOffset * static_cast<float>(i));
    }
    // The copy's waves include the built pieces'.
    EXPECT_EQ(copy->GetComponent<Scenery>()->PeriodicAnims().size(), added.size() + 1);
    extrude->Expand();
    EXPECT_EQ(extrude->AddedObjects().size(), added.size()) << "a second expansion builds nothing";

    // The built pieces have to go too, since Expand does nothing while they exist and would never
    // reach the missing template.
    extrude->m_template.clear();
    extrude->ClearDuplicates();
    platform::LogCapture log;
    extrude->Expand();
    EXPECT_TRUE(extrude->AddedObjects().empty());
    EXPECT_TRUE(log.Contains("ProcAnimExtrude: no piece to copy on Body"));
}

} // namespace
} // namespace level_test
