#include "gameplay/states/GameStateHome.h"

#include "core/host/GameLGF.h"
#include "core/options/PlayerOptions.h"
#include "core/sound/Sound.h"
#include "gameplay/pickups/TutorialJumpPointer.h"
#include "progress/record/PlayerOptionsCustom.h"
#include "gameplay/character/Player.h"
#include "gameplay/level/Level.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/log/Logger.h"
#include "gameplay/states/GameStatePlaying.h"
#include "progress/inventory/InventoryBopple.h"
#include "progress/inventory/OwnedItem.h"
#include "progress/record/PlayerProgress.h"
#include "ui/root/UI.h"
#include "ui/screens/UIPowerups.h"
#include "platform/engine/Engine.h"
#include "platform/random/Random.h"

namespace {

constexpr const char* CLAP_SOUND = "event:/Crowd/clap";

} // namespace

platform::Engine& Game::GameStateHome::Engine() const { return GameParent().GetEngine(); }

void Game::GameStateHome::Init(GameStateMachine& parent)
{
    GameStateBase::Init(parent);
    // The home egg is made at the origin and hidden here.
}

void Game::GameStateHome::OnEnter(const EntryDataBase* /*entryData*/)
{
    const bool fromStartup = m_parent->PrevStateID().empty();
    m_currentSequence.Stop();
    m_currentSequence = Engine().GetScheduler().Start(CoSequenceEnterHome(fromStartup), GameParent().GetSceneObject().Id());
}

void Game::GameStateHome::OnExit() { m_currentSequence.Stop(); }

void Game::GameStateHome::UpdateState()
{
    GameStateBase::UpdateState();
    if (Engine().GetInput().KeyDown(platform::Key::R)) StartGame();
}

void Game::GameStateHome::StartGame()
{
    platform::RoutineHandle start = Engine().GetScheduler().Start(CoStartGame(), GameParent().GetSceneObject().Id());
    // A start that ended at once (not ready) leaves the entry sequence's handle alone.
    if (start.IsRunning()) m_currentSequence = start;
}

float Game::GameStateHome::StartAngle(bool tutorial, std::int32_t numGamesLeftWithNewHead)
{
    if (tutorial) return TUTORIAL_START_ANGLE;
    const float range = numGamesLeftWithNewHead == NUM_GAMES_WITH_NEW_HEAD ? NEW_HEAD_ANGLE_RANGE : START_ANGLE_RANGE;
    return platform::Random::Range(-range, range);
}

bool Game::GameStateHome::IsDoingTutorial()
{
    const ::Level* level = Game::Level();
    return level ? level->DoingTutorial() : Game::ShouldDoTutorial();
}

bool Game::GameStateHome::NeedsNotificationsPrompt() const
{
    const LGF::Stats* stats = LGF::GameLGF::Stats();
    const LGF::PlayerOptions* options = LGF::GameLGF::PlayerOptions();
    return stats && options && stats->GetStatPersistent("prizeMachinePlays") >= 2.0f &&
           options->Notifications() == LGF::NotificationState::UNREQUESTED;
}

platform::Routine Game::GameStateHome::CoSequenceEnterHome(bool fromStartup)
{
    m_justWonHead = false;
    m_readyToStart = false;
    m_justWonPrize = false;
    if (::Level* level = Game::Level()) level->InitSession(fromStartup);
    // The consent questions that are due are asked here, one dialog at a time.
    if (IsDoingTutorial()) {
        AimCameraAtStartSection(GameCamera::CameraMode::MENU, true);
        // Both prize machines hide here.
    } else {
        if (::UI* ui = UI()) ui->ShowCurrency();
        // The prize lists refresh here; a due machine's visit runs here.
        AimCameraAtStartSection(GameCamera::CameraMode::MENU, fromStartup);
        // A machine due soon starts wandering here.
        if (!fromStartup) co_await CoTryShowAd();
    }
    if (m_justWonPrize) {
        m_readyToStart = true;
        co_return;
    }
    co_await CoFinalizeEntrySequence(fromStartup);
    m_readyToStart = true;
}

platform::Routine Game::GameStateHome::CoTryShowAd()
{
    // The "postRun" advert slot is tried here; a shown advert is followed by AD_AFTER_DELAY.
    co_return;
}

platform::Routine Game::GameStateHome::CoFinalizeEntrySequence(bool fromStartup)
{
    if (::UI* ui = UI())
        if (UIPowerups* row = ui->Powerups()) row->ShowPowerups();
    co_await platform::Seconds{POWERUP_ROW_DELAY};
    co_await CoSpawnEgg(fromStartup);
    // After a run the world moves back toward the origin, and the rating prompt comes when due, here.
    if (::UI* ui = UI()) ui->ShowTitle(IsDoingTutorial());
}

platform::Routine Game::GameStateHome::CoSpawnEgg(bool fromStartup)
{
    if (Game::Player()) co_return;
    if (fromStartup) {
        co_await platform::Frames{STARTUP_EGG_FRAMES};
        co_await platform::Seconds{STARTUP_EGG_DELAY};
        LGF::Sound::Play(CLAP_SOUND);
    }
    InventoryBopple* inventory = Game::Inventory();
    m_eggHeadId = ChooseEggHead();
    // The egg shows with that head and drops to the spawn point here.
    const OwnedItem* powerup = inventory ? inventory->GetActivePowerup() : nullptr;
    if (!powerup) co_return;
    const std::string id = powerup->Id;
    co_await platform::Seconds{POWERUP_FLIGHT_PAUSE};
    // The powerup row sends the powerup flying into the egg here.
    ApplyPowerUp(id);
    co_await platform::Seconds{POWERUP_FLIGHT_PAUSE};
}

