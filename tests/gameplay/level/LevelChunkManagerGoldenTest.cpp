/*
 * Pins the generated level layout to tables of expected numbers. A golden case makes a level at
 * its start section, spawns pillars until there are as many as the table has rows, and then
 * compares each pillar, its pickup and the position kept for the next one. The remaining tests
 * check section lengths and difficulty, what is logged, and how the pool grows when a pillar type
 * is missing. The rows follow the order of spawning, and a change in how many random numbers are
 * drawn, or in which order, can shift the values after it.
 */
#include "LevelFixture.h"

#include "core/entities/EntityBase.h"
#include "gameplay/level/LevelChunk.h"
#include "platform/log/LogCapture.h"

#include <optional>
#include <vector>

// The layout every player meets. The expected rows were computed outside the game, from the
// generator's formulas over the engine's random sequence, in emulated single precision.
namespace level_test {
namespace {

using platform::Vector2;

struct Row {
    int section;
    ChunkType type;
    float height;
    float width;
    // The middle of the pillar: the first one in Section3 is 11.46827 wide from 0, so its x is
    // 5.73413.
    float x;
    float phase;
    bool respawn;
    // Empty means the pillar must have no pickup. Where there is one, it is either 2 above the
    // pillar, as 8.69193 over 6.69193, or halfway to the pillar before, as x = 15.21567 between 8
    // and 22.43134.
    std::optional<Vector2> pickup;
};

struct Layout {
    const char* name;
    int startSection;
    bool tutorial;
    std::vector<Row> rows;
    // Lies beyond the last pillar's right edge: Section0OutsideTutorial ends at 95.54514 +
    // 11.46827 / 2 = 101.27928, and the next position is 102.73656.
    float nextChunkPos;
};

// The checkpoint of section 3 has the same height and width in the first two layouts, though one
// run starts at section 0 and the other at 3; just its x differs.
const Layout LAYOUTS[] = {
    {"Section0OutsideTutorial", 0, false,
     {
         {0, ChunkType::MAJOR_CHECKPOINT_100, 3.00000f, 16.00000f, 8.00000f, 0.00000f, true, std::nullopt},
         {1, ChunkType::CHECKPOINT, 3.78935f, 10.66269f, 22.43134f, 0.00000f, false, Vector2{15.21567f, 7.00000f}},
         {1, ChunkType::DEFAULT, 5.70833f, 11.17709f, 34.45124f, 0.00000f, false, std::nullopt},
         {1, ChunkType::DEFAULT, 6.45908f, 10.00000f, 46.13978f, 0.00000f, false, std::nullopt},
         {2, ChunkType::CHECKPOINT, 3.50574f, 11.05089f, 57.76523f, 0.00000f, false, Vector2{51.95251f, 13.45908f}},
         {2, ChunkType::DEFAULT, 4.00000f, 11.54300f, 70.42884f, 0.00000f, false, Vector2{70.42884f, 6.00000f}},
         {2, ChunkType::DEFAULT, 4.00000f, 10.87732f, 83.00567f, 0.00000f, false, std::nullopt},
         {3, ChunkType::CHECKPOINT, 3.94794f, 11.46827f, 95.54514f, 0.00000f, false, std::nullopt},
     },
     102.73656f},
    {"Section3", 3, false,
     {
         {3, ChunkType::CHECKPOINT, 3.94794f, 11.46827f, 5.73413f, 0.00000f, true, std::nullopt},
         {3, ChunkType::DEFAULT, 4.89240f, 11.69986f, 18.95153f, 0.00000f, false, std::nullopt},
         {3, ChunkType::DEFAULT, 6.69193f, 9.11111f, 30.99035f, 0.00000f, false, Vector2{30.99035f, 8.69193f}},
         {4, ChunkType::CHECKPOINT, 3.37102f, 11.11812f, 42.73830f, 0.00000f, false, std::nullopt},
         {4, ChunkType::DEFAULT, 4.00000f, 15.27428f, 57.83450f, 0.00000f, false, std::nullopt},
         {4, ChunkType::DEFAULT, 5.00000f, 14.44268f, 74.59298f, 3.10604f, false, std::nullopt},
         {4, ChunkType::DEFAULT, 5.94702f, 13.14158f, 89.49055f, 0.00000f, false, std::nullopt},
         {5, ChunkType::CHECKPOINT, 4.56789f, 10.23957f, 103.08114f, 0.00000f, false, std::nullopt},
         {5, ChunkType::DEFAULT, 4.00000f, 8.22222f, 114.39388f, 0.00000f, false, std::nullopt},
         {5, ChunkType::DEFAULT, 4.00000f, 8.22222f, 124.78278f, 0.00000f, false, std::nullopt},
         {6, ChunkType::CHECKPOINT, 3.69200f, 11.42623f, 136.77368f, 0.00000f, false, Vector2{130.77823f, 8.00000f}},
         {6, ChunkType::DEFAULT, 4.00000f, 13.08238f, 150.22745f, 0.00000f, false, std::nullopt},
     },
     159.20198f},
    {"Section10", 10, false,
     {
         {10, ChunkType::MAJOR_CHECKPOINT_10, 4.74334f, 16.00000f, 8.00000f, 0.00000f, true, std::nullopt},
         {10, ChunkType::DEFAULT, 6.64144f, 15.16181f, 26.86316f, 0.00000f, false, std::nullopt},
         {10, ChunkType::DEFAULT, 6.70496f, 5.98609f, 40.87361f, 0.00000f, false, std::nullopt},
         {10, ChunkType::DEFAULT, 6.67162f, 7.03440f, 50.37263f, 0.00000f, false, std::nullopt},
         {11, ChunkType::CHECKPOINT, 4.13541f, 10.32236f, 61.37022f, 0.00000f, false, std::nullopt},
         {11, ChunkType::DEFAULT, 4.00000f, 13.73937f, 74.72446f, 0.00000f, false, Vector2{68.04734f, 8.13541f}},
         {11, ChunkType::DEFAULT, 4.00000f, 12.64478f, 89.94582f, 0.00000f, false, Vector2{89.94582f, 6.00000f}},
         {11, ChunkType::DEFAULT, 4.59606f, 10.84247f, 102.79579f, 0.00000f, false, Vector2{96.37080f, 9.00000f}},
         {12, ChunkType::CHECKPOINT, 4.24587f, 10.97668f, 117.17442f, 0.00000f, false, Vector2{117.17442f, 6.24587f}},
         {12, ChunkType::DEFAULT, 4.00000f, 6.57575f, 127.66491f, 0.00000f, false, std::nullopt},
     },
     132.82439f},
    // The tutorial draws each pillar's pickup chance but places none.
    {"Tutorial", 0, true,
     {
         {0, ChunkType::TUTORIAL, 5.00000f, 300.00000f, 150.00000f, 0.00000f, true, std::nullopt},
         {1, ChunkType::CHECKPOINT, 3.78935f, 10.66269f, 306.43134f, 0.00000f, false, std::nullopt},
         {1, ChunkType::DEFAULT, 5.00000f, 11.17709f, 318.45123f, 6.12451f, false, std::nullopt},
         {1, ChunkType::DEFAULT, 5.88800f, 10.00000f, 330.13980f, 0.00000f, false, std::nullopt},
         {2, ChunkType::CHECKPOINT, 3.50574f, 11.05089f, 341.76526f, 0.00000f, false, std::nullopt},
         {2, ChunkType::DEFAULT, 4.00000f, 11.54300f, 354.42886f, 0.00000f, false, std::nullopt},
     },
     361.56702f},
};

// Near x = 360 neighbouring floats are about 0.00003 apart and the rows are rounded to five
// places, so this allows a few rounding steps but no real shift.
constexpr float TOLERANCE = 2e-4f;

// The fixture already is a GoogleTest test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class GoldenLayoutTest : public LevelFixture, public ::testing::WithParamInterface<Layout> {};

TEST_P(GoldenLayoutTest, LaysTheSameRowsEverywhere)
{
    const Layout& layout = GetParam();
    MakeLevel(layout.startSection, layout.tutorial);
    // Starts at 1 because MakeLevel has laid the first pillar.
    for (std::size_t i = 1; i < layout.rows.size(); ++i) SpawnNext();

    const auto chunks = Chunks().GetSpawnedChunks();
    // Stops here on a mismatch, since the loop below indexes the rows by the pillar's number.
    ASSERT_EQ(chunks.size(), layout.rows.size());
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        SCOPED_TRACE("pillar " + std::to_string(i));
        const Row& row = layout.rows[i];
        const LevelChunk& chunk = *chunks[i];
        EXPECT_EQ(chunk.GetChunkOrder(), static_cast<int>(i));
        EXPECT_EQ(chunk.Section(), row.section);
        EXPECT_EQ(chunk.ChunkType(), row.type);
        EXPECT_NEAR(chunk.GetHeight(), row.height, TOLERANCE);
        EXPECT_NEAR(chunk.GetWidth(), row.width, TOLERANCE);
        EXPECT_NEAR(chunk.GetTransform().Position().x, row.x, TOLERANCE);
        EXPECT_NEAR(chunk.GetBobPhase(), row.phase, TOLERANCE);
        EXPECT_EQ(chunk.IsRespawnChunk(), row.respawn);
        if (!row.pickup) {
            EXPECT_TRUE(chunk.Pickups().empty());
            // Leaves before the lines below read through the empty optional.
            continue;
        }
        ASSERT_EQ(chunk.Pickups().size(), 1u);
        const auto position = chunk.Pickups().front()->GetTransform().Position();
        EXPECT_NEAR(position.x, row.pickup->x, TOLERANCE);
        EXPECT_NEAR(position.y, row.pickup->y, TOLERANCE);
    }
    EXPECT_NEAR(Chunks().NextChunkPos(), layout.nextChunkPos, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Layouts, GoldenLayoutTest, ::testing::ValuesIn(LAYOUTS),
                         [](const auto& info) { return std::string(info.param.name); });

class ChunkManagerTest : public LevelFixture {};

TEST_F(ChunkManagerTest, DifficultyAndSectionLengthsMatchTheReference)
{
    MakeLevel(3, false);
    EXPECT_NEAR(Chunks().GetDifficulty(3), 0.473969f, 1e-6f);
    EXPECT_NEAR(Chunks().GetDifficulty(5), 0.783944f, 1e-6f);
    // The counts agree with the layouts above, where section 4 has four pillars and section 5
    // three. They do not simply rise: 499 has 19 and 500 has 14.
    const std::vector<std::pair<int, int>> lengths{{0, 1}, {1, 3}, {2, 3}, {3, 3}, {4, 4}, {5, 3}, {6, 4}, {7, 4},
                                                   {8, 4}, {9, 5}, {10, 4}, {11, 4}, {499, 19}, {500, 14}};
    for (auto [section, count] : lengths) {
        // The manager holds the count of the section set last, so it has to be set before it is
        // read.
        Chunks().SetNumChunksInSection(section);
        EXPECT_EQ(Chunks().NumChunksInSection(), count) << "section " << section;
    }
}

TEST_F(ChunkManagerTest, LogsEachSectionWithItsDifficulty)
{
    // Must exist before MakeLevel, which logs the start section's line while it builds.
    platform::LogCapture log;
    MakeLevel(3, false);
    EXPECT_TRUE(log.Contains("Spawning section: 3, Difficulty: 0.47396925"));
    Chunks().SetNumChunksInSection(1);
    Chunks().SetNumChunksInSection(2);
    // Section 0 leaves no line in the log, even when asked for directly.
    Chunks().SetNumChunksInSection(0);
    EXPECT_EQ(log.Count("Spawning section: 1, Difficulty: 0.2"), 1u);
    EXPECT_EQ(log.Count("Spawning section: 2, Difficulty: 0.2"), 1u);
    EXPECT_EQ(log.Count("Spawning section: 0"), 0u);
}

TEST_F(ChunkManagerTest, SectionZeroOutsideTheTutorialAddsTheMissingMajorPillarToThePool)
{
    platform::LogCapture log;
    // A run from section 0 begins with a MAJOR_CHECKPOINT_100 pillar, which the pool cannot supply
    // at first; one is added and the level goes on.
    MakeLevel(0, false);
    EXPECT_TRUE(log.Contains("Tried to spawn chunk of type MAJOR_CHECKPOINT_100, but failed to get one. Adding "
                             "another to pool."));
    EXPECT_EQ(Chunks().PoolSize(), 29u);
}

} // namespace
} // namespace level_test
