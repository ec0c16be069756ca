/*
 * Builds the game's subsystems in a fixed order, hands them out through static accessors, updates
 * them every frame and saves them. Construction publishes a shared instance pointer,
 * pre-initialisation reads the settings and makes the server client and inventory, and a load
 * routine then makes the rest one step per frame, later steps using what earlier ones made. When
 * loading completes the state machine enters the home state, and frame updates run from the server
 * client through the current state to the level. During play a frame counter moves a saved quality
 * level up or down, which sets the level's scenery count.
 */
#include "gameplay/root/Game.h"

#include "core/entities/EntityManager.h"
#include "core/entities/EntityPrototypes.h"
#include "core/entities/ParticleManager.h"
#include "core/host/GameBoot.h"
#include "core/host/ServiceStandIns.h"
#include "core/input/InputControl.h"
#include "core/localisation/Localisation.h"
#include "core/stats/Stats.h"
#include "core/time/TimeManager.h"
#include "core/user/UserInfo.h"
#include "core/scene/MakePersistent.h"
#include "core/sound/Sound.h"
#include "core/toolkit/ExtensionsFloat.h"
#include "gameplay/GameplayComponents.h"
#include "gameplay/level/Level.h"
#include "gameplay/level/ThemeManager.h"
#include "gameplay/scenery/SceneryAnimationManager.h"
#include "gameplay/root/MiscDefines.h"
#include "gameplay/root/PhysicsDefines.h"
#include "gameplay/root/SaveDefines.h"
#include "gameplay/camera/GameCamera.h"
#include "gameplay/character/Player.h"
#include "gameplay/pickups/PowerupManager.h"
#include "gameplay/states/GameStateBase.h"
#include "gameplay/states/GameStateHome.h"
#include "gameplay/states/GameStatePlaying.h"
#include "gameplay/states/GameStateResults.h"
#include "platform/data/AssetPaths.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/log/Logger.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/video/Camera.h"
#include "progress/ProgressComponents.h"
#include "progress/inventory/InventoryBopple.h"
#include "progress/onboarding/OnboardingManager.h"
#include "progress/prizes/PrizeMachine.h"
#include "progress/prizes/PrizeManager.h"
#include "progress/onboarding/OnboardingTriggers.h"
#include "progress/record/PlayerOptionsCustom.h"
#include "progress/record/PlayerProgressContainer.h"
#include "services/analytics/AnalyticsProviderCustom.h"
#include "services/ServicesComponents.h"
#include "services/ads/AdManager.h"
#include "services/rating/AppRating.h"
#include "ui/dialogs/UIDialogManager.h"
#include "services/server/LarkspireCentralClient.h"
#include "services/server/SupportData.h"
#include "services/server/SupportLogging.h"
#include "ui/UIComponents.h"
#include "ui/dialogs/UIDialogManager.h"
#include "ui/root/UI.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

namespace {

constexpr const char* CROWD_BUS = "bus:/crowd";
constexpr const char* VOICE_BUS = "bus:/voice";
// True in these two options means the sound is heard, so the bus muting at load uses the negated
// value.
constexpr const char* CROWD_SOUNDS_OPTION = "crowdSounds";
constexpr const char* VOICE_SOUNDS_OPTION = "voiceSounds";
// Keys of persistent stats. The tutorial choice, the advert gates and the onboarding conditions
// all read their progress from them.
constexpr const char* STAT_TOTAL_RUNS = "totalRuns";
constexpr const char* STAT_GAME_TIME_EX_TUT = "gameTimeExTut";
constexpr const char* STAT_PRIZE_MACHINE_PLAYS = "prizeMachinePlays";
constexpr const char* STAT_COIN_MACHINE_PLAYS = "coinMachinePlays";
constexpr const char* REWARDED_ADS_OPTION = "rewardedAds";
// Compared with a strict "more than": a game time of exactly 90 still holds rewarded adverts back.
constexpr int SECONDS_BEFORE_REWARDED = 90;
constexpr const char* PLAYING_STATE_ID = "playing";
// Frame rate asked of the engine. The quality check measures against TARGET_FRAME_RATE instead, so
// changing one leaves the other as it is.
constexpr int FRAME_RATE = 60;

} // namespace

// Set in OnGameConstructed rather than in the constructor, and cleared by the destructor. The
// static accessors test it first and answer none, zero or an empty string without it.
Game* Game::s_instance = nullptr;

Game::Game() = default;

