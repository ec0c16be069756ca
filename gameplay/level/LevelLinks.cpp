/*
 * Builds the bundle of pointers and callbacks through which the level reaches the rest of the
 * game. The plain pointers are taken once, when the bundle is made, so the objects behind them
 * must already exist and must outlive it. The callbacks capture nothing and look their object up
 * again on each call, so they follow a player or camera that appears or changes later. Where that
 * object can be absent, they return a fallback or do nothing.
 */
#include "gameplay/level/LevelLinks.h"

#include "core/host/GameLGF.h"
#include "gameplay/camera/GameCamera.h"
#include "gameplay/character/Player.h"
#include "gameplay/root/Game.h"
#include "gameplay/states/GameStatePlaying.h"
#include "progress/record/PlayerProgress.h"
#include "services/analytics/AnalyticsProviderCustom.h"
#include "platform/video/Camera.h"
#include "ui/root/UI.h"
#include "ui/screens/UICollection.h"

namespace {

constexpr const char* PLAYING_STATE = "playing";

} // namespace

LevelLinks LevelLinks::FromGame()
{
    LevelLinks links;
    // The live player record, loaded before the level, lives as long as the game.
    if (::PlayerProgress* progress = Game::PlayerProgress()) links.currentSection = &progress->currentSection;
    links.themes = Game::ThemeManager();
    links.entities = Game::Entities();
    links.particles = Game::Particles();
    // The record is copied field by field on each call, so later changes to it are seen. Without a
    // record the struct's defaults apply: 7.0, 0.5 and 500.
    links.difficulty = [] {
        const ::DifficultyTesting* record = Game::DifficultyTesting();
        if (!record) return DifficultyTuning{};
        return DifficultyTuning{record->maxGap, record->difficultyCurve, record->difficultyRange};
    };
    links.isPlaying = [] { return Game::StateCurrentId() == PLAYING_STATE; };
    links.quality = [] { return Game::Quality(); };
    links.shouldDoTutorial = [] { return Game::ShouldDoTutorial(); };
    links.totalRuns = [] {
        const auto* stats = LGF::GameLGF::Stats();
        return stats ? stats->GetStatPersistent("totalRuns") : 0.0f;
    };
    links.collectionShowing = [] {
        const UI* ui = Game::Ui();
        const UICollection* collection = ui ? ui->Collection() : nullptr;
        return collection && collection->IsShowing();
    };
    links.cameraX = [] {
        const GameCamera* camera = Game::Camera();
        return camera ? camera->GetTransform().Position().x : 0.0f;
    };
    links.cameraLensZ = [] {
        const GameCamera* camera = Game::Camera();
        const platform::Camera* lens = camera ? camera->Camera() : nullptr;
        return lens ? lens->GetTransform().Position().z : 0.0f;
    };
    // Unlike the other camera links, the fallback is not zero but the angle the static formula
    // gives for 1.0.
    links.radiansToEdge = [] {
        const GameCamera* camera = Game::Camera();
        return camera ? camera->GetRadiansToEdge() : GameCamera::RadiansToEdge(1.0f);
    };
    // The return type is spelled out because the two returns, nullopt and a Vector3, would not
    // deduce to one type.
    links.characterPosition = []() -> std::optional<platform::Vector3> {
        const ::Player* player = Game::Player();
        if (!player) return std::nullopt;
        const platform::Vector2 position = player->GetPosition();
        return platform::Vector3{position.x, position.y, 0.0f};
    };
    links.cameraToMenu = [](platform::Transform& target) {
        if (GameCamera* camera = Game::Camera()) camera->SetMode(GameCamera::CameraMode::MENU, &target, true);
    };
    links.onHitCheckpoint = [] {
        if (GameStateMachine* states = Game::StateMachine())
            if (auto* playing = states->GetState<Game::GameStatePlaying>()) playing->OnHitCheckpoint();
    };
    links.sectionProgress = [](int section) {
        if (AnalyticsProviderCustom* analytics = Game::Analytics()) analytics->LogProgress(section);
    };
    return links;
}
