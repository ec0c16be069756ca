/*
 * Declares the level component that the pillars and the rest of the game talk to. Callers hand
 * over the links first, then call Init once and InitSession for a run; UpdateLevel and
 * OnChunkTouched drive it from there. The link getters fall back to plain defaults, so an unset
 * link needs no check by the caller. Both managers and the scenery material are null until Init
 * has made them.
 */
#pragma once

#include "gameplay/level/ChunkType.h"
#include "gameplay/level/LevelChunk.h"
#include "gameplay/level/LevelLinks.h"
#include "gameplay/rig/CharacterEyeParams.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Material;
class MeshRenderer;
class Texture;
} // namespace platform

class Theme;

// The world's root: owns the pillar generator, holds sky and water, keeps the run's score,
// turns landings into score, checkpoints and section progress, applies colour themes and
// shifts the world back towards x = 0 when the camera has travelled far.
class Level : public platform::Component {
public:
    // Declared here without a body, which is why the constructor and destructor are defined in
    // Level.cpp.
    class LevelChunkManager;
    class LevelSceneryManager;

    static constexpr float PILLAR_BASE_HEIGHT = 5.0f;
    static constexpr float PILLAR_RANDOM_HEIGHT = 2.0f;
    static constexpr float PRESPAWN_BUFFER = 24.0f;
    static constexpr float LEVEL_WIDTH = 18.0f;
    static constexpr float CLOSEST_SCENERY = 20.0f;
    static constexpr float HORIZON_DISTANCE = 500.0f;
    static constexpr float PILLAR_SHUFFLE_SECONDS = 0.5f;
    // Name of the global shader value in which ResetGamePosition adds up the distance it has
    // shifted the world.
    static constexpr std::string_view TEX_OFFSET = "_Offset";
    // Camera distance from x = 0, to either side, beyond which ResetGamePosition acts.
    static constexpr float FLOATING_ORIGIN_LIMIT = 100.0f;

    Level();
    ~Level() override;

    // Comes before Init, which already reads the themes, the run count and the menu camera from
    // the links.
    void SetLinks(LevelLinks links) { m_links = std::move(links); }
    const LevelLinks& Links() const { return m_links; }

    void Init(bool doTutorial);
    void InitSession(bool fromStartup);
    void UpdateLevel();
    bool OnChunkTouched(LevelChunk& chunk);
    void OnPlayerDie();
    platform::Vector3 ResetGamePosition();
    void SetThemeColors(const Theme& target, const Theme* prev, float progress);
    platform::Vector3 GetSpawnPos() const;
    LevelChunk* GetClosestChunkLandingPos(platform::Vector2 waterLandingPoint, bool& hasSpawnedPastTargPos) const;
    void FadePillarScores();
    void ShowChunks(bool visible);
    int GetScore() const { return m_score; }
    LevelChunk* GetLastChunkTouched() const { return m_lastChunkTouched.Get(); }
    void SetLastChunkTouched(LevelChunk* chunk) { m_lastChunkTouched.Reset(chunk); }
    static bool IsMajorCheckpoint(ChunkType type);
    void UpdateBackground();
    void AdjustSceneryCount(int quality);
    void OnSecond() {}
    // The eye template with this id; the first one when none matches or the id is empty.
    const CharacterEyeParams& GetEyeParams(std::string_view id);

    LevelChunkManager* ChunkManager() const { return m_chunkManager.get(); }
    LevelSceneryManager* SceneryManager() const { return m_sceneryManager.get(); }
    bool DoingTutorial() const { return m_doingTutorial; }
    void SetDoingTutorial(bool doing) { m_doingTutorial = doing; }
    LevelChunk* SectionStart() const { return m_sectionStart.Get(); }
    platform::SceneObject* ParticleHolder() const { return m_entityHolder.Get(); }
    float EarlyGameSceneryLimit() const { return m_earlyGameSceneryLimit; }
    bool NeedSceneryUpdate() const { return m_needSceneryUpdate; }
    int NumSectionsCompleted() const { return m_numSectionsCompleted; }
    int StartPillar() const { return m_startPillar; }
    const std::shared_ptr<platform::Material>& SceneryMaterial() const { return m_sceneryMaterialInstance; }

    // What the links give, with their quiet defaults.
    int CurrentSection() const { return m_links.currentSection ? *m_links.currentSection : 0; }
    // Writes through the linked pointer, so the value lives outside the level.
    void SetCurrentSection(int section);
    DifficultyTuning Difficulty() const { return m_links.difficulty ? m_links.difficulty() : DifficultyTuning{}; }
    bool IsPlaying() const { return m_links.isPlaying && m_links.isPlaying(); }
    int Quality() const { return m_links.quality ? m_links.quality() : 0; }
    float CameraX() const { return m_links.cameraX ? m_links.cameraX() : 0.0f; }

    // Editor fields.
    platform::Ref<platform::MeshRenderer> m_sky;
    platform::Ref<platform::MeshRenderer> m_waterSurface;
    std::string m_tutorialPillarTemplate;
    std::string m_basicPillarTemplate;
    std::string m_sceneryMaterialBase;
    std::string m_standardShader = "Sprite";
    // Look names for a settled sky and for a blend between two themes. A name that doesn't parse
    // leaves the sky's current look in place.
    std::string m_skyShader = "Sky";
    std::string m_skyTransitionShader = "SkyTransition";
    float m_pillarBaseRotation = -3.5f;
    float m_pillarRandomDegrees = 0.0f;
    platform::Ref<platform::SceneObject> m_death;
    platform::Ref<platform::SceneObject> m_water;
    // Its direct children are moved along in ResetGamePosition, so entities kept here hold their
    // place relative to the pillars.
    platform::Ref<platform::SceneObject> m_entityHolder;
    // Gets one default entry when empty, so that GetEyeParams can return the first.
    std::vector<CharacterEyeParams> m_eyeTemplates;

private:
    void CompleteSection(LevelChunk& chunk);
    void PlayCrowd(bool sectionCompleted);
    std::shared_ptr<platform::Texture> SkyTexture(const Theme& theme);
    void SetSkyLook(std::string_view look);
    void ShareWaterMaterial();

    LevelLinks m_links;
    std::unique_ptr<LevelChunkManager> m_chunkManager;
    std::unique_ptr<LevelSceneryManager> m_sceneryManager;
    std::shared_ptr<platform::Material> m_sceneryMaterialInstance;
    // Every water surface under the water (the near strip and the far sheet) shares this one.
    std::shared_ptr<platform::Material> m_waterMaterial;
    platform::Ref<LevelChunk> m_lastChunkTouched;
    // The pillar the player spawns on; set by Init and moved on by CompleteSection.
    platform::Ref<LevelChunk> m_sectionStart;
    // Furthest pillar reached, counted from m_startPillar. It doesn't drop until InitSession sets
    // it back to 0.
    int m_score = 0;
    int m_numSectionsCompleted = 0;
    int m_startPillar = 0;
    // Holds the total run count, read again at each session start.
    float m_earlyGameSceneryLimit = 0.0f;
    // Raised at a tenth section and cleared by OnPlayerDie, or by InitSession for a new run.
    bool m_needSceneryUpdate = false;
    bool m_doingTutorial = false;
};