Game::~Game()
{
    // Still null when the game is torn down before LoadStepPools has run.
    if (m_sceneryMananger) m_sceneryMananger->Dispose();
    // The support log outlives this game; its stamps must not read a gone engine.
    if (m_larkspireCentral) SupportData::Logging().UseGameTime(nullptr);
    // A newer game may already have put itself here, and its pointer must survive the old one's
    // destruction.
    if (s_instance == this) s_instance = nullptr;
}

void Game::RegisterComponents(platform::ComponentRegistry& registry)
{
    RegisterGameplayComponents(registry);
    RegisterProgressComponents(registry);
    RegisterServicesComponents(registry);
    RegisterUIComponents(registry);
}

void Game::RegisterType(platform::ComponentRegistry& registry)
{
    auto game = registry.Register<Game>("Game");
    LGF::LarkBuildGame::RegisterFields(game);
    // The registered names are strings of their own, so renaming a member does not rename its
    // field. Data written against the old string keeps matching until the string itself changes.
    game.Field("m_uiTemplate", &Game::m_uiTemplate)
        .Field("m_levelTemplate", &Game::m_levelTemplate)
        .Field("m_cameraTemplate", &Game::m_cameraTemplate)
        .Field("m_gameBestSprite", &Game::m_gameBestSprite)
        .Field("m_charBestSprite", &Game::m_charBestSprite)
        .Field("m_unlitSpriteMaterial", &Game::m_unlitSpriteMaterial)
        .Field("m_sceneryMaterial", &Game::m_sceneryMaterial);
}

// Static accessors. Each is none until the load step that makes its object.

LGF::InputControl* Game::InputControl() { return s_instance ? s_instance->m_input.get() : nullptr; }

LarkspireCentralClient* Game::LarkspireCentral()
{
    return s_instance ? s_instance->m_larkspireCentral.get() : nullptr;
}

// Points into the game object itself, so it is valid as soon as an instance exists, even before
// InitRemoteConfig runs. Until a remote value is applied, readers get the built-in defaults. The
// pointer dies with the game, so it should not be kept across a restart.
const DifficultyTesting* Game::DifficultyTesting() { return s_instance ? &s_instance->m_difficultyTesting : nullptr; }

const FlowTesting* Game::FlowTesting() { return s_instance ? &s_instance->m_flowTesting : nullptr; }

InventoryBopple* Game::Inventory() { return s_instance ? s_instance->m_inventory.get() : nullptr; }

// Without an instance this is 0. Otherwise it is the level read from the save in the first load
// step and later moved by UpdateFrameRateChecker.
int Game::Quality() { return s_instance ? s_instance->m_currentQuality : 0; }

SceneryAnimationManager* Game::SceneryAnimManager()
{
    return s_instance ? s_instance->m_sceneryMananger.get() : nullptr;
}

LGF::Entities::ParticleManager* Game::Particles() { return s_instance ? s_instance->m_particles.get() : nullptr; }

LGF::Entities::EntityManager* Game::Entities() { return s_instance ? s_instance->m_entities.get() : nullptr; }

GameCamera* Game::Camera() { return s_instance ? s_instance->m_camera.Get() : nullptr; }

PrizeManager* Game::Prizes() { return s_instance ? s_instance->m_prizes.get() : nullptr; }

UI* Game::Ui() { return s_instance ? s_instance->m_ui.Get() : nullptr; }

PlayerProgress* Game::PlayerProgress()
{
    // The container exists from OnGameConstructed on, well before LoadStepPlayerRecord fills it.
    // The HasState test keeps GetState from being called on a container that holds no record yet.
    if (!s_instance || !s_instance->m_playerProgress || !s_instance->m_playerProgress->HasState()) return nullptr;
    return &s_instance->m_playerProgress->GetState();
}

PowerupManager* Game::PowerupManager() { return s_instance ? s_instance->m_powerupManager.get() : nullptr; }

Level* Game::Level() { return s_instance ? s_instance->m_level.Get() : nullptr; }

ThemeManager* Game::ThemeManager() { return s_instance ? s_instance->m_themeManager.get() : nullptr; }

OnboardingManager* Game::Onboarding() { return s_instance ? s_instance->m_onboarding.get() : nullptr; }

PrizeMachine* Game::PrizeMachineCoins() { return s_instance ? s_instance->m_prizeMachineCoins.Get() : nullptr; }

