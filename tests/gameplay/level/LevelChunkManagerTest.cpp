/*
 * Checks where the chunk manager puts pillars, how it bounds them and how it takes them back. The
 * layout tests copy the spawned row into plain values, then restart, rebuild or starve the level
 * of coins, and compare a second copy with the first. The recycling tests mark pillars as sunk by
 * hand, call the manager's update methods directly and count what leaves its lists. MakeLevel has
 * to come before any use of Chunks(), which goes through the level pointer.
 */
#include "LevelFixture.h"

#include "core/procgen/RandomState.h"
#include "core/toolkit/ExtensionsFloat.h"
#include "gameplay/level/LevelChunk.h"
#include "platform/log/LogCapture.h"
#include "platform/random/Random.h"

#include <cmath>
#include <optional>

namespace level_test {
namespace {

using LGF::ExtensionsFloat;

// One pillar as copied values, so a snapshot stays readable after its level is destroyed or its
// pillars are moved. An empty pickup means that the pillar carried none.
struct Laid {
    ChunkType type;
    int section;
    float x;
    float width;
    float height;
    std::optional<platform::Vector3> pickup;
};

class LayoutTest : public LevelFixture {
protected:
    // Rows keep the order of the manager's spawned list, which lets two snapshots be compared
    // index by index. Only the first pickup of a pillar is recorded.
    std::vector<Laid> Snapshot()
    {
        std::vector<Laid> rows;
        for (LevelChunk* chunk : Chunks().GetSpawnedChunks()) {
            std::optional<platform::Vector3> pickup;
            // The front entry is tested as well as the list, so a null entry counts as no pickup.
            if (!chunk->Pickups().empty() && chunk->Pickups().front())
                pickup = chunk->Pickups().front()->GetTransform().Position();
            rows.push_back({chunk->ChunkType(), chunk->Section(), chunk->GetTransform().Position().x, chunk->GetWidth(),
                            chunk->GetHeight(), pickup});
        }
        return rows;
    }
    // Uses up 17 draws of the shared generator and runs an unrelated RandomState, so a layout that
    // leaned on either would differ the next time.
    static void Scramble()
    {
        for (int i = 0; i < 17; ++i) platform::Random::Value();
        LGF::ProcGen::RandomState other(99);
        other.Value();
    }
};

// Lands on pillar 2 to leave touched and sinking pillars behind, restarts the session on the same
// level, and expects the old row back.
TEST_F(LayoutTest, ASecondRunFromTheSameSectionReLaysItAlike)
{
    MakeLevel(3, false);
    for (int i = 0; i < 11; ++i) SpawnNext();
    const auto first = Snapshot();
    const float next = Chunks().NextChunkPos();
    // A copy of the pointers, so the indices keep their meaning whatever happens to the manager's
    // own list.
    auto pillars = Chunks().GetSpawnedChunks();
    level->InitSession(true);
    level->OnChunkTouched(*pillars[2]);
    Scramble();
    level->InitSession(false);
    // 70 frames at 1/60 s are about 1.17 s, which gives the pillars time to reach their re-laid
    // places before they are read.
    Frames(70);
    const auto second = Snapshot();
    ASSERT_EQ(second.size(), first.size());
    // The started section comes back exactly; later pillars keep their heights, while their
    // gaps now follow the section the run started at.
    for (std::size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE("pillar " + std::to_string(i));
        EXPECT_FLOAT_EQ(second[i].height, first[i].height);
        if (first[i].section != 3) continue;
        EXPECT_NEAR(second[i].x, first[i].x, 1e-3f);
        EXPECT_NEAR(second[i].width, first[i].width, 1e-3f);
    }
    EXPECT_NEAR(second[3].x, first[3].x, 1e-3f); // the next section's start still follows section 3's last gap
    EXPECT_NE(Chunks().NextChunkPos(), next);
    // Landing on pillar 2 also touched the skipped pillar 1, so the restart must have cleared that
    // mark, while the start pillar still counts as touched.
    EXPECT_FALSE(pillars[1]->IsTouched());
    EXPECT_TRUE(pillars[0]->IsTouched());
}

// Here the whole level is destroyed and made again, so nothing can be carried over in the pillars
// themselves.
TEST_F(LayoutTest, AnotherLoadAtTheSameSectionMeetsTheSameHeightsAndPickups)
{
    MakeLevel(10, false);
    for (int i = 0; i < 15; ++i) SpawnNext();
    const auto first = Snapshot();
    Scramble();
    level->GetScene().Destroy(level->GetSceneObject());
    // Destruction is carried out by a frame, so the old level is gone only after this one.
    Frame();
    MakeLevel(10, false);
    for (int i = 0; i < 15; ++i) SpawnNext();
    const auto second = Snapshot();
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE("pillar " + std::to_string(i));
        EXPECT_EQ(second[i].type, first[i].type);
        EXPECT_FLOAT_EQ(second[i].height, first[i].height);
        // Once this has passed, testing the first row alone is enough before both pickups are
        // dereferenced.
        ASSERT_EQ(second[i].pickup.has_value(), first[i].pickup.has_value());
        if (first[i].pickup) {
            EXPECT_EQ(*second[i].pickup, *first[i].pickup);
        }
    }
}

// Heights must not depend on whether a pickup could be placed: the second level is laid the same
// way, but from a pool that yields no coins.
TEST_F(LayoutTest, AnExhaustedPickupPoolChangesNoHeight)
{
    MakeLevel(10, false);
    for (int i = 0; i < 15; ++i) SpawnNext();
    const auto withCoins = Snapshot();
    level->GetScene().Destroy(level->GetSceneObject());
    Frame();
    // The assignment frees the old manager, which the first level reached through a raw pointer in
    // its links. That level therefore has to be destroyed first.
    entities = LGF::Entities::EntityManager::FromJson(
        {{"m_entityClasses",
          {{{"m_pool", {{"m_entitySource", "pickups/pickup"}, {"PreAlloc", 0}, {"AllocBlock", 0}}},
            {"m_templates", {"pickups/softCurrency"}}}}}},
        *prototypes);
    entities->Init(engine.GetScene().CreateObject("emptyEntities").GetTransform());
    MakeLevel(10, false);
    for (int i = 0; i < 15; ++i) SpawnNext();
    const auto without = Snapshot();
    ASSERT_EQ(without.size(), withCoins.size());
    for (std::size_t i = 0; i < withCoins.size(); ++i) {
        EXPECT_FLOAT_EQ(without[i].height, withCoins[i].height) << "pillar " << i;
        EXPECT_FALSE(without[i].pickup.has_value()) << "pillar " << i;
    }
}

TEST_F(LayoutTest, PillarsKeepTheirBoundsOverManySections)
{
    platform::LogCapture quiet;
    MakeLevel(1, false);
    for (int i = 0; i < 220; ++i) SpawnNext();
    const auto rows = Snapshot();
    const float maxGap = tuning.maxGap;
    // Makes sure that the run went well beyond the early sections, where widths and gaps have
    // tighter limits.
    ASSERT_GT(rows.back().section, 30);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("pillar " + std::to_string(i) + " of section " + std::to_string(rows[i].section));
        const Laid& row = rows[i];
        if (row.type == ChunkType::DEFAULT) {
            EXPECT_GE(row.height, 4.0f);
            EXPECT_LE(row.height, 17.0f);
        } else {
            EXPECT_GE(row.height, 3.0f);
            EXPECT_LE(row.height, 5.0f);
        }
        // The last pillar has no neighbour to measure a gap to, but its height has been checked by
        // now.
        if (i + 1 == rows.size()) break;
        // The gap runs from edge to edge. Pillars 10 wide at x 0 and x 12 give 12 - 5 - (0 + 5) =
        // 2.
        const float gap = rows[i + 1].x - rows[i + 1].width / 2.0f - (row.x + row.width / 2.0f);
        EXPECT_GE(gap, 1.1f - 1e-4f);
        EXPECT_LE(gap, maxGap + 1e-4f);
        if (row.section > 9) continue;
        // The limits slide with the section. In section 1 a default pillar is at least 10 wide and
        // the gap is held to 1.1, and by section 4, a third of the way, the least width is 10 -
        // 4/3, about 8.67.
        const float s = static_cast<float>(row.section);
        if (row.type == ChunkType::DEFAULT) {
            EXPECT_GE(row.width, ExtensionsFloat::Map(s, 1, 10, 10, 6) - 1e-4f);
        }
        EXPECT_LE(gap, ExtensionsFloat::Map(s, 1, 10, 1.1f, maxGap / 2.0f) + 1e-4f);
    }
    for (LevelChunk* chunk : Chunks().GetSpawnedChunks()) {
        if (!chunk->IsMoving()) continue;
        // A bobbing pillar swings 2 below its rest height, so resting at 5 or more keeps it at 3
        // or above.
        EXPECT_GE(chunk->GetHeight(), 5.0f) << "bobbing pillar " << chunk->GetChunkOrder();
    }
}

