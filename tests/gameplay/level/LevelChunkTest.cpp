/*
 * Checks one pillar at a time: its sizes, sinking, touch, reset, bobbing and checkpoint building.
 * Each test makes a level, since the pool belongs to its chunk manager, then takes a pillar from
 * that pool through Dressed instead of laying a row. It then acts on the pillar, runs engine
 * frames and reads transforms, sprites and flags. Frame counts stand for time at 1/60 s a frame,
 * so a different step length would change what they mean.
 */
#include "LevelFixture.h"

#include "gameplay/level/Building.h"
#include "gameplay/level/LevelChunk.h"
#include "gameplay/pickups/TriggerAction.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/video/MeshRenderer.h"
#include "platform/video/SpriteRenderer.h"
#include "platform/video/WorldText.h"

#include <cmath>

namespace level_test {
namespace {

class LevelChunkTest : public LevelFixture {
protected:
    // A pooled pillar of the type, dressed at x 0 with no lean.
    LevelChunk& Dressed(ChunkType type, float height, float width, float phase = 0.0f, bool respawn = false)
    {
        LevelChunk* chunk = Chunks().GetDespawnedChunk(type);
        chunk->GetSceneObject().SetActive(true);
        // The order is fixed at 100, so the score shown by a touch can be worked out from the
        // number given to OnTouched.
        chunk->OnSpawn(100, 0.0f, height, width, CurrentSection(), respawn, phase);
        return *chunk;
    }
    int CurrentSection() const { return currentSection; }
    // The column's local y serves as the pillar's height: a checkpoint dressed at 4 rests at 4 and
    // ends at -11 when sunk.
    float ColumnY(const LevelChunk& chunk) const { return chunk.Pillar()->GetTransform().LocalPosition().y; }
    float RippleScaleX(const LevelChunk& chunk) const { return chunk.m_rippleParent->GetTransform().LocalScale().x; }
};

// For a width of 8 the centre sprite is 8 - 2.5 = 5.5 wide. The end caps sit at -3 and 3, so the
// top collider's 6 just spans them, and its height of 2 plus the base's 18 matches the sprite's
// 20.
TEST_F(LevelChunkTest, WidthSizesSpriteCapsCollidersAndRipples)
{
    MakeLevel(3, false);
    LevelChunk& chunk = Dressed(ChunkType::DEFAULT, 6.0f, 8.0f);
    EXPECT_FLOAT_EQ(chunk.m_center->Size().x, 5.5f);
    EXPECT_FLOAT_EQ(chunk.m_center->Size().y, 20.0f);
    EXPECT_FLOAT_EQ(chunk.m_left->GetTransform().LocalPosition().x, -3.0f);
    EXPECT_FLOAT_EQ(chunk.m_right->GetTransform().LocalPosition().x, 3.0f);
    EXPECT_FLOAT_EQ(chunk.m_left->GetTransform().LocalPosition().y, -1.0f);
    EXPECT_FLOAT_EQ(chunk.m_centerTop->Size().x, 6.0f);
    EXPECT_FLOAT_EQ(chunk.m_centerTop->Size().y, 2.0f);
    EXPECT_FLOAT_EQ(chunk.m_centerBase->Size().x, 5.5f);
    EXPECT_FLOAT_EQ(chunk.m_centerBase->Size().y, 18.0f);
    EXPECT_FLOAT_EQ(RippleScaleX(chunk), 1.0f);
}

// The column travels 15 units, from 4 to -11. The frame counts add up to 327, 339 and 421, which
// places the start of the ripple fade between 5.45 and 5.65 s and the end of the sink by 7.02 s.
TEST_F(LevelChunkTest, ACheckpointAtRestHeightFourSinksToMinusElevenInSevenSeconds)
{
    MakeLevel(3, false);
    LevelChunk& chunk = Dressed(ChunkType::CHECKPOINT, 4.0f, 11.0f);
    const float fullRipple = RippleScaleX(chunk);
    chunk.Sink();
    EXPECT_TRUE(chunk.IsSinking());
    Frames(327); // 5.45 s: the ripples have not started to go
    EXPECT_FLOAT_EQ(RippleScaleX(chunk), fullRipple);
    Frames(12); // 5.65 s
    EXPECT_LT(RippleScaleX(chunk), fullRipple);
    EXPECT_FALSE(chunk.IsSunk());
    Frames(82); // 7.02 s
    EXPECT_NEAR(ColumnY(chunk), -11.0f, 1e-4f);
    EXPECT_TRUE(chunk.IsSunk());
    // The ripples may outlast the sink, so they get another second before their object must be
    // off.
    Frames(60);
    EXPECT_FALSE(chunk.m_rippleParent->ActiveSelf());
}

TEST_F(LevelChunkTest, ASecondTouchGivesFalseAndChangesNothing)
{
    MakeLevel(3, false);
    LevelChunk& chunk = Dressed(ChunkType::DEFAULT, 6.0f, 10.0f);
    EXPECT_TRUE(chunk.OnTouched(95));
    // Order 100 less the 95 passed in gives 5.
    EXPECT_EQ(chunk.m_score->Text(), "5");
    // A marker text: if the second touch wrote a score again, this would be replaced.
    chunk.m_score->SetText("kept");
    EXPECT_FALSE(chunk.OnTouched(90));
    EXPECT_EQ(chunk.m_score->Text(), "kept");
}

TEST_F(LevelChunkTest, ARespawnPillarStaysWhiteWithItsScoreHiddenAfterAReset)
{
    MakeLevel(3, false);
    LevelChunk& respawn = Dressed(ChunkType::CHECKPOINT, 4.0f, 11.0f, 0.0f, true);
    LevelChunk& plain = Dressed(ChunkType::DEFAULT, 6.0f, 10.0f);
    plain.OnTouched(90);
    for (LevelChunk* chunk : {&respawn, &plain}) {
        chunk->Sink();
        // Resetting half a second into the sink makes ResetChunk undo a movement that is still
        // running.
        Frames(30);
        chunk->ResetChunk();
    }
    // Gives the reset's own movement and colour change time to finish before the end state is
    // read.
    Frames(40);
    EXPECT_TRUE(respawn.IsTouched());
    EXPECT_FALSE(respawn.m_score->GetSceneObject().ActiveSelf());
    EXPECT_EQ(respawn.m_center->GetColor(), platform::Color::White());
    EXPECT_FLOAT_EQ(ColumnY(respawn), 4.0f);
    EXPECT_FALSE(respawn.IsSinking());
    EXPECT_FALSE(plain.IsTouched());
    EXPECT_FALSE(plain.m_score->GetSceneObject().ActiveSelf());
    EXPECT_EQ(plain.m_center->GetColor(), themes->GetThemeOfSection(3).Pillars());
}

TEST_F(LevelChunkTest, ABobbingPillarSwingsTwoEitherSideWithAPeriodOfTwoPi)
{
    MakeLevel(3, false);
    // The phase of 1 is what makes this pillar bob; the other tests leave it at 0.
    LevelChunk& chunk = Dressed(ChunkType::DEFAULT, 6.0f, 10.0f, 1.0f);
    ASSERT_TRUE(chunk.IsMoving());
    Frame(); // the first physics step moves the body
    float low = 100.0f;
    float high = -100.0f;
    std::vector<float> heights;
    // 2 pi times 60 is 376.99, so rounding gives 377 where a plain cast would give 376.
    const int framesPerPeriod = static_cast<int>(std::lround(2.0 * 3.14159265 * 60.0)); // 377
    for (int i = 0; i < 2 * framesPerPeriod; ++i) {
        Frame();
        const float y = chunk.Pillar()->GetTransform().Position().y;
        heights.push_back(y);
        low = std::min(low, y);
        high = std::max(high, y);
        // Rest height 6, swing 2 and phase 1 give the curve. Its top speed is 2 units per second,
        // about 0.033 a frame, so the tolerance of 0.25 leaves room for a few frames of lag.
        const float expected = 6.0f + 2.0f * std::sin(static_cast<float>(engine.GetTime().SinceStart()) + 1.0f);
        EXPECT_NEAR(y, expected, 0.25f) << "frame " << i;
    }
    EXPECT_NEAR(high, 8.0f, 0.02f);
    EXPECT_NEAR(low, 4.0f, 0.02f);
    // Two periods were recorded, so the largest index used, 370 + 377 = 747, stays inside the 754
    // samples.
    for (int i = 0; i < framesPerPeriod; i += 37) EXPECT_NEAR(heights[i], heights[i + framesPerPeriod], 0.05f);
}

TEST_F(LevelChunkTest, ARecycledPillarKeepsNoPickupsOrRelays)
{
    MakeLevel(3, false);
    LevelChunk& chunk = Dressed(ChunkType::DEFAULT, 6.0f, 10.0f);
    auto* coin = entities->Spawn("pickup", "softCurrency", {});
    ASSERT_NE(coin, nullptr);
    chunk.AddPickup(*coin);
    int heard = 0;
    chunk.RegisterPlatformCollisionListener([&heard](platform::Collider2D&) { ++heard; });
    // Spawns the same pillar again without a trip through the pool, so OnSpawn itself must drop
    // the coin and the listener.
    chunk.OnSpawn(101, 0.0f, 5.0f, 9.0f, 3, false, 0.0f);
    // Components are removed by a frame, so the relay is looked for only after one has run.
    Frame();
    EXPECT_TRUE(chunk.Pickups().empty());
    EXPECT_TRUE(chunk.MainPlatform()->GetComponents<TriggerAction>().empty());
}

// A respawn checkpoint shows its flags at full scale at once. One still to be reached keeps its
// poles at zero height until HitCheckpoint raises them over the following frames.
TEST_F(LevelChunkTest, ACheckpointWearsItsSetsBuildingWithTheSectionAndFlags)
{
    MakeLevel(3, false);
    LevelChunk& respawn = Dressed(ChunkType::CHECKPOINT, 4.0f, 11.0f, 0.0f, true);
    ASSERT_NE(respawn.GetBuilding(), nullptr);
    EXPECT_EQ(respawn.GetBuilding()->SectionText()->Text(), "3");
    for (const auto& flag : respawn.GetBuilding()->m_flags)
        EXPECT_FLOAT_EQ(flag->GetSceneObject().GetTransform().LocalScale().x, Building::FLAG_SCALE);
    LevelChunk& later = Dressed(ChunkType::CHECKPOINT, 4.0f, 11.0f);
    for (const auto& pole : later.GetBuilding()->m_flagpoles)
        EXPECT_FLOAT_EQ(pole->GetTransform().LocalScale().y, 0.0f);
    later.HitCheckpoint(ChunkMilestone::SECTION_COMPLETE, 1);
    Frames(40);
    for (const auto& pole : later.GetBuilding()->m_flagpoles) EXPECT_FLOAT_EQ(pole->GetTransform().LocalScale().y, 1.0f);
    for (const auto& flag : later.GetBuilding()->m_flags)
        EXPECT_FLOAT_EQ(flag->GetSceneObject().GetTransform().LocalScale().x, Building::FLAG_SCALE);
}

} // namespace
} // namespace level_test