// Types other than HEAD and COIN give null, the same answer as before the machines are made in
// LoadStepQualityMachinesOnboarding.
PrizeMachine* Game::GetPrizeMachine(PrizeManager::PrizeBirdType type)
{
    if (!s_instance) return nullptr;
    if (type == PrizeManager::PrizeBirdType::HEAD) return s_instance->m_prizeMachine.Get();
    if (type == PrizeManager::PrizeBirdType::COIN) return s_instance->m_prizeMachineCoins.Get();
    return nullptr;
}

Player* Game::Player() { return s_instance ? s_instance->m_player.Get() : nullptr; }

GameStateMachine* Game::StateMachine() { return s_instance ? s_instance->m_gameState.get() : nullptr; }

GameStateMachine::GameStateBase* Game::StateCurrent()
{
    return s_instance && s_instance->m_gameState ? s_instance->m_gameState->CurrentState() : nullptr;
}

// For callers that know the home state is active. Both the object's type and the machine's current
// id must agree. With no game or no state machine the cast of a null pointer stays null, so that
// case throws too instead of returning a bad reference.
Game::GameStateHome& Game::StateHome()
{
    auto* home = dynamic_cast<GameStateHome*>(StateCurrent());
    if (!home || StateCurrentId() != GameStateHome::ID)
        throw std::logic_error("Expecting current state to be GameStateHome");
    return *home;
}

// Same contract as StateHome. The message ends with the actual id, which is empty when there is no
// state machine.
Game::GameStatePlaying& Game::StatePlaying()
{
    auto* playing = dynamic_cast<GameStatePlaying*>(StateCurrent());
    if (!playing || StateCurrentId() != GameStatePlaying::ID)
        throw std::logic_error("Expecting current state to be GameStatePlaying. Actually " + StateCurrentId());
    return *playing;
}

std::string Game::StateCurrentId()
{
    return s_instance && s_instance->m_gameState ? s_instance->m_gameState->CurrentStateID() : std::string();
}

AnalyticsProviderCustom* Game::Analytics()
{
    // The cast gives null both when there is no provider and when the provider is of another type,
    // so callers test one result for both.
    return dynamic_cast<AnalyticsProviderCustom*>(LGF::GameLGF::AnalyticsLGF());
}

// Missing stats count as a new player. LoadStepThemes hands the answer to the level, so it is
// settled once per load.
bool Game::ShouldDoTutorial()
{
    LGF::Stats* stats = LGF::GameLGF::Stats();
    return !stats || stats->GetStatPersistent(STAT_TOTAL_RUNS) == 0.0f;
}

// The folder is the id with its first letter in upper case, while the file keeps the id as given:
// "owl" becomes "Heads/Owl/owl". The cast to unsigned char is needed because toupper is undefined
// for negative char values.
std::string Game::PlayerTemplatePath(std::string_view headId)
{
    std::string folder(headId);
    if (!folder.empty()) folder[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(folder[0])));
    return "Heads/" + folder + "/" + std::string(headId);
}

platform::SceneObject* Game::LoadPlayerTemplateObject(std::string_view headId)
{
    // The id becomes part of a template path, so an empty id or one with a slash, a backslash,
    // ".." or a zero byte is turned down before a path is built from it.
    const bool unsafe = headId.empty() || headId.find('/') != std::string_view::npos ||
                        headId.find('\\') != std::string_view::npos || headId.find("..") != std::string_view::npos ||
                        headId.find('\0') != std::string_view::npos;
    platform::SceneObject* prototype = nullptr;
    if (!unsafe && s_instance && s_instance->m_prototypes) {
        const std::string path = PlayerTemplatePath(headId);
        // Existence is tested first, so the prototype cache is not asked for a path the template
        // library does not know.
        if (s_instance->GetEngine().GetTemplates().Exists(path)) prototype = s_instance->m_prototypes->Prototype(path);
    }
    // A refused id, an unknown template and a call before LoadStepPools has made the prototypes
    // all end in this one log line and a null result. Callers must handle the null.
    if (!prototype) platform::Logger::Error("Game: No character template for head " + std::string(headId));
    return prototype;
}

// The leading :: picks the class, since inside Game the plain name Player means the static
// accessor. The same holds for Level, PlayerProgress, PowerupManager and ThemeManager elsewhere.
void Game::SetPlayer(::Player* player)
{
    m_player.Reset(player);
}

void Game::Restart()
{
    if (!s_instance) return;
    platform::Engine& engine = s_instance->GetEngine();
    // Owned by no object: the game object is among those it destroys.
    engine.GetScheduler().Start(CoRestart(engine));
}

