/*
 * Runs the level through its two managers, one for pillars and one for scenery, and the links to
 * the rest of the game. Init builds materials, managers and the first pillar; InitSession then
 * zeroes the counters for a run. During play UpdateLevel feeds the camera's x to the managers, and
 * OnChunkTouched turns a landing into score, sinking pillars and completed sections. A scenery
 * change that falls due at a tenth section waits until OnPlayerDie. SetThemeColors writes the look
 * into the shared sky, water and scenery materials, and ResetGamePosition shifts the world back
 * near x = 0.
 */
#include "gameplay/level/Level.h"

#include "core/sound/Sound.h"
#include "core/toolkit/ExtensionsFloat.h"
#include "gameplay/level/LevelChunk.h"
#include "gameplay/level/LevelChunkManager.h"
#include "gameplay/level/MaterialRecord.h"
#include "gameplay/level/Theme.h"
#include "gameplay/level/ThemeManager.h"
#include "gameplay/scenery/LevelSceneryManager.h"
#include "platform/engine/Engine.h"
#include "platform/random/Random.h"
#include "platform/video/MeshRenderer.h"
#include "platform/video/Renderer.h"
#include "platform/video/SpriteLibrary.h"

#include <cmath>
#include <limits>

using LGF::ExtensionsFloat;
using platform::Color;
using platform::Vector3;

namespace {

float Blend(float from, float to, float p)
{
    return from + (to - from) * p;
}

Color Blend(Color from, Color to, float p)
{
    return Color::LerpUnclamped(from, to, p);
}

} // namespace

// Defined here rather than in the header because the unique_ptr members hold types the header only
// declares, and destroying them needs the full types.
Level::Level() = default;
Level::~Level() = default;

void Level::SetCurrentSection(int section)
{
    // Without this link nothing is stored, and CurrentSection() keeps returning 0.
    if (m_links.currentSection) *m_links.currentSection = section;
}

// Materials and managers are made before the theme is set, because SetThemeColors skips whichever
// of them is still missing. The first pillar comes after the theme and becomes the section start,
// which GetSpawnPos and the menu camera rely on.
void Level::Init(bool doTutorial)
{
    auto& engine = GetEngine();
    if (!m_sceneryMaterialBase.empty())
        if (auto base = MaterialRecord::Load(engine.Assets(), m_sceneryMaterialBase, &engine.Renderer().Sprites()))
            m_sceneryMaterialInstance = base->Clone();
    if (!m_sceneryMaterialInstance)
        m_sceneryMaterialInstance = std::make_shared<platform::Material>(platform::MaterialLook::Scenery, "scenery");
    ShareWaterMaterial();
    m_doingTutorial = doTutorial;
    m_earlyGameSceneryLimit = m_links.totalRuns ? m_links.totalRuns() : 0.0f;

    m_sceneryManager = std::make_unique<LevelSceneryManager>(*this);
    m_sceneryManager->Init();
    m_chunkManager = std::make_unique<LevelChunkManager>();
    m_chunkManager->Init(*this);
    if (m_eyeTemplates.empty()) m_eyeTemplates.emplace_back();

    if (auto* themes = m_links.themes) {
        themes->SetLevel(this);
        themes->SetTheme(CurrentSection(), false);
    }
    m_sectionStart.Reset(m_chunkManager->SpawnChunk(doTutorial));
    if (m_links.cameraToMenu && m_sectionStart)
        if (auto* point = m_sectionStart->GetSpawnPoint()) m_links.cameraToMenu(point->GetTransform());
    engine.Renderer().SetGlobalFloat(TEX_OFFSET, 0.0f);
}

// Gives the surface and the Water-look renderers below m_water one common material, so a single
// write in SetThemeColors recolours them together. With no surface it returns early,
// m_waterMaterial stays null and the theme's water colours are skipped.
void Level::ShareWaterMaterial()
{
    auto* surface = m_waterSurface.Get();
    if (!surface) return;
    m_waterMaterial = surface->SharedMaterial() ? surface->SharedMaterial()->Clone()
                                                : std::make_shared<platform::Material>(platform::MaterialLook::Water);
    surface->SetSharedMaterial(m_waterMaterial);
    auto* water = m_water.Get();
    if (!water) return;
    for (auto* renderer : water->GetComponentsInChildren<platform::MeshRenderer>(true))
        if (const auto& material = renderer->SharedMaterial(); material && material->Look() == platform::MaterialLook::Water)
            renderer->SetSharedMaterial(m_waterMaterial);
}