TEST_F(LayoutTest, UnusableTuningIsHeldToSafeValuesAtUse)
{
    // Set before MakeLevel, because the level reads the tuning through its link and lays its first
    // pillar during Init.
    tuning = {std::nanf(""), std::numeric_limits<float>::infinity(), 0};
    MakeLevel(3, false);
    for (int i = 0; i < 6; ++i) SpawnNext();
    // Range below 1 counts as 1: section 3 is then past the end of the ramp.
    Chunks().SetNumChunksInSection(3);
    const float d = Chunks().GetDifficulty(3);
    // The count falls from 17 to 10 as difficulty goes from 0 to 1, and the cast drops the
    // fraction: 0.5 gives 13.5, so 13.
    EXPECT_EQ(Chunks().NumChunksInSection(), static_cast<int>(17.0f + (10.0f - 17.0f) * d));
    for (LevelChunk* chunk : Chunks().GetSpawnedChunks()) {
        EXPECT_TRUE(std::isfinite(chunk->GetTransform().Position().x));
        EXPECT_TRUE(std::isfinite(chunk->GetWidth()));
    }
    // A NaN stays NaN through later sums, so the running position would show one that had slipped
    // into an earlier gap.
    EXPECT_TRUE(std::isfinite(Chunks().NextChunkPos()));
}