// Takes the engine as a parameter and uses no member of Game, because the instance may be
// destroyed between its two waits.
platform::Routine Game::CoRestart(platform::Engine& engine)
{
    // Lets the frame that asked for the restart finish before its objects are marked for
    // destruction.
    co_await platform::NextFrame{};
    platform::Scene& scene = engine.GetScene();
    // Roots marked persistent are left alone and carry over into the new scene.
    for (platform::SceneObject* root : scene.RootObjects())
        if (!LGF::MakePersistent::IsPersistent(*root)) scene.Destroy(*root);
    // The old objects are torn down at the end of this frame; the new scene starts after.
    co_await platform::NextFrame{};
    LGF::GameBoot::LoadFirstScene(engine);
}

// Construction and pre-initialisation.

std::unique_ptr<LGF::AnalyticsProviderBase> Game::AnalyticsCreateProvider()
{
    return std::make_unique<AnalyticsProviderCustom>(Cloud(), StandIns().Analytics());
}

std::optional<LGF::AnalyticsProviderBase::UserData> Game::AnalyticsGetUserData()
{
    const LGF::UserInfo* user = UserInfo();
    return LGF::AnalyticsProviderBase::UserData{user->GetUserId(), user->GetFirstVersion(), Version()};
}

// The save service must already exist, since it is dereferenced here. The record container is
// merely created: its contents are read much later, in LoadStepPlayerRecord.
void Game::OnGameConstructed()
{
    m_input = std::make_unique<LGF::InputControl>(GetEngine());
    s_instance = this;
    m_playerProgress = std::make_unique<PlayerProgressContainer>("playerProgress", *LGF::GameLGF::Save());
}

// Made once the online settings are read, since they name its server.
void Game::CreateLarkspireCentral()
{
    const OnlineSettings& online = MiscDefines::ONLINE();
    platform::HttpSettings server;
    server.baseAddress = online.gameServer;
    // An empty setting leaves the certificate file unset instead of passing an empty path on.
    if (!online.gameServerCaFile.empty()) server.trustedCaFile = online.gameServerCaFile;
    server.allowPlainHttpToLoopback = online.gameServerPlainHttpToLoopback;
    platform::Engine& engine = GetEngine();
    // The client gets a callback rather than a snapshot, so support facts are gathered when it
    // asks for them and reflect that moment. Capturing this is sound because the game owns the
    // client.
    m_larkspireCentral = std::make_unique<LarkspireCentralClient>(
        server, engine.GetScheduler(), engine.GetClock(), [this] { return SupportFacts(); });
    m_larkspireCentral->ConnectServerUpdates(engine.GetTime(), [this] { return ServerUpdateFacts(); });
    // Captures the engine and not the game, as the log needs nothing but the time since start.
    SupportData::Logging().UseGameTime([&engine] { return engine.GetTime().SinceStart(); });
}

// May be called at any stage of loading, so the user and stats are checked here, and the inventory
// and player record are passed as pointers that can be null. The sources borrow these objects and
// own none of them, so the result should be used at once.
SupportSources Game::SupportFacts()
{
    SupportSources sources;
    if (const LGF::UserInfo* user = UserInfo()) sources.uid = user->GetUserId();
    sources.version = CompleteVersionId();
    sources.language = LGF::Localisation::GetLanguageCode();
    sources.device = &StandIns().Device();
    sources.time = TimeManager();
    if (const LGF::Stats* stats = Stats()) sources.stats = &stats->GetStatsPersistent();
    sources.player = PlayerProgress();
    sources.inventory = m_inventory.get();
    sources.logging = &SupportData::Logging();
    return sources;
}

ServerUpdateTargets Game::ServerUpdateFacts()
{
    ServerUpdateTargets targets;
    targets.versionNumber = Version();
    targets.time = TimeManager();
    targets.crashLog = CrashReporting();
    targets.analytics = Analytics();
    targets.inventory = m_inventory.get();
    targets.save = Save();
    targets.showOkDialog = [](const std::string& title, const std::string& body, std::function<void()> onClosed) {
        // The UI is looked up when a dialog is asked for, since it does not exist when the client
        // is connected. With no UI nothing is shown and onClosed is not called. When a dialog does
        // close, onClosed runs whatever the result was.
        if (UI* ui = Ui())
            ui->DialogManager().ShowDialogOk(title, body, [onClosed](UIDialogManager::DialogResult) { onClosed(); },
                                             UIDialogManager::LocaliseFlags::BUTTONS);
    };
    return targets;
}