// Needs Init to have run, since the chunk manager is used directly. At startup the pillars Init
// spawned are kept; later sessions reset them to the current section first, so that the start
// pillar is looked up among the new ones.
void Level::InitSession(bool fromStartup)
{
    m_score = 0;
    if (!fromStartup) m_chunkManager->ResetChunks(CurrentSection());
    m_earlyGameSceneryLimit = m_links.totalRuns ? m_links.totalRuns() : 0.0f;
    // With no start pillar of the section, the oldest spawned pillar's order stands in (0 with none).
    const LevelChunk* start = m_chunkManager->GetStartChunk(CurrentSection());
    if (!start) {
        const auto spawned = m_chunkManager->GetSpawnedChunks();
        start = spawned.empty() ? nullptr : spawned.front();
    }
    // This order is the zero of the score: with a start pillar of order 40, landing on order 43
    // scores 3.
    m_startPillar = start ? start->GetChunkOrder() : 0;
    m_doingTutorial = m_links.shouldDoTutorial ? m_links.shouldDoTutorial() : m_doingTutorial;
    m_needSceneryUpdate = false;
    m_numSectionsCompleted = 0;
}

// Scenery stands still during the tutorial but keeps moving while the collection is showing;
// pillars and the death object stop then. The death object follows the camera in x and keeps its
// own height.
void Level::UpdateLevel()
{
    if (!m_chunkManager) return;
    const float x = CameraX();
    if (!m_doingTutorial && m_sceneryManager) m_sceneryManager->UpdateScenery(x);
    if (m_links.collectionShowing && m_links.collectionShowing()) return;
    m_chunkManager->UpdateChunks(x);
    if (auto* death = m_death.Get()) {
        auto position = death->GetTransform().LocalPosition();
        position.x = x;
        death->GetTransform().SetLocalPosition(position);
    }
}

// Touches each spawned pillar up to the landed one's order, so jumped-over pillars count as well.
// Landing on 43 from 40 touches 41, 42 and 43, sinks 40, 41 and 42, and gives a score of 3 when
// the start order is 40. Pillars touched before are passed over, so the result is true only if at
// least one was new.
bool Level::OnChunkTouched(LevelChunk& chunk)
{
    if (!m_chunkManager) return false;
    const int reach = chunk.GetChunkOrder();
    const auto spawned = m_chunkManager->GetSpawnedChunks();
    bool touched = false;
    for (std::size_t i = 0; i < spawned.size(); ++i) {
        LevelChunk& pillar = *spawned[i];
        if (pillar.GetChunkOrder() > reach) continue;
        if (!pillar.OnTouched(m_startPillar)) continue;
        if (i > 0) spawned[i - 1]->Sink();
        m_lastChunkTouched.Reset(&pillar);
        m_score = std::max(m_score, pillar.GetChunkOrder() - m_startPillar);
        // Checked anew for each pillar, because CompleteSection advances the current section; one
        // long jump can therefore complete two sections in turn.
        const bool completed = pillar.Section() == CurrentSection() + 1;
        if (completed) CompleteSection(pillar);
        touched = true;
        PlayCrowd(completed);
    }
    return touched;
}

void Level::CompleteSection(LevelChunk& chunk)
{
    m_numSectionsCompleted += 1;
    chunk.HitCheckpoint(IsMajorCheckpoint(chunk.ChunkType()) ? ChunkMilestone::MAJOR_SECTION_COMPLETE
                                                              : ChunkMilestone::SECTION_COMPLETE,
                        m_numSectionsCompleted);
    m_sectionStart.Reset(&chunk);
    chunk.SetRespawnChunk();
    const int section = chunk.Section();
    // At a tenth section the theme changes now, but the scenery selection is only flagged and
    // waits for OnPlayerDie.
    if (section % 10 == 0) {
        if (m_links.themes) m_links.themes->SetTheme(section, true);
        m_needSceneryUpdate = true;
    }
    SetCurrentSection(section);
    if (IsPlaying() && m_links.onHitCheckpoint) m_links.onHitCheckpoint();
    UpdateBackground();
    if (m_links.sectionProgress) m_links.sectionProgress(section);
}