void Game::GameStateHome::ShowGoal()
{
    ::Player* player = Game::Player();
    InventoryBopple* inventory = Game::Inventory();
    ::UI* ui = UI();
    OwnedItem* owned = player && inventory ? inventory->GetOwnedItemById(player->Id()) : nullptr;
    if (!owned || !ui) return;
    const auto* head = InventoryOwnedCustomData::GetCustomData<InventoryOwnedCustomData::Head>(*owned);
    if (!head || head->BestScore() <= 0) return;
    const ::PlayerProgress* record = Game::PlayerProgress();
    ui->ShowBest(player->GetTransform(), std::to_string(head->BestScore()), record && record->HighScore() == head->BestScore());
}

void Game::GameStateHome::UseFirstPowerup()
{
    InventoryBopple* inventory = Game::Inventory();
    if (!inventory) return;
    for (const OwnedItem* item : inventory->GetOwnedItemsByClass(POWERUP_CLASS)) {
        if (item->RemainingUses <= 0) continue;
        const std::string id = item->Id;
        if (::Player* player = Game::Player()) player->ApplyPowerup(id);
        inventory->ConsumeItem(id, 1);
        return;
    }
}

std::string Game::GameStateHome::ChooseEggHead() const
{
    if (m_numGamesLeftWithNewHead > 0 && !m_recentHeadId.empty()) return m_recentHeadId;
    const InventoryBopple* inventory = Game::Inventory();
    const OwnedItem* head = inventory ? inventory->GetRandomOwned(HEAD_CLASS) : nullptr;
    return head ? head->Id : std::string();
}

bool Game::GameStateHome::CreatePlayer(const std::string& headId)
{
    if (!Game::LoadPlayerTemplateObject(headId)) return false;
    platform::SceneObject* object = Engine().GetTemplates().Instantiate(Game::PlayerTemplatePath(headId));
    ::Player* player = object ? object->GetComponent<::Player>() : nullptr;
    if (!player) {
        if (object) Engine().GetScene().Destroy(*object);
        platform::Logger::Error("Game: No character template for head " + headId);
        return false;
    }
    const ::Level* level = Game::Level();
    // Buried in the boards, the push out would eat the start spin and leave the head on its side.
    const platform::Vector3 spawn = level ? level->GetSpawnPos() : platform::Vector3{};
    object->GetTransform().SetPosition({spawn.x, spawn.y + HEAD_STAND_HEIGHT * player->Scale(), spawn.z});
    object->GetTransform().SetEulerAngles({0.0f, 0.0f, StartAngle(IsDoingTutorial(), m_numGamesLeftWithNewHead)});
    player->Init(headId, ::Player::Mode::PLAYING);
    GameParent().SetPlayer(player);
    return true;
}

void Game::GameStateHome::ApplyPowerUp(const std::string& id)
{
    // The egg takes the powerup here.
    if (id == "revive") LGF::Sound::Play("event:/Powerups/reviveCollect");
    else if (id == "highJump") LGF::Sound::Play("event:/Powerups/highJumpCollect");
    else if (id == "bigger") LGF::Sound::Play("event:/Powerups/biggerCollect");
    // The powerup's id + "Explode" bursts at the egg here.
}

platform::Routine Game::GameStateHome::CoStartGame()
{
    if (!m_readyToStart) co_return;
    // One start per entry: a second tap or key during this start does nothing.
    m_readyToStart = false;
    if (::UI* ui = UI()) ui->HideTitle();
    if (::UI* ui = UI(); ui && !IsDoingTutorial()) ui->ShowCurrency();
    if (!Game::Player()) {
        if (!CreatePlayer(m_eggHeadId)) {
            // No character for this head: stay home, ready for another try.
            m_readyToStart = true;
            co_return;
        }
        // The egg hatches here.
        --m_numGamesLeftWithNewHead;
        ShowGoal();
    }
    UseFirstPowerup();
    // A newly won head's first run shows its card and maybe the notification prompt here.
    if (::Player* player = Game::Player()) player->InitSession(true);
    AttachJumpHint();
    m_parent->SwitchState(GameStatePlaying::ID);
}

void Game::GameStateHome::AttachJumpHint()
{
    ::Player* player = Game::Player();
    const LGF::PlayerOptions* options = LGF::GameLGF::PlayerOptions();
    if (!player || !options || !options->GetCustomOption(PlayerOptionsCustom::OPTION_USE_ARROW)) return;
    const ::UI* ui = UI();
    const std::string templateName = ui ? ui->TutorialJumpPointer() : std::string();
    platform::SceneObject* object = templateName.empty() ? nullptr : Engine().GetTemplates().Instantiate(templateName);
    ::TutorialJumpPointer* hint = object ? object->GetComponent<::TutorialJumpPointer>() : nullptr;
    if (!hint) {
        if (object) Engine().GetScene().Destroy(*object);
        platform::Logger::Warning("Game: No jump hint template \"" + templateName + "\"");
        return;
    }
    hint->AddToPlayer(*player);
}
