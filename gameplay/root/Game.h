#pragma once

#include "gameplay/root/DifficultyTesting.h"
#include "gameplay/root/FlowTesting.h"
#include "gameplay/states/GameStateMachine.h"
#include "platform/scene/Ref.h"
#include "progress/prizes/PrizeManager.h"
#include "services/host/ServicesHost.h"
#include "services/server/ServerUpdateTargets.h"
#include "services/server/SupportSources.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class ComponentRegistry;
class SceneObject;
} // namespace platform

namespace LGF {
class InputControl;
namespace Entities {
class EntityManager;
class EntityPrototypes;
class ParticleManager;
} // namespace Entities
} // namespace LGF

class AnalyticsProviderCustom;
class Egg;
class GameCamera;
class InventoryBopple;
class LarkspireCentralClient;
class Level;
class OnboardingManager;
class Player;
class PlayerProgress;
class PlayerProgressContainer;
class PowerupManager;
class PrizeMachine;
class PrizeManager;
class SceneryAnimationManager;
class ThemeManager;
class UI;

// The one game object: the game's host. It builds the game's own services and tuning records,
// loads the world one step a frame, owns the game states and runs the per-frame update. The
// rest of the game reaches the shared objects through its static accessors, each of which is
// none until the step that makes it.
class Game : public LGF::ServicesHost {
public:
    class GameStateHome;
    class GameStatePlaying;
    class GameStateResults;

    // The length of one graphics-quality window.
    static constexpr float FRAME_RATE_CHECK_SECONDS = 5.0f;
    // Seconds of play outside the tutorial before interstitial adverts are allowed.
    static constexpr int NUM_SECONDS_BEFORE_ADS = 120;
    // At or above this measured rate the quality rises.
    static constexpr int TARGET_FRAME_RATE = 59;
    static constexpr int MIN_QUALITY = 0;
    static constexpr int MAX_QUALITY = 100;
    // Where both prize machines are made; they move to their own places from there.
    static constexpr float PRIZE_MACHINE_START_X = -30.0f;
    static constexpr float PRIZE_MACHINE_START_Y = 10.0f;
    static constexpr float PRIZE_MACHINE_START_Z = 10.0f;
    static constexpr const char* PRIZE_MACHINE_TEMPLATE = "prizeMachine";
    static constexpr const char* PRIZE_MACHINE_COINS_TEMPLATE = "prizeMachineCoins";

    Game();
    ~Game() override;

    // Every component of the game's editor fields known to templates: the host and each game
    // folder's own.
    static void RegisterComponents(platform::ComponentRegistry& registry);
    // The host's own type and editor fields, registered as "Game".
    static void RegisterType(platform::ComponentRegistry& registry);

    static Game* Instance() { return s_instance; }
    static LGF::InputControl* InputControl();
    static LarkspireCentralClient* LarkspireCentral();
    static const ::DifficultyTesting* DifficultyTesting();
    static const ::FlowTesting* FlowTesting();
    static InventoryBopple* Inventory();
    static int Quality();
    static SceneryAnimationManager* SceneryAnimManager();
    static LGF::Entities::ParticleManager* Particles();
    static LGF::Entities::EntityManager* Entities();
    static GameCamera* Camera();
    static PrizeManager* Prizes();
    static UI* Ui();
    static ::PlayerProgress* PlayerProgress();
    static ::PowerupManager* PowerupManager();
    static ::Level* Level();
    static ::ThemeManager* ThemeManager();
    static OnboardingManager* Onboarding();
    static PrizeMachine* PrizeMachineCoins();
    static PrizeMachine* GetPrizeMachine(PrizeManager::PrizeBirdType type);
    static ::Player* Player();
    static GameStateMachine* StateMachine();
    static GameStateMachine::GameStateBase* StateCurrent();
    // Throw std::logic_error unless that state is current.
    static GameStateHome& StateHome();
    static GameStatePlaying& StatePlaying();
    // The current game state's id; empty before the states exist.
    static std::string StateCurrentId();
    static AnalyticsProviderCustom* Analytics();

    // True while no run has been finished yet.
    static bool ShouldDoTutorial();
    // The inactive prototype object of a head's character, built once; none (logged) when the
    // head has no template or the id could name something outside the heads' folders.
    static platform::SceneObject* LoadPlayerTemplateObject(std::string_view headId);
    // "Heads/" + the id with its first letter upper-cased + "/" + the id.
    static std::string PlayerTemplatePath(std::string_view headId);
    // After one frame, every object not marked to persist is destroyed and the first scene is
    // made again.
    static void Restart();