void Level::PlayCrowd(bool sectionCompleted)
{
    // A score that is a multiple of ten cheers and skips the clap. Otherwise a clap plays about
    // half the time, and the cheer follows only if a section was completed.
    if (m_score % 10 != 0) {
        if (platform::Random::Value() < 0.5f) LGF::Sound::Play("event:/Crowd/clap");
        if (!sectionCompleted) return;
    }
    LGF::Sound::Play("event:/Crowd/cheer");
}

void Level::OnPlayerDie()
{
    if (m_chunkManager) m_chunkManager->CullPastPickups();
    if (m_needSceneryUpdate) {
        m_needSceneryUpdate = false;
        // One scenery selection covers ten sections: section 20 gives 2. The section was stored by
        // CompleteSection before this runs.
        if (m_sceneryManager) m_sceneryManager->SetScenerySelection(CurrentSection() / 10, false);
    }
}

// Once the camera is more than 100 units from 0, moves scenery, pillars and held entities back by
// its x. A camera at 130 gives a shift of -130; at exactly 100 the result is zero and nothing
// moves. The camera itself is not moved here, so the caller has to apply the returned shift to it.
Vector3 Level::ResetGamePosition()
{
    const float x = CameraX();
    if (std::fabs(x) <= FLOATING_ORIGIN_LIMIT) return {};
    const Vector3 shift{-x, 0.0f, 0.0f};
    if (m_sceneryManager) m_sceneryManager->ResetGamePosition(shift);
    if (m_chunkManager) m_chunkManager->ResetGamePosition(shift);
    if (auto* water = m_water.Get()) {
        auto position = water->GetTransform().LocalPosition();
        position.x = 0.0f;
        water->GetTransform().SetLocalPosition(position);
    }
    if (auto* holder = m_entityHolder.Get())
        for (platform::Transform* child : holder->GetTransform().Children()) child->Translate(shift);
    auto& renderer = GetEngine().Renderer();
    // Sums up the distance taken out so far: shifts at 130 and then 105 leave 235. Init starts it
    // at 0.
    renderer.SetGlobalFloat(TEX_OFFSET, renderer.GetGlobalFloat(TEX_OFFSET) + x);
    return shift;
}

std::shared_ptr<platform::Texture> Level::SkyTexture(const Theme& theme)
{
    if (theme.SkyTexture().empty()) return nullptr;
    auto sprite = GetEngine().Renderer().Sprites().Load(theme.SkyTexture());
    return sprite ? sprite->texture : nullptr;
}

void Level::SetSkyLook(std::string_view look)
{
    if (auto* sky = m_sky.Get())
        if (auto parsed = MaterialRecord::LookFromName(look)) sky->GetMaterial().SetLook(*parsed);
}

