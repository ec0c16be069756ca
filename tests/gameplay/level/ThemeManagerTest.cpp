/*
 * Exercises how a theme manager maps level sections to themes and building sets, and how it fades
 * between themes. The first group reads the shipped asset or small JSON records; the second binds
 * the manager to a level and steps the clock by hand. A fade starts with ChangeToNextTheme,
 * advances by one UpdateTheme per BeginFrame, and has settled when the current theme's ID equals
 * the target's. Results are read back from the materials and pillar renderers.
 */
#include "LevelFixture.h"

#include "core/toolkit/ExtensionsFloat.h"
#include "platform/log/LogCapture.h"
#include "platform/video/MeshRenderer.h"
#include "platform/video/SpriteRenderer.h"

#include <nlohmann/json.hpp>

namespace level_test {
namespace {

using nlohmann::json;

json ThemeRecord(const std::string& id, float hue)
{
    return {{"iD", id}, {"m_hue", hue}, {"m_pillars", {0.5, 0.5, 0.5, 1}}};
}

json ThreeSets()
{
    return {{"m_themes", {ThemeRecord("a", 0.1f)}},
            {"m_levelBuildings",
             {{{"m_buildingSets", {"hutA", "gateA"}}},
              {{"m_buildingSets", {"hutB", "gateB"}}},
              {{"m_buildingSets", {"hutC", "gateC"}}}}}};
}

class ThemeManagerTest : public LevelFixture {};

TEST_F(ThemeManagerTest, TheShippedAssetHasFourThemesOnTenSectionsEach)
{
    ASSERT_NE(themes, nullptr);
    ASSERT_EQ(themes->Themes().size(), 4u);
    // Each theme lasts ten sections and the four repeat: 49 / 10 = 4 wraps to theme 0. Below zero
    // the division drops the fraction before the wrap, so -1 gives 0, while -11 gives -1, which
    // wraps to 3.
    const struct {
        int section;
        std::size_t theme;
    } cases[] = {{0, 0}, {9, 0}, {10, 1}, {19, 1}, {25, 2}, {39, 3}, {40, 0}, {49, 0}, {-1, 0}, {-11, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(themes->GetThemeOfSection(c.section).ID(), themes->Themes()[c.theme].ID()) << "section " << c.section;
}

TEST_F(ThemeManagerTest, BuildingSetsChangeEveryHundredSections)
{
    auto manager = ThemeManager::FromJson(ThreeSets());
    ASSERT_NE(manager, nullptr);
    // The set is the section divided by 100, wrapped over three sets: 250 gives 2, while 300 and
    // 399 give 3 and so set 0. The chunk type picks the first name for a plain checkpoint and the
    // second for both major kinds.
    EXPECT_EQ(manager->GetBuilding(0, ChunkType::CHECKPOINT), "hutA");
    EXPECT_EQ(manager->GetBuilding(99, ChunkType::MAJOR_CHECKPOINT_10), "gateA");
    EXPECT_EQ(manager->GetBuilding(100, ChunkType::MAJOR_CHECKPOINT_100), "gateB");
    EXPECT_EQ(manager->GetBuilding(250, ChunkType::CHECKPOINT), "hutC");
    EXPECT_EQ(manager->GetBuilding(300, ChunkType::CHECKPOINT), "hutA");
    EXPECT_EQ(manager->GetBuilding(399, ChunkType::CHECKPOINT), "hutA");
    EXPECT_EQ(manager->GetBuilding(5, ChunkType::DEFAULT), "");
    json test = ThreeSets();
    // The override wins over the gateB that section 150 would otherwise give, yet a default chunk
    // still gets none.
    test["m_testBuilding"] = "tester";
    auto tested = ThemeManager::FromJson(test);
    EXPECT_EQ(tested->GetBuilding(150, ChunkType::MAJOR_CHECKPOINT_10), "tester");
    EXPECT_EQ(tested->GetBuilding(150, ChunkType::DEFAULT), "");
}

TEST_F(ThemeManagerTest, AnAssetWithoutThemesOrBuildingsIsRefusedByName)
{
    const struct {
        const char* name;
        json record;
        const char* line;
    } cases[] = {
        {"no themes", {{"m_levelBuildings", {{{"m_buildingSets", {"a", "b"}}}}}}, "ThemeManager: 'themeManager' has no themes"},
        {"no sets", {{"m_themes", {ThemeRecord("a", 0.0f)}}}, "ThemeManager: 'themeManager' has no building sets"},
        {"short set",
         {{"m_themes", {ThemeRecord("a", 0.0f)}}, {"m_levelBuildings", {{{"m_buildingSets", {"a"}}}}}},
         "ThemeManager: 'themeManager' building set 0 lacks a building"},
    };
    for (const auto& c : cases) {
        // A fresh capture per row keeps a line logged by an earlier row from satisfying this one.
        platform::LogCapture log;
        EXPECT_EQ(ThemeManager::FromJson(c.record), nullptr) << c.name;
        EXPECT_TRUE(log.Contains(c.line)) << c.name;
    }
}

class ThemeFadeTest : public LevelFixture {
protected:
    void SetUp() override
    {
        MakeLevel(3, false);
        themes->Bind(&engine, level, &currentSection);
    }
    platform::Material& Sky() { return level->m_sky->GetMaterial(); }
    // Runs the fade a frame at a time; the number of frames until it settles.
    int FramesToSettle()
    {
        int frames = 0;
        // The cap makes a fade that does not settle fail an expectation instead of hanging.
        while (themes->CurrentTheme().ID() != themes->TargetTheme().ID() && frames < 1000) {
            engine.GetTime().BeginFrame(1.0f / 60.0f);
            themes->UpdateTheme();
            ++frames;
        }
        return frames;
    }
};

TEST_F(ThemeFadeTest, AFadesFirstFrameHasProgressZeroOnTheTransitionSky)
{
    themes->ChangeToNextTheme();
    engine.GetTime().BeginFrame(1.0f / 60.0f);
    themes->UpdateTheme();
    EXPECT_EQ(Sky().Look(), platform::MaterialLook::SkyTransition);
    // The default of -1 tells a missing value from a real zero. The first update shows progress 0
    // although 1/60 s has passed.
    EXPECT_EQ(Sky().GetFloat("_Transition", -1.0f), 0.0f);
    EXPECT_EQ(Sky().GetTexture("_Texture1").get() != nullptr, true);
}

TEST_F(ThemeFadeTest, AFadeTakesTheFramesItsTimeStepsNeedThenSettlesInOneMore)
{
    themes->ChangeToNextTheme();
    float summed = 0.0f;
    int blending = 0;
    // Adding up the same float steps counts the blending frames with rounding included, where
    // seconds times 60 might miss by one. The extra frame finds the time used up and settles.
    while (summed < ThemeManager::THEME_TRANSITION_SECONDS) {
        summed += 1.0f / 60.0f;
        ++blending;
    }
    EXPECT_EQ(FramesToSettle(), blending + 1);
    EXPECT_EQ(themes->CurrentTheme().ID(), themes->Themes()[1].ID());
    EXPECT_EQ(Sky().Look(), platform::MaterialLook::Sky);
    EXPECT_FLOAT_EQ(themes->TransitionTimer(), 0.0f);
}

TEST_F(ThemeFadeTest, NextThemeDuringAFadeChangesNothing)
{
    themes->ChangeToNextTheme();
    engine.GetTime().BeginFrame(1.0f / 60.0f);
    themes->UpdateTheme();
    const std::string target = themes->TargetTheme().ID();
    themes->ChangeToNextTheme();
    EXPECT_EQ(themes->TargetTheme().ID(), target);
}

TEST_F(ThemeFadeTest, FromTheOptionsThemeTheNextIsTheFirstLevelTheme)
{
    // The options theme takes effect at once and stands outside the level order, so the next theme
    // is index 0 and not 1.
    themes->SetOptionsTheme();
    EXPECT_EQ(themes->CurrentTheme().ID(), themes->Options().ID());
    themes->ChangeToNextTheme();
    EXPECT_EQ(themes->TargetTheme().ID(), themes->Themes()[0].ID());
}

TEST_F(ThemeFadeTest, TheHueBlendsFromHalfATurnAwayAndTheRestDirectly)
{
    const Theme& from = themes->Themes()[0];
    const Theme& to = themes->Themes()[1];
    // Progress 0 shows the starting theme's fog and sky, but the hue starts half a turn back: 0.1
    // becomes -0.4 and wraps to 0.6.
    level->SetThemeColors(to, &from, 0.0f);
    const auto& scenery = *level->SceneryMaterial();
    EXPECT_FLOAT_EQ(scenery.GetFloat("_Hue"), LGF::ExtensionsFloat::Wrap(from.Hue() - 0.5f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(scenery.GetFloat("_FogFar"), from.FogFar());
    EXPECT_EQ(Sky().GetColor("_Sky"), from.Sky());
    level->SetThemeColors(to, &from, 0.5f);
    EXPECT_FLOAT_EQ(scenery.GetFloat("_FogFar"), (from.FogFar() + to.FogFar()) * 0.5f);
    EXPECT_FLOAT_EQ(Sky().GetFloat("_Transition"), 0.5f);
    // Pillars take the target at once, not the blend.
    for (LevelChunk* chunk : Chunks().GetSpawnedChunks()) {
        if (chunk->IsTouched()) continue;
        EXPECT_EQ(chunk->m_center->GetColor(), to.Pillars());
    }
}

} // namespace
} // namespace level_test