void Game::OnGamePreInit()
{
    platform::Engine& engine = GetEngine();
    engine.SetTargetFrameRate(FRAME_RATE);
    engine.SetVSync(false);
    engine.GetInput().SetMultiTouchEnabled(false);
    engine.Physics().SetGravity(PhysicsDefines::GRAVITY);
    // Must come before CreateLarkspireCentral, which takes the server address and certificate
    // settings from MiscDefines.
    MiscDefines::Load(engine.Assets());
    CreateLarkspireCentral();
    m_larkspireCentral->Init(UserInfo()->GetUserId());
    // Both tuning records start from their built-in defaults, so the game can run on them if no
    // remote value is applied.
    m_difficultyTesting.InitRemoteConfig();
    m_flowTesting.InitRemoteConfig();
    m_inventory = InventoryBopple::Load(engine.Assets());
    // Startup stops here with a named asset, rather than at the dereference on the next line.
    if (!m_inventory) throw std::runtime_error("the settings asset 'inventory' is missing or unreadable");
    m_inventory->Init();
}

// Relies on the last load step having made the state machine. InitGameStates adds the states
// without choosing one, so this is where the first becomes current.
void Game::OnGameLoadComplete() { m_gameState->SwitchState(GameStateHome::ID); }

// The load: one step a frame, each reporting its progress.

platform::Routine Game::CoLoadGame()
{
    // The order of the steps is a chain of needs. The prototypes come before the particle and
    // entity managers, the level before the themes and the quality setting, and the UI before the
    // closing fade. Moving a step means checking what it dereferences.
    LoadStepAdsSoundQuality();
    OnGameLoadUpdate(0.1f);
    co_await platform::NextFrame{};
    LoadStepPools();
    OnGameLoadUpdate(0.2f);
    co_await platform::NextFrame{};
    LoadStepCameraPrizesUi();
    OnGameLoadUpdate(0.3f);
    co_await platform::NextFrame{};
    LoadStepPlayerRecord();
    OnGameLoadUpdate(0.4f);
    co_await platform::NextFrame{};
    LoadStepPowerupsLevel();
    OnGameLoadUpdate(0.5f);
    co_await platform::NextFrame{};
    LoadStepThemes();
    OnGameLoadUpdate(0.6f);
    co_await platform::NextFrame{};
    LoadStepQualityMachinesOnboarding();
    OnGameLoadUpdate(0.7f);
    co_await platform::NextFrame{};
    // Reports no progress and waits for no further frame: the routine ends with it.
    LoadStepStatesAndFade();
}

void Game::LoadStepAdsSoundQuality()
{
    SetUpAdChecks();
    const LGF::PlayerOptions* options = LGF::GameLGF::PlayerOptions();
    LGF::Sound::SetBusMuting(CROWD_BUS, !options->GetCustomOption(CROWD_SOUNDS_OPTION));
    LGF::Sound::SetBusMuting(VOICE_BUS, !options->GetCustomOption(VOICE_SOUNDS_OPTION));
    // Just remembered here, as the level that uses it does not exist yet.
    // LoadStepQualityMachinesOnboarding applies it.
    m_currentQuality = LGF::GameLGF::Save()->GetIntValue(SaveDefines::Name(SaveDefines::KeyInt::QUALITY));
}

void Game::LoadStepPools()
{
    m_sceneryMananger = std::make_unique<SceneryAnimationManager>();
    m_sceneryMananger->Init(GetEngine());
    platform::Engine& engine = GetEngine();
    // Both managers below are given these same prototypes, and LoadPlayerTemplateObject uses them
    // too, so they are made first.
    m_prototypes = std::make_unique<LGF::Entities::EntityPrototypes>(engine.GetScene(), engine.GetTemplates());
    // Checked ahead so that a missing asset fails with its name, because the loaded manager is
    // dereferenced without a test of its own. The same goes for the entities.
    RequireSettings("particles");
    m_particles = LGF::Entities::ParticleManager::Load(engine.Assets(), *m_prototypes);
    m_particles->Init(engine.GetScene().CreateObject("particles").GetTransform());
    RequireSettings("entities");
    m_entities = LGF::Entities::EntityManager::Load(engine.Assets(), *m_prototypes);
    m_entities->Init(engine.GetScene().CreateObject("entities").GetTransform());
}