    void SetPlayer(::Player* player);

    // The quality after a window of `countedFrames` frames at quality `quality`.
    static int NextQuality(int quality, int countedFrames);
    // The advert gates, read each time the advert manager asks.
    static bool ReadyForInterstitials();
    static bool ReadyForRewarded();
    // Asks for a rating: yes opens the review, no ends the asking, later asks again further on.
    void ShowAppRatingDialog();

    const std::string& UiTemplate() const { return m_uiTemplate; }
    const std::string& LevelTemplate() const { return m_levelTemplate; }
    const std::string& CameraTemplate() const { return m_cameraTemplate; }
    const std::string& GameBestSprite() const { return m_gameBestSprite; }
    const std::string& CharBestSprite() const { return m_charBestSprite; }
    const std::string& UnlitSpriteMaterial() const { return m_unlitSpriteMaterial; }
    const std::string& SceneryMaterial() const { return m_sceneryMaterial; }

    // The entity pools' physics-step pass. Not one of the host's hooks: nothing calls it.
    void OnGameFixedUpdate();

protected:
    void OnGameConstructed() override;
    void OnGameLoadBegin() override {}
    void OnGamePreInit() override;
    void OnGameLoadComplete() override;
    void OnGameUpdate() override;
    platform::Routine CoLoadGame() override;
    void OnGameSave() override;
    std::unique_ptr<LGF::PlayerOptions> PlayerOptionsCreate() override;
    std::unique_ptr<LGF::AnalyticsProviderBase> AnalyticsCreateProvider() override;
    std::optional<LGF::AnalyticsProviderBase::UserData> AnalyticsGetUserData() override;

private:
    static platform::Routine CoRestart(platform::Engine& engine);

    void LoadStepAdsSoundQuality();
    void LoadStepPools();
    void LoadStepCameraPrizesUi();
    void LoadStepPlayerRecord();
    void LoadStepPowerupsLevel();
    void LoadStepThemes();
    void LoadStepQualityMachinesOnboarding();
    PrizeMachine* MakePrizeMachine(const std::string& templateName);
    void LoadStepStatesAndFade();
    void InitOnboarding();

    void CreateLarkspireCentral();
    SupportSources SupportFacts();
    ServerUpdateTargets ServerUpdateFacts();
    void InitGameStates();
    void SetUpAdChecks();
    void UpdateFrameRateChecker();
    void SetQuality(int quality, float frameRate = 0.0f);
    // Makes an object the game cannot do without from its template; throws a start-up error
    // naming the template when it is missing or lacks its component.
    template <typename T>
    T* InstantiateRequired(const std::string& templateName);
    // Throws a start-up error naming a required settings asset the game cannot do without.
    void RequireSettings(std::string_view name) const;

    static Game* s_instance;

    std::unique_ptr<PlayerProgressContainer> m_playerProgress;
    std::string m_uiTemplate;
    std::string m_levelTemplate;
    std::unique_ptr<LGF::Entities::EntityPrototypes> m_prototypes;
    std::unique_ptr<LGF::Entities::ParticleManager> m_particles;
    std::unique_ptr<LGF::Entities::EntityManager> m_entities;
    std::string m_cameraTemplate;
    platform::Ref<PrizeMachine> m_prizeMachine;
    platform::Ref<PrizeMachine> m_prizeMachineCoins;
    std::string m_gameBestSprite;
    std::string m_charBestSprite;
    std::string m_unlitSpriteMaterial;
    std::string m_sceneryMaterial;
    std::unique_ptr<LarkspireCentralClient> m_larkspireCentral;

    std::unique_ptr<GameStateMachine> m_gameState;

    platform::Ref<::Player> m_player;
    platform::Ref<GameCamera> m_camera;
    platform::Ref<::Level> m_level;
    std::unique_ptr<::ThemeManager> m_themeManager;

    std::unique_ptr<::PowerupManager> m_powerupManager;

    platform::Ref<UI> m_ui;
    std::unique_ptr<LGF::InputControl> m_input;
    std::unique_ptr<InventoryBopple> m_inventory;

    ::DifficultyTesting m_difficultyTesting{7.0f, 0.5f, 500};
    ::FlowTesting m_flowTesting{24.0f, 8.0f, 1.0f};
    std::unique_ptr<PrizeManager> m_prizes;

    std::unique_ptr<SceneryAnimationManager> m_sceneryMananger;

    int m_numFrames = 0;
    int m_currentQuality = 0;
    float m_frameCheckTimer = 0.0f;
    std::unique_ptr<OnboardingManager> m_onboarding;
};