class RecyclingTest : public LevelFixture {};

TEST_F(RecyclingTest, WhilePlayingASunkPillarBehindTheSectionReturnsToThePoolOnePerFrame)
{
    MakeLevel(3, false);
    for (int i = 0; i < 4; ++i) SpawnNext();
    auto pillars = Chunks().GetSpawnedChunks();
    // Switching the column off stands in for a finished sink, without running the seconds it
    // takes.
    pillars[0]->Pillar()->SetActive(false);
    pillars[1]->Pillar()->SetActive(false);
    const std::size_t pool = Chunks().PoolSize();
    // Moves the run on to section 4, which puts the section 3 pillars behind it.
    currentSection = 4;
    Chunks().UpdateChunks(-1000.0f);
    EXPECT_EQ(Chunks().GetSpawnedChunks().size(), 5u); // not playing: nothing goes
    playing = true;
    Chunks().UpdateChunks(-1000.0f);
    // Two pillars are ready to go, yet one call takes one: 5 becomes 4 here and 3 after the next
    // call.
    EXPECT_EQ(Chunks().GetSpawnedChunks().size(), 4u);
    EXPECT_EQ(Chunks().PoolSize(), pool + 1);
    // The pointer is still good because the pillar went to the pool, without its building and
    // switched off.
    EXPECT_EQ(pillars[0]->GetBuilding(), nullptr);
    EXPECT_FALSE(pillars[0]->GetSceneObject().ActiveSelf());
    Chunks().UpdateChunks(-1000.0f);
    EXPECT_EQ(Chunks().GetSpawnedChunks().size(), 3u);
}

// Unlike other pillars, the tutorial pier is destroyed rather than pooled, so the pier pointer
// must not be used after the frame below.
TEST_F(RecyclingTest, TheSunkTutorialPierIsDestroyedAndEndsTheTutorial)
{
    MakeLevel(0, true);
    SpawnNext();
    LevelChunk* pier = Chunks().GetSpawnedChunks().front();
    ASSERT_EQ(pier->ChunkType(), ChunkType::TUTORIAL);
    pier->Pillar()->SetActive(false);
    currentSection = 1;
    playing = true;
    Chunks().UpdateChunks(-1000.0f);
    EXPECT_FALSE(level->DoingTutorial());
    Frame();
    EXPECT_EQ(Chunks().GetSpawnedChunks().size(), 1u);
    EXPECT_EQ(Chunks().GetSpawnedChunks().front()->ChunkType(), ChunkType::CHECKPOINT);
}

TEST_F(RecyclingTest, PickupsFarBehindTheCameraAreCheckedOneAFrameAndDespawned)
{
    MakeLevel(0, false);
    for (int i = 0; i < 6; ++i) SpawnNext();
    const std::size_t placed = Chunks().SpawnedPickups().size();
    // With at least two placed, the first call leaves something over, which shows that it took
    // just one.
    ASSERT_GE(placed, 2u);
    playing = true;
    Chunks().UpdatePickups(1000.0f);
    EXPECT_EQ(Chunks().SpawnedPickups().size(), placed - 1);
    // This makes one call more than there are pickups left, so the last of them already meets an
    // empty list.
    for (std::size_t i = 0; i < placed; ++i) Chunks().UpdatePickups(1000.0f);
    EXPECT_TRUE(Chunks().SpawnedPickups().empty());
    Chunks().UpdatePickups(1000.0f); // an empty list checks nothing
}

TEST_F(RecyclingTest, ResettingASectionWithNoStartPillarWarnsAndReLaysNothing)
{
    MakeLevel(3, false);
    SpawnNext();
    const float next = Chunks().NextChunkPos();
    platform::LogCapture log;
    // Only section 3 pillars have been laid, so section 7 has nothing to start from and the next
    // position must stay put.
    Chunks().ResetChunks(7);
    EXPECT_TRUE(log.Contains("ResetChunks: no start pillar for section 7, nothing re-laid."));
    EXPECT_FLOAT_EQ(Chunks().NextChunkPos(), next);
}

} // namespace
} // namespace level_test