void Game::LoadStepCameraPrizesUi()
{
    m_camera.Reset(InstantiateRequired<GameCamera>(m_cameraTemplate));
    // Input control has existed since construction, but there was no camera to give it until now.
    m_input->SetCamera(m_camera->Camera());
    m_prizes = PrizeManager::Load(GetEngine().Assets());
    if (!m_prizes) throw std::runtime_error("the settings asset 'prizeManager' is missing or unreadable");
    m_prizes->Init();
    m_ui.Reset(InstantiateRequired<UI>(m_uiTemplate));
    m_ui->Init();
}

void Game::LoadStepPlayerRecord()
{
    // From here PlayerProgress can hand out the loaded record, which linking the themes to the
    // current section depends on.
    m_playerProgress->LoadState();
}

void Game::LoadStepPowerupsLevel()
{
    m_powerupManager = ::PowerupManager::Load(GetEngine().Assets());
    if (!m_powerupManager) throw std::runtime_error("the settings asset 'powerupManager' is missing or unreadable");
    // The level is made but not initialised. That waits for LoadStepThemes, when its links and
    // themes are in place.
    platform::SceneObject* level = GetEngine().GetTemplates().Instantiate(m_levelTemplate);
    // A missing template and a template without a Level both leave the handle empty, so the one
    // test below covers both.
    m_level.Reset(level ? level->GetComponent<::Level>() : nullptr);
    if (!m_level) throw std::runtime_error("the level template '" + m_levelTemplate + "' makes no level");
}

void Game::LoadStepThemes()
{
    // Two different failures are told apart: this one means the asset cannot be read, the one
    // after Load means it was read but gave no themes.
    RequireSettings(::ThemeManager::ASSET_NAME);
    m_themeManager = ::ThemeManager::Load(GetEngine().Assets());
    if (!m_themeManager) throw std::runtime_error("the settings asset 'themeManager' holds no usable themes");
    m_level->SetLinks(LevelLinks::FromGame());
    // the theme manager reads the player record's current section once it is linked
    m_themeManager->Bind(&GetEngine(), m_level.Get(), m_level->Links().currentSection);
    // Comes last in this step, after the links are set and the theme manager is bound to the
    // level.
    m_level->Init(ShouldDoTutorial());
}

void Game::LoadStepQualityMachinesOnboarding()
{
    m_numFrames = 0;
    m_frameCheckTimer = FRAME_RATE_CHECK_SECONDS;
    // First use of the saved quality. The count and timer were reset just before, so the first
    // measuring window starts whole.
    SetQuality(m_currentQuality);
    m_prizeMachine.Reset(MakePrizeMachine(PRIZE_MACHINE_TEMPLATE));
    m_prizeMachineCoins.Reset(MakePrizeMachine(PRIZE_MACHINE_COINS_TEMPLATE));
    InitOnboarding();
}

PrizeMachine* Game::MakePrizeMachine(const std::string& templateName)
{
    PrizeMachine* machine = InstantiateRequired<PrizeMachine>(templateName);
    // Both machines start at the same place, set before Init so that Init already finds the
    // machine there.
    machine->GetTransform().SetPosition({PRIZE_MACHINE_START_X, PRIZE_MACHINE_START_Y, PRIZE_MACHINE_START_Z});
    machine->Init();
    return machine;
}

void Game::LoadStepStatesAndFade()
{
    // The crowd and voice buses were muted or opened in the first load step, so the player's
    // choice is in force before this sound starts.
    LGF::Sound::Play("event:/Crowd/chatter", 1.0f, 1.0f);
    InitGameStates();
    m_ui->FadeFromWhite();
}

void Game::InitGameStates()
{
    m_gameState = std::make_unique<GameStateMachine>(*this);
    m_gameState->AddState(std::make_unique<GameStateHome>());
    m_gameState->AddState(std::make_unique<GameStatePlaying>());
    m_gameState->AddState(std::make_unique<GameStateResults>());
}