// Without prev the target applies in full, under the plain sky look. With prev the values blend by
// progress, and a call with progress of exactly 0 has to come first, as it alone switches to the
// transition look and sets both sky textures. A transition that reaches 1 still has the transition
// look until a call without prev.
void Level::SetThemeColors(const Theme& target, const Theme* prev, float progress)
{
    const float p = prev ? progress : 1.0f;
    const Theme& from = prev ? *prev : target;
    auto* sky = m_sky.Get();
    if (!prev) {
        SetSkyLook(m_skyShader);
        if (sky) sky->GetMaterial().SetTexture("_Texture0", SkyTexture(target));
    } else if (progress == 0.0f) {
        SetSkyLook(m_skyTransitionShader);
        if (sky) {
            sky->GetMaterial().SetTexture("_Texture0", SkyTexture(*prev));
            sky->GetMaterial().SetTexture("_Texture1", SkyTexture(target));
        }
    }
    if (sky) {
        auto& material = sky->GetMaterial();
        material.SetFloat("_SkyPower", Blend(from.SkyPower(), target.SkyPower(), p));
        material.SetColor("_Sky", Blend(from.Sky(), target.Sky(), p));
        material.SetColor("_Horizon", Blend(from.SkyHorizon(), target.SkyHorizon(), p));
        if (prev) material.SetFloat("_Transition", p);
    }
    const Color water = Blend(from.Water(), target.Water(), p);
    const Color ripples = Blend(from.Ripples(), target.Ripples(), p);
    if (auto* material = m_waterMaterial.get()) {
        material->SetColor("_Horizon", Blend(from.WaterHorizon(), target.WaterHorizon(), p));
        material->SetColor("_Water", water);
        material->SetColor("_RippleColor", ripples);
    }
    if (auto* scenery = m_sceneryMaterialInstance.get()) {
        // The hue comes round from half a turn away, as the scenery shader expects.
        const float fromHue = prev ? ExtensionsFloat::Wrap(from.Hue() - 0.5f, 0.0f, 1.0f) : target.Hue();
        scenery->SetFloat("_Hue", Blend(fromHue, target.Hue(), p));
        scenery->SetFloat("_HueUniformity", Blend(from.HueUniformity(), target.HueUniformity(), p));
        scenery->SetFloat("_Saturation", Blend(from.Saturation(), target.Saturation(), p));
        scenery->SetFloat("_SaturationUniformity", Blend(from.SaturationUniformity(), target.SaturationUniformity(), p));
        scenery->SetFloat("_Value", Blend(from.Value(), target.Value(), p));
        scenery->SetFloat("_ValueUniformity", Blend(from.ValueUniformity(), target.ValueUniformity(), p));
        scenery->SetFloat("_FogClose", Blend(from.FogClose(), target.FogClose(), p));
        scenery->SetFloat("_FogFar", Blend(from.FogFar(), target.FogFar(), p));
        scenery->SetColor("_Horizon", Blend(from.FogColor(), target.FogColor(), p));
    }
    if (m_chunkManager) {
        // Pillars take the target theme at once, at any progress; the ripples get the blended
        // colours.
        m_chunkManager->SetThemeColor(target);
        m_chunkManager->SetRippleColor(water, ripples);
    }
}

Vector3 Level::GetSpawnPos() const
{
    const LevelChunk* start = m_sectionStart.Get();
    return start ? start->GetPlayerSpawnPos() : Vector3{};
}

// Scans the spawned pillars for the smallest straight distance; on a tie the earlier one stays,
// and with none the result is null. For landings at x 4, 10 and 17 and a point at 11 of equal
// height, the distances are 7, 1 and 6, so the second is returned, and the flag is true because 17
// lies past 11.
LevelChunk* Level::GetClosestChunkLandingPos(platform::Vector2 waterLandingPoint, bool& hasSpawnedPastTargPos) const
{
    hasSpawnedPastTargPos = false;
    if (!m_chunkManager) return nullptr;
    LevelChunk* closest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (LevelChunk* chunk : m_chunkManager->GetSpawnedChunks()) {
        const platform::Vector2 landing = chunk->GetPlayerLandingPosition();
        const float dx = landing.x - waterLandingPoint.x;
        const float dy = landing.y - waterLandingPoint.y;
        const float distance = std::sqrt(dx * dx + dy * dy);
        if (distance < best) {
            best = distance;
            closest = chunk;
        }
        if (landing.x > waterLandingPoint.x) hasSpawnedPastTargPos = true;
    }
    return closest;
}

void Level::FadePillarScores()
{
    if (m_chunkManager) m_chunkManager->FadeScores();
}

void Level::ShowChunks(bool visible)
{
    if (m_chunkManager) m_chunkManager->ShowChunks(visible);
}

bool Level::IsMajorCheckpoint(ChunkType type)
{
    return type == ChunkType::MAJOR_CHECKPOINT_10 || type == ChunkType::MAJOR_CHECKPOINT_100;
}

// Snaps the water to the camera's x. UpdateLevel doesn't do this; CompleteSection does at each
// completed section.
void Level::UpdateBackground()
{
    if (auto* water = m_water.Get()) {
        auto position = water->GetTransform().LocalPosition();
        position.x = CameraX();
        water->GetTransform().SetLocalPosition(position);
    }
}

const CharacterEyeParams& Level::GetEyeParams(std::string_view id)
{
    // Scenery eyes may ask before Init has filled an empty list.
    if (m_eyeTemplates.empty()) m_eyeTemplates.emplace_back();
    if (!id.empty())
        for (const auto& params : m_eyeTemplates)
            if (params.m_id == id) return params;
    // The reference points into m_eyeTemplates, so it lasts only until that list is changed.
    return m_eyeTemplates.front();
}

void Level::AdjustSceneryCount(int quality)
{
    if (m_sceneryManager) m_sceneryManager->AdjustSceneryCount(quality);
}
