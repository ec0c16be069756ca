/*
 * Checks what a landing does to score, pillars, sections, themes and crowd sounds, and how the
 * world is shifted back once the camera has gone far enough. Laid builds a row and starts a
 * session. The test then passes a pillar to OnChunkTouched and reads the level, the pillars and
 * the fixture's counters. The sound backend and the random generator are shared beyond a single
 * test, so the backend is set and cleared around each one and the generator is seeded where draws
 * matter.
 */
#include "LevelFixture.h"

#include "core/sound/Sound.h"
#include "core/sound/SoundBackend.h"
#include "gameplay/level/LevelChunk.h"
#include "platform/random/Random.h"
#include "platform/video/Renderer.h"
#include "platform/video/SpriteRenderer.h"

#include <algorithm>

#include <string>
#include <vector>

namespace level_test {
namespace {

// Hears which audio events the level plays.
class RecordingSound final : public LGF::SoundBackend {
public:
    // Claims to know any event, so none is held back as missing.
    bool HasEvent(const std::string&) const override { return true; }
    bool PlayOneShot(const std::string& path) override
    {
        played.push_back(path);
        return true;
    }
    // Recorded by path just like a one-shot, so Played counts a sound whichever way it was
    // started. The empty handle is enough because the calls that take one do nothing here.
    Handle CreateInstance(const std::string& path) override
    {
        played.push_back(path);
        return {};
    }
    void Start(Handle) override {}
    void Stop(Handle, LGF::SoundStopMode) override {}
    void Release(Handle) override {}
    void SetVolume(Handle, float) override {}
    void SetPitch(Handle, float) override {}
    void SetBusMuted(const std::string&, bool) override {}
    void MuteAll(bool) override {}
    std::vector<std::string> played;
};

class LevelTest : public LevelFixture {
protected:
    void SetUp() override { LGF::Sound::SetBackend(&sound); }
    // Clears the shared pointer while the recorder still exists, as the fixture's members are
    // destroyed after TearDown.
    void TearDown() override { LGF::Sound::SetBackend(nullptr); }
    // Gives a row of count pillars with the start pillar at index 0. The list is returned as a
    // copy, so indices hold while the level goes on changing its own.
    std::vector<LevelChunk*> Laid(int section, int count)
    {
        MakeLevel(section, false);
        level->InitSession(true);
        // Counts from 1 because Init has already laid the start pillar: a count of 4 spawns three
        // more.
        for (int i = 1; i < count; ++i) SpawnNext();
        return Chunks().GetSpawnedChunks();
    }
    std::size_t Played(const std::string& path) const
    {
        return static_cast<std::size_t>(std::count(sound.played.begin(), sound.played.end(), path));
    }
    RecordingSound sound;
};

// The start pillar counts as touched from the beginning, so landing on it is refused and it does
// not sink.
TEST_F(LevelTest, LandingOnTheStartPillarAgainScoresNothing)
{
    auto pillars = Laid(3, 4);
    EXPECT_FALSE(level->OnChunkTouched(*pillars[0]));
    EXPECT_EQ(level->GetScore(), 0);
    EXPECT_FALSE(pillars[0]->IsSinking());
}

TEST_F(LevelTest, LandingTwoAheadTouchesTheSkippedPillarAndSinksBothBehind)
{
    auto pillars = Laid(3, 4);
    EXPECT_TRUE(level->OnChunkTouched(*pillars[2]));
    EXPECT_TRUE(pillars[1]->IsTouched());
    EXPECT_TRUE(pillars[2]->IsTouched());
    EXPECT_TRUE(pillars[0]->IsSinking());
    EXPECT_TRUE(pillars[1]->IsSinking());
    EXPECT_FALSE(pillars[2]->IsSinking());
    // The score follows the distance covered, so the skipped pillar counts too: index 2 gives 2.
    EXPECT_EQ(level->GetScore(), 2);
    EXPECT_EQ(level->GetLastChunkTouched(), pillars[2]);
}

TEST_F(LevelTest, ReachingTheNextSectionStartCompletesIt)
{
    auto pillars = Laid(3, 5);
    playing = true;
    // Section 3 fills indices 0 to 2 here, so index 3 is the first pillar of section 4.
    ASSERT_EQ(pillars[3]->Section(), 4);
    EXPECT_TRUE(level->OnChunkTouched(*pillars[3]));
    EXPECT_EQ(currentSection, 4);
    EXPECT_EQ(level->NumSectionsCompleted(), 1);
    EXPECT_EQ(level->SectionStart(), pillars[3]);
    // The pillar reached becomes the new section start, the place from which a later run begins.
    EXPECT_TRUE(pillars[3]->IsRespawnChunk());
    EXPECT_EQ(checkpointsHeard, 1);
    EXPECT_EQ(sectionsReported, std::vector<int>{4});
    EXPECT_FALSE(level->NeedSceneryUpdate());
    EXPECT_EQ(Played("event:/General/checkpoint"), 1u);
    EXPECT_EQ(Played("event:/Crowd/cheer"), 1u);
}

TEST_F(LevelTest, CompletingSectionTwentyFadesTheThemeButKeepsTheSceneryForLater)
{
    auto pillars = Laid(19, 24);
    // Finds the first pillar of section 20, so the landing skips whatever lies between it and the
    // start.
    auto it = std::find_if(pillars.begin(), pillars.end(), [](LevelChunk* chunk) { return chunk->Section() == 20; });
    ASSERT_NE(it, pillars.end());
    EXPECT_EQ((*it)->ChunkType(), ChunkType::MAJOR_CHECKPOINT_10);
    level->OnChunkTouched(**it);
    EXPECT_EQ(currentSection, 20);
    EXPECT_EQ(themes->TargetTheme().ID(), themes->GetThemeOfSection(20).ID());
    // No frame has run since the landing: the target theme has changed, but the current one is
    // still that of section 19 and the timer is at zero.
    EXPECT_EQ(themes->CurrentTheme().ID(), themes->GetThemeOfSection(19).ID());
    EXPECT_FLOAT_EQ(themes->TransitionTimer(), 0.0f);
    EXPECT_TRUE(level->NeedSceneryUpdate());
    EXPECT_EQ(checkpointsHeard, 0); // not playing: the playing state is not told
    // The scenery change stays pending through the run and is settled when the player dies.
    level->OnPlayerDie();
    EXPECT_FALSE(level->NeedSceneryUpdate());
}

// One landing and the sounds expected from it.
struct CrowdCase {
    const char* name;
    int touched;       // index of the pillar landed on (the start is 0)
    bool completes;    // the landing reaches the next section's start
    bool drawsClap;    // a shared draw decides a clap
    bool cheers;
};

class CrowdTest : public LevelTest, public ::testing::WithParamInterface<CrowdCase> {};

TEST_P(CrowdTest, ClapsOnAFairDrawAndCheersOnTensAndSections)
{
    const CrowdCase& crowd = GetParam();
    // Twelve pillars give indices 0 to 11, enough for the furthest case, which lands on index 10.
    auto pillars = Laid(3, 12);
    // Land on every pillar before the one under test, then count only its sounds.
    for (int i = 1; i < crowd.touched; ++i) level->OnChunkTouched(*pillars[static_cast<std::size_t>(i)]);
    sound.played.clear();
    const int completedBefore = level->NumSectionsCompleted();
    // Seeded after the run-up landings, so their own draws cannot affect the one under test.
    platform::Random::InitState(1234);
    const auto replay = platform::Random::GetState();
    level->OnChunkTouched(*pillars[static_cast<std::size_t>(crowd.touched)]);
    platform::RandomGenerator reference;
    reference.SetState(replay);
    // The reference draws only where the level should, and a value under 0.5 means a clap. That
    // way the expected sound follows the seed instead of being written in.
    const bool clap = crowd.drawsClap && reference.Value() < 0.5f;
    EXPECT_EQ(Played("event:/Crowd/clap"), clap ? 1u : 0u);
    EXPECT_EQ(Played("event:/Crowd/cheer"), crowd.cheers ? 1u : 0u);
    EXPECT_EQ(level->NumSectionsCompleted() > completedBefore, crowd.completes);
    // A draw is made exactly when the score is not a multiple of ten.
    platform::RandomGenerator after;
    after.SetState(replay);
    if (crowd.drawsClap) after.Value();
    // Comparing the whole generator state also catches a surplus or missing draw that made no
    // sound.
    EXPECT_EQ(platform::Random::GetState(), after.GetState());
}

// Landing pillar by pillar makes the score equal the index. Score 3 starts a section, so it both
// draws for a clap and cheers, while score 10 cheers without a draw.
INSTANTIATE_TEST_SUITE_P(Crowd, CrowdTest,
                         ::testing::Values(CrowdCase{"PlainScore", 1, false, true, false},
                                           CrowdCase{"SectionStartScoreThree", 3, true, true, true},
                                           CrowdCase{"ScoreTenAtASectionStart", 10, true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The limit itself does not count as past it: at exactly 100 the returned shift is zero and
// nothing moves.
TEST_F(LevelTest, ACameraAtOneHundredShiftsNothing)
{
    auto pillars = Laid(3, 4);
    const float before = pillars[1]->GetTransform().Position().x;
    cameraX = 100.0f;
    EXPECT_EQ(level->ResetGamePosition(), platform::Vector3{});
    EXPECT_FLOAT_EQ(pillars[1]->GetTransform().Position().x, before);
    EXPECT_FLOAT_EQ(engine.Renderer().GetGlobalFloat(Level::TEX_OFFSET, -1.0f), 0.0f);
}

TEST_F(LevelTest, ACameraPastOneHundredShiftsTheWorldBack)
{
    auto pillars = Laid(3, 6);
    std::vector<float> xs;
    for (LevelChunk* chunk : pillars) xs.push_back(chunk->GetTransform().Position().x);
    const float next = Chunks().NextChunkPos();
    auto& holder = *level->ParticleHolder();
    const float pickupX = holder.GetTransform().Children().front()->Position().x;
    cameraX = 100.5f;
    // The shift is the camera's full x, not just the part beyond 100, so a pillar at 30 would end
    // at -70.5.
    EXPECT_EQ(level->ResetGamePosition(), (platform::Vector3{-100.5f, 0.0f, 0.0f}));
    for (std::size_t i = 0; i < pillars.size(); ++i)
        EXPECT_FLOAT_EQ(pillars[i]->GetTransform().Position().x, xs[i] - 100.5f);
    EXPECT_FLOAT_EQ(Chunks().NextChunkPos(), next - 100.5f);
    EXPECT_FLOAT_EQ(holder.GetTransform().Children().front()->Position().x, pickupX - 100.5f);
    EXPECT_FLOAT_EQ(level->m_water->GetTransform().LocalPosition().x, 0.0f);
    // The texture offset takes up the same 100.5 with the opposite sign, while the water stays at
    // local x 0.
    EXPECT_FLOAT_EQ(engine.Renderer().GetGlobalFloat(Level::TEX_OFFSET), 100.5f);
}

TEST_F(LevelTest, PillarsMidReLayEndShiftedAtTheirTargets)
{
    auto pillars = Laid(3, 6);
    pillars[1]->SetToNaturalState(40.0f, 12.0f);
    // Twenty frames in, the move towards x 40 and width 12 is still under way when the world
    // shifts.
    Frames(20);
    cameraX = 150.0f;
    level->ResetGamePosition();
    // The shift finishes the move at once: the pillar stands at 40 - 150 = -110 and its centre
    // sprite is 12 - 2.5 = 9.5 wide.
    EXPECT_FLOAT_EQ(pillars[1]->GetTransform().Position().x, 40.0f - 150.0f);
    EXPECT_FLOAT_EQ(pillars[1]->m_center->Size().x, 12.0f - 2.5f);
    // Runs well past the length of the move, to show that nothing left of it pulls the pillar back
    // to its old target.
    Frames(90);
    EXPECT_FLOAT_EQ(pillars[1]->GetTransform().Position().x, 40.0f - 150.0f);
}

} // namespace
} // namespace level_test

namespace level_test {
namespace {

TEST_F(LevelTest, EyeTemplatesAreFoundByIdWithTheFirstAsFallback)
{
    MakeLevel(3, false);
    ASSERT_GE(level->m_eyeTemplates.size(), 2u);
    EXPECT_EQ(level->GetEyeParams("scenery").Id(), "scenery");
    // Addresses are compared because the lookup must return the list's own entry, not a copy with
    // equal contents.
    EXPECT_EQ(&level->GetEyeParams(""), &level->m_eyeTemplates.front());
    EXPECT_EQ(&level->GetEyeParams("nobody"), &level->m_eyeTemplates.front());
    // With no templates at all, the lookup adds one entry itself, so the caller still gets a valid
    // reference.
    level->m_eyeTemplates.clear();
    EXPECT_EQ(level->GetEyeParams("scenery").Id(), "");
    EXPECT_EQ(level->m_eyeTemplates.size(), 1u);
}

} // namespace
} // namespace level_test