void Game::InitOnboarding()
{
    m_onboarding = std::make_unique<OnboardingManager>("onboarding", *LGF::GameLGF::Save());
    // Reads the stat when a condition is evaluated, not when it is registered. Missing stats read
    // as 0, which fails every threshold used below.
    auto stat = [](const char* key) {
        const LGF::Stats* stats = LGF::GameLGF::Stats();
        return stats ? stats->GetStatPersistent(key) : 0.0f;
    };
    // Any answer counts, a refusal as well as a consent. Missing options count as not yet
    // answered.
    auto answeredNotifications = [] {
        const LGF::PlayerOptions* options = LGF::GameLGF::PlayerOptions();
        return options && options->Notifications() != LGF::NotificationState::UNREQUESTED;
    };
    m_onboarding->RegisterOnboardingPoint(OnboardingTriggers::OPTIONS, [stat] { return stat(STAT_TOTAL_RUNS) > 0.0f; }, false);
    m_onboarding->RegisterOnboardingPoint(
        OnboardingTriggers::COLLECTION, [stat] { return stat(STAT_PRIZE_MACHINE_PLAYS) >= 1.0f; }, false);
    m_onboarding->RegisterOnboardingPoint(
        OnboardingTriggers::COIN_BIRD_TIMER,
        [stat, answeredNotifications] { return stat(STAT_COIN_MACHINE_PLAYS) >= 1.0f && answeredNotifications(); }, false);
    // Needs a second play of the head machine, where the collection point above is content with
    // one, so the two conditions are not first met by the same play.
    m_onboarding->RegisterOnboardingPoint(
        OnboardingTriggers::HEAD_BIRD_TIMER,
        [stat, answeredNotifications] { return answeredNotifications() && stat(STAT_PRIZE_MACHINE_PLAYS) >= 2.0f; }, false);
    m_onboarding->RegisterOnboardingPoint(OnboardingTriggers::LEADERBOARD, [stat] { return stat(STAT_TOTAL_RUNS) >= 3.0f; }, false);
    m_onboarding->RegisterOnboardingPoint(
        OnboardingTriggers::READY_FOR_ADVERTS,
        [] {
            // The record is fetched at each evaluation, and none means not ready. The limit is
            // strict: a total score of 60 is not enough, 61 is.
            const ::PlayerProgress* record = Game::PlayerProgress();
            return record && record->TotalScore() > 60;
        },
        false);
    // Follows the registrations, so the manager has its conditions when it initialises.
    m_onboarding->Init();
    if (VersionJustUpdated()) m_onboarding->UnAcknowledgePoint(OnboardingTriggers::WHATS_NEW);
}

// Returns a component or throws, so callers use the result without a null test. An empty name, a
// missing template and a template without the component all raise the same exception, which names
// the template.
template <typename T>
T* Game::InstantiateRequired(const std::string& templateName)
{
    platform::SceneObject* object =
        templateName.empty() ? nullptr : GetEngine().GetTemplates().Instantiate(templateName);
    T* component = object ? object->GetComponent<T>() : nullptr;
    if (!component) throw std::runtime_error("the template '" + templateName + "' is missing or lacks its component");
    return component;
}

void Game::RequireSettings(std::string_view name) const
{
    // The loaded JSON is discarded. The call serves as a test, and the real loader reads the asset
    // again.
    if (!GetEngine().Assets().LoadSettingsJson(name))
        throw std::runtime_error("the settings asset '" + std::string(name) + "' is missing or unreadable");
}

// Per frame.

void Game::OnGameUpdate()
{
    // The order sets what each part sees: input is read before the state acts on it, and entities
    // and level move after the state has decided. The null tests let frames pass while the load
    // steps are still making these objects.
    if (m_larkspireCentral) m_larkspireCentral->Update();
    m_input->Update();
    if (GameStateMachine::GameStateBase* state = StateCurrent()) state->UpdateState();
    if (m_themeManager) m_themeManager->UpdateTheme();
    if (m_entities) m_entities->UpdateEntities();
    if (m_level) m_level->UpdateLevel();
    UpdateFrameRateChecker();
}

void Game::OnGameFixedUpdate()
{
    if (m_entities) m_entities->UpdateEntitiesFixed();
}

void Game::UpdateFrameRateChecker()
{
    // Outside play both count and timer stand still. A window interrupted by leaving play resumes
    // where it stopped, so menu frames do not distort the measure.
    if (StateCurrentId() != PLAYING_STATE_ID) return;
    // The frame that takes the timer to zero or below is still counted. The evaluation happens on
    // the next playing frame, which is not counted in either window.
    if (m_frameCheckTimer > 0.0f) {
        ++m_numFrames;
        m_frameCheckTimer -= GetEngine().GetTime().DeltaTime();
        return;
    }
    m_currentQuality = NextQuality(m_currentQuality, m_numFrames);
    SetQuality(m_currentQuality, static_cast<float>(m_numFrames) / FRAME_RATE_CHECK_SECONDS);
    // Saved after each window, so the next launch starts from the level reached now.
    LGF::GameLGF::Save()->SetIntValue(SaveDefines::Name(SaveDefines::KeyInt::QUALITY), m_currentQuality);
    m_numFrames = 0;
    m_frameCheckTimer = FRAME_RATE_CHECK_SECONDS;
}

// Quality falls fast and recovers slowly. Starting from 50, a rate at or above the target gives
// 51. Three quarters of the target lies midway between 40 and 49, which is 44.5 and is cut to 44.
// These are the values before the clamp.
int Game::NextQuality(int quality, int countedFrames)
{
    // The window's nominal length, not the time it really took.
    const float frameRate = static_cast<float>(countedFrames) / FRAME_RATE_CHECK_SECONDS;
    int next = quality + 1;
    if (frameRate < static_cast<float>(TARGET_FRAME_RATE)) {
        // Half the target rate or less drops ten steps; just under it drops one.
        const float mapped =
            LGF::ExtensionsFloat::Map(frameRate, TARGET_FRAME_RATE * 0.5f, static_cast<float>(TARGET_FRAME_RATE),
                                      static_cast<float>(quality - 10), static_cast<float>(quality - 1));
        next = static_cast<int>(std::trunc(mapped));
    }
    // Stepping on from the top level, or dropping ten from near the bottom, would otherwise leave
    // the valid range.
    return std::clamp(next, MIN_QUALITY, MAX_QUALITY);
}

void Game::SetQuality(int quality, float /*frameRate*/)
{
    // Does nothing while there is no level, so a quality chosen earlier has to be applied again
    // once the level exists.
    if (::Level* level = m_level.Get()) level->AdjustSceneryCount(quality);
}

void Game::SetUpAdChecks()
{
    LGF::AdManager* ads = LGF::GameLGF::AdManager();
    if (!ads) return;
    // The banner gate keeps answering true: nothing shows banners.
    ads->SetReadyCheckInterstitials(&Game::ReadyForInterstitials);
    ads->SetReadyCheckRewarded(&Game::ReadyForRewarded);
}

bool Game::ReadyForInterstitials()
{
    // Missing stats hold interstitials back, and the time must exceed the limit, not just reach
    // it.
    const LGF::Stats* stats = LGF::GameLGF::Stats();
    return stats && stats->GetStatPersistent(STAT_GAME_TIME_EX_TUT) > static_cast<float>(NUM_SECONDS_BEFORE_ADS);
}

bool Game::ReadyForRewarded()
{
    const LGF::Stats* stats = LGF::GameLGF::Stats();
    const LGF::PlayerOptions* options = LGF::GameLGF::PlayerOptions();
    // Time alone is not enough: the player's rewarded adverts option must be on as well. Missing
    // stats or options count as not ready.
    return stats && options && stats->GetStatPersistent(STAT_GAME_TIME_EX_TUT) > static_cast<float>(SECONDS_BEFORE_REWARDED) &&
           options->GetCustomOption(REWARDED_ADS_OPTION);
}

void Game::ShowAppRatingDialog()
{
    ::UI* ui = Ui();
    if (!ui) return;
    // Captures nothing and looks up the rating service when the player answers, which can be long
    // after the dialog was opened.
    auto onAnswer = [](UIDialogManager::DialogResult result) {
        LGF::AppRating* rating = LGF::GameLGF::Rating();
        if (!rating) return;
        switch (result) {
        case UIDialogManager::DialogResult::YES:
            rating->AcceptAppRating();
            break;
        case UIDialogManager::DialogResult::NO:
            rating->DeclineRating();
            break;
        // Results other than yes and no land here. The reminder is set with the player's total
        // score at this moment, or 0 when there is no record.
        default: {
            const ::PlayerProgress* record = PlayerProgress();
            rating->SetRateUsReminder(record ? static_cast<float>(record->TotalScore()) : 0.0f);
            break;
        }
        }
    };
    ui->DialogManager().ShowDialogGeneric("GAME/RATE_TITLE", "GAME/RATE_MSG", onAnswer, "GAME/OK", "GAME/NO",
                                          "GAME/RATE_LATER", UIDialogManager::LocaliseFlags::ALL);
}

std::unique_ptr<LGF::PlayerOptions> Game::PlayerOptionsCreate()
{
    return std::make_unique<PlayerOptionsCustom>("options", *LGF::GameLGF::Save());
}

void Game::OnGameSave()
{
    // A save can be asked for before pre-initialisation has made the inventory, hence the tests.
    // Currency and items are stored by separate calls, so both are needed. The quality level is
    // not written here, as UpdateFrameRateChecker stores it itself.
    if (m_playerProgress) m_playerProgress->SaveState();
    if (m_inventory) {
        m_inventory->SaveCurrency();
        m_inventory->SaveItems();
    }
}
