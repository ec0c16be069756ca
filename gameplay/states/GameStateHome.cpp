/*
 * Runs the home screen from the moment the game enters it until a run starts. OnEnter starts one
 * long routine that asks for consent, settles a prize machine that is due or else may try an ad,
 * then brings in the egg and the title; a tutorial skips the prize and ad steps. m_readyToStart is
 * the gate between that routine and StartGame, since CoStartGame gives up while it is false. A won
 * egg takes another path: CoWonEgg waits for taps, opens the gate and calls StartGame itself.
 */
#include "gameplay/states/GameStateHome.h"

#include "core/debug/Logging.h"
#include "core/entities/EntityParticle.h"
#include "core/entities/ParticleManager.h"
#include "core/host/GameLGF.h"
#include "core/localisation/Localisation.h"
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
#include "progress/inventory/CatalogItemDefinition.h"
#include "progress/inventory/OwnedItem.h"
#include "ui/dialogs/UIDialogManager.h"
#include "ui/dialogs/UIDialogPromptForNotifications.h"
#include "progress/record/PlayerProgress.h"
#include "core/localisation/Localisation.h"
#include "progress/prizes/PrizeMachine.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdsDefines.h"
#include "services/consent/ConsentManager.h"
#include "services/rating/AppRating.h"
#include "ui/dialogs/UIDialogConsent.h"
#include "ui/dialogs/UIDialogManager.h"
#include "ui/dialogs/UIDialogPromptForNotifications.h"
#include "ui/root/UI.h"
#include "ui/screens/UIPowerups.h"
#include "ui/screens/UIHeadCard.h"
#include "platform/engine/Engine.h"
#include "platform/random/Random.h"

#include <memory>
#include <algorithm>

namespace {

constexpr const char* CLAP_SOUND = "event:/Crowd/clap";
constexpr const char* AD_OFFER_TITLE = "[PLACEHOLDER] Watch an ad?";

using ConsentVariation = UIDialogConsent::Setup::Variations;
constexpr const char* CHEER_SOUND = "event:/Crowd/cheer";
constexpr const char* DRONE_SOUND = "event:/General/eggDrone";
constexpr const char* CRACK_SOUND = "event:/General/eggHatch";
constexpr const char* CRACK_EFFECT = "eggCrackSmall";
constexpr const char* NEW_CHARACTER_SOUND = "event:/General/newCharacter";
constexpr const char* SINGLE_HIT_SOUND = "event:/General/singleHit";
constexpr const char* NEW_HEAD_BURST = "newEggBurst";
// A tap takes up to two points at random, plus up to one more for the wait since the last tap.
constexpr float CRACK_RANDOM = 2.0f;
constexpr float CRACK_WAIT_LIMIT = 1.0f;
constexpr float CRACK_SHAKE_PERIOD = 0.033f;
constexpr float NEW_HEAD_CHEER_SECONDS = 2.0f;

float LerpClamped(float from, float to, float t) { return from + (to - from) * std::clamp(t, 0.0f, 1.0f); }

LGF::Entities::EntityParticle* SpawnEffect(const std::string& name, platform::Vector3 at)
{
    LGF::Entities::ParticleManager* particles = Game::Particles();
    return particles ? particles->Spawn(name, at) : nullptr;
}

} // namespace

platform::Engine& Game::GameStateHome::Engine() const { return GameParent().GetEngine(); }

void Game::GameStateHome::Init(GameStateMachine& parent)
{
    GameStateBase::Init(parent);
    // One egg is made here and kept hidden; CoSpawnEgg shows this same object on later entries
    // instead of making another.
    m_egg.Reset(Egg::InstantiateEgg(Engine(), {0.0f, 0.0f, 0.0f}));
    if (Egg* egg = m_egg.Get()) egg->GetSceneObject().SetActive(false);
}

void Game::GameStateHome::OnEnter(const EntryDataBase* /*entryData*/)
{
    // No previous state means the game has just launched. That choice decides hard camera cuts,
    // the egg's extra delay and whether an ad or a rating prompt may come up.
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
    // The key can call this at any moment, because CoStartGame itself checks m_readyToStart and
    // ends at once when home is not ready.
    platform::RoutineHandle start = Engine().GetScheduler().Start(CoStartGame(), GameParent().GetSceneObject().Id());
    // A start that ended at once (not ready) leaves the entry sequence's handle alone.
    if (start.IsRunning()) m_currentSequence = start;
}

float Game::GameStateHome::StartAngle(bool tutorial, std::int32_t numGamesLeftWithNewHead)
{
    if (tutorial) return TUTORIAL_START_ANGLE;
    // The count still equals NUM_GAMES_WITH_NEW_HEAD when CreatePlayer asks for the angle, as
    // CoStartGame lowers it afterwards. The new head's range therefore applies to its first run
    // alone.
    const float range = numGamesLeftWithNewHead == NUM_GAMES_WITH_NEW_HEAD ? NEW_HEAD_ANGLE_RANGE : START_ANGLE_RANGE;
    return platform::Random::Range(-range, range);
}

bool Game::GameStateHome::IsDoingTutorial()
{
    const ::Level* level = Game::Level();
    // A loaded level's answer wins; the game-wide check stands in for it while there is no level.
    return level ? level->DoingTutorial() : Game::ShouldDoTutorial();
}

platform::Routine Game::GameStateHome::CoPromptForNotifications(int notificationId, bool isFirstTime)
{
    ::UI* ui = UI();
    if (!ui) co_return;
    const char* title = notificationId == UIDialogPromptForNotifications::NOTIFY_ID_NEW_ITEMS ? "GAME/NOTIFY_PROMPT_TITLE_HEAD"
                                                                                             : "GAME/NOTIFY_PROMPT_TITLE_COIN";
    ui->DialogManager().ShowNotificationsDialog(LGF::Localisation::Localise(title), notificationId, isFirstTime);
    co_await ui->DialogManager().CoWaitForDialogClose();
}

bool Game::GameStateHome::NeedsNotificationsPrompt() const
{
    const LGF::Stats* stats = LGF::GameLGF::Stats();
    const LGF::PlayerOptions* options = LGF::GameLGF::PlayerOptions();
    // Asks after at least two prize machine plays and while the player has never been asked.
    // Missing stats or options count as no need to ask.
    return stats && options && stats->GetStatPersistent("prizeMachinePlays") >= 2.0f &&
           options->Notifications() == LGF::NotificationState::UNREQUESTED;
}

platform::Routine Game::GameStateHome::CoSequenceEnterHome(bool fromStartup)
{
    // The flags are cleared before the first wait, so a key pressed during the consent dialogs
    // cannot start a run on the state of an earlier visit.
    m_justWonHead = false;
    m_readyToStart = false;
    m_justWonPrize = false;
    if (::Level* level = Game::Level()) level->InitSession(fromStartup);
    // Asked one at a time: the age answer decides whether tracking needs asking at all.
    if (const LGF::ConsentManager* consent = LGF::GameLGF::ConsentManager(); consent && consent->IsPromptRequiredAgeGate())
        co_await CoAskConsent(static_cast<int>(ConsentVariation::AGE));
    if (const LGF::ConsentManager* consent = LGF::GameLGF::ConsentManager(); consent && consent->IsPromptRequiredTracking())
        co_await CoAskConsent(static_cast<int>(ConsentVariation::SERVER_TRACKING));
    if (IsDoingTutorial()) {
        AimCameraAtStartSection(GameCamera::CameraMode::MENU, true);
        for (const auto type : {PrizeManager::PrizeBirdType::HEAD, PrizeManager::PrizeBirdType::COIN})
            if (PrizeMachine* machine = Game::GetPrizeMachine(type)) machine->Hide();
    } else {
        if (::UI* ui = UI()) ui->ShowCurrency();
        // A due machine takes the place of the ad: the ad is tried in the other branch alone, and
        // not at startup.
        if (PrizeMachine* due = RefreshAndFindDueMachine()) {
            AimCameraAtStartSection(GameCamera::CameraMode::PRIZE, fromStartup);
            due->SetState(PrizeMachine::State::PREPARE_FOR_SPIN);
            if (due->PrizeType() == PrizeManager::PrizeBirdType::COIN) co_await CoPrizeMachineWinCoinsUpdate(*due);
            else co_await CoPrizeMachineNewPrizesUpdate(*due, true);
            // The won egg waits to be tapped open and starts the run itself.
            if (m_justWonHead) co_return;
        } else {
            AimCameraAtStartSection(GameCamera::CameraMode::MENU, fromStartup);
            // TOTAL stands for no bird here, so the machine lookup is skipped for it.
            if (PrizeManager* prizes = Game::Prizes())
                if (const auto soon = prizes->GetPrizeBirdAppearingSoon(); soon != PrizeManager::PrizeBirdType::TOTAL)
                    if (PrizeMachine* machine = Game::GetPrizeMachine(soon)) machine->SetState(PrizeMachine::State::WANDERING);
            if (!fromStartup) co_await CoTryShowAd();
        }
    }
    // After a prize that is not a head, home is ready at once, without the powerup row, the egg,
    // the rating prompt or the title.
    if (m_justWonPrize) {
        m_readyToStart = true;
        co_return;
    }
    // The gate opens after this wait, so a start cannot come before the egg and the title are in
    // place.
    co_await CoFinalizeEntrySequence(fromStartup);
    m_readyToStart = true;
}

platform::Routine Game::GameStateHome::CoAskConsent(int variation)
{
    ::UI* ui = UI();
    // Without a screen root nobody could answer, so the routine ends here instead of waiting on a
    // flag that would stay false.
    if (!ui) co_return;
    UIDialogManager& dialogs = ui->DialogManager();
    // The dialog stores the answer itself; the flag outlives this routine if it is stopped.
    auto answered = std::make_shared<bool>(false);
    dialogs.ShowConsentDialog(variation, true, [answered](UIDialogManager::DialogResult) { *answered = true; });
    // The wait reads the flag through a plain pointer, the routine's own copy keeping it alive:
    // this compiler destroys a co_await's temporaries twice, which a captured shared pointer
    // would not survive.
    const bool* seen = answered.get();
    co_await platform::Until{[seen] { return *seen; }};
    co_await dialogs.CoWaitForDialogClose();
}

int Game::GameStateHome::PostRunAdCoins(LGF::AdManager::AdShowResult result, std::optional<LGF::AdOfferType> adType)
{
    const bool rewarded = adType && *adType == LGF::AdOfferType::REWARDED;
    // Coins need both a completed ad and the rewarded type. A completed ad of another type, or one
    // with no type given, pays 0.
    return result == LGF::AdManager::AdShowResult::AD_COMPLETED && rewarded ? POST_RUN_AD_COINS : 0;
}

platform::Routine Game::GameStateHome::CoTryShowAd()
{
    LGF::AdManager* ads = LGF::GameLGF::AdManager();
    if (!ads) co_return;
    // Shared with the completion callback, which can then still write to it if this routine is
    // stopped first. It turns true for a completed ad of whatever type, so the delay at the end
    // follows unpaid ads too.
    auto shown = std::make_shared<bool>(false);
    auto onComplete = [shown](LGF::AdManager::AdShowResult result, std::optional<LGF::AdOfferType> adType) {
        if (result == LGF::AdManager::AdShowResult::AD_COMPLETED) *shown = true;
        const int coins = PostRunAdCoins(result, adType);
        if (coins <= 0) return;
        if (InventoryBopple* inventory = Game::Inventory()) inventory->AddCurrency(coins);
        if (::UI* ui = Game::Ui()) ui->UpdateCurrency(0, false);
    };
    auto doOffer = [](LGF::AdManager::DialogAnswer answer) {
        LGF::Logging::LogError("Rewarded ad prompt not localised");
        ::UI* ui = Game::Ui();
        if (!ui) {
            answer(LGF::Defines::DialogResult::NO);
            return;
        }
        ui->DialogManager().ShowDialogGeneric(AD_OFFER_TITLE,
                                              "It will give you " + std::to_string(POST_RUN_AD_COINS) + " coins!",
                                              std::move(answer), "Ok", "No", {}, UIDialogManager::LocaliseFlags::NONE);
    };
    auto showConsent = [](LGF::AdManager::DialogAnswer answer) {
        ::UI* ui = Game::Ui();
        // With no screen to ask on, the answer is given as NO right away, so the ad slot's flow is
        // not left waiting for a dialog.
        if (!ui) {
            answer(LGF::Defines::DialogResult::NO);
            return;
        }
        ui->DialogManager().ShowConsentDialog(static_cast<int>(ConsentVariation::TARGETTED_ADS), true, std::move(answer));
    };
    // Made before the wait, so no temporary of the call lives in the co_await.
    platform::Routine tryShow = ads->TryShowAdSlot(AdsDefines::AdSlots::POST_RUN, onComplete, doOffer, showConsent);
    co_await std::move(tryShow);
    if (*shown) co_await platform::Seconds{AD_AFTER_DELAY};
}

void Game::GameStateHome::ResetGamePosition()
{
    ::Level* level = Game::Level();
    if (!level) return;
    // The level moves itself and returns the offset it used. The machines, the camera and the egg
    // get the same offset, so they keep their places relative to the level; a zero offset means
    // nothing has to follow.
    const platform::Vector3 offset = level->ResetGamePosition();
    if (offset.x == 0.0f && offset.y == 0.0f && offset.z == 0.0f) return;
    for (PrizeManager::PrizeBirdType type : {PrizeManager::PrizeBirdType::HEAD, PrizeManager::PrizeBirdType::COIN})
        if (PrizeMachine* machine = Game::GetPrizeMachine(type)) machine->Teleport(offset);
    if (GameCamera* camera = Game::Camera()) camera->GetTransform().Translate(offset);
    if (Egg* egg = m_egg.Get()) egg->GetTransform().Translate(offset);
}

bool Game::GameStateHome::OwnsAnyPowerup()
{
    const InventoryBopple* inventory = Game::Inventory();
    return inventory && !inventory->GetOwnedItemsByClass(POWERUP_CLASS).empty();
}

void Game::GameStateHome::PromptForRatingWhenDue()
{
    const LGF::AppRating* rating = LGF::GameLGF::Rating();
    const ::PlayerProgress* record = Game::PlayerProgress();
    if (rating && record && rating->IsTimeForRatingReminder(static_cast<float>(record->TotalScore())))
        GameParent().ShowAppRatingDialog();
}

platform::Routine Game::GameStateHome::CoFinalizeEntrySequence(bool fromStartup)
{
    if (::UI* ui = UI())
        if (UIPowerups* row = ui->Powerups()) row->ShowPowerups();
    // The order matters to the player: the powerup row comes first, then the egg that a powerup
    // flies to, and the title last.
    co_await platform::Seconds{POWERUP_ROW_DELAY};
    co_await CoSpawnEgg(fromStartup);
    if (!fromStartup) {
        // A powerup's flight aims at the egg where it stands, so the world stays put then.
        if (!OwnsAnyPowerup()) ResetGamePosition();
        PromptForRatingWhenDue();
    }
    if (::UI* ui = UI()) ui->ShowTitle(IsDoingTutorial());
}

platform::Routine Game::GameStateHome::CoSpawnEgg(bool fromStartup)
{
    // An existing player means there is nothing to hatch, so both the egg and the powerup flight
    // are skipped.
    if (Game::Player()) co_return;
    if (fromStartup) {
        co_await platform::Frames{STARTUP_EGG_FRAMES};
        co_await platform::Seconds{STARTUP_EGG_DELAY};
        LGF::Sound::Play(CLAP_SOUND);
    }
    InventoryBopple* inventory = Game::Inventory();
    m_eggHeadId = ChooseEggHead();
    const CatalogItemDefinition* head = inventory ? inventory->GetCatalogItemById(m_eggHeadId) : nullptr;
    // If no catalog entry matches the chosen head, no egg is brought in here, but the powerup
    // steps below still run.
    if (Egg* egg = m_egg.Get(); egg && head) {
        egg->GetSceneObject().SetActive(true);
        egg->InitGameEgg(*head);
        const ::Level* level = Game::Level();
        co_await egg->AppearOnHomeScreen(level ? level->GetSpawnPos() : platform::Vector3{});
    }
    const OwnedItem* powerup = inventory ? inventory->GetActivePowerup() : nullptr;
    if (!powerup) co_return;
    // Copied before the waits, because the owned item belongs to the inventory and may change or
    // go while the powerup is in flight.
    const std::string id = powerup->Id;
    co_await platform::Seconds{POWERUP_FLIGHT_PAUSE};
    UIPowerups* row = UI() ? UI()->Powerups() : nullptr;
    // The egg is looked up again since the waits above may have outlived it. Without a row or an
    // egg there is no flight, yet the powerup is still applied.
    if (Egg* egg = m_egg.Get(); row && egg) co_await row->CoUseNextPowerup(&egg->GetSceneObject());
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
    // The last argument marks this head's best as the overall record: a best of 12 with a high
    // score of 12 gives true, with a high score of 30 false.
    ui->ShowBest(player->GetTransform(), std::to_string(head->BestScore()), record && record->HighScore() == head->BestScore());
}

void Game::GameStateHome::UseFirstPowerup()
{
    InventoryBopple* inventory = Game::Inventory();
    if (!inventory) return;
    // Spends at most one use per start, from the first item that has one left. The id is copied
    // and the loop left straight after ConsumeItem, because consuming may remove the item that the
    // pointer refers to.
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
    // While games remain for a recently won head, the egg holds that head. After that it is a
    // random owned one, and an empty id when none is owned.
    if (m_numGamesLeftWithNewHead > 0 && !m_recentHeadId.empty()) return m_recentHeadId;
    const InventoryBopple* inventory = Game::Inventory();
    const OwnedItem* head = inventory ? inventory->GetRandomOwned(HEAD_CLASS) : nullptr;
    return head ? head->Id : std::string();
}

platform::Vector3 Game::GameStateHome::HatchPosition(float headScale) const
{
    const ::Level* level = Game::Level();
    const platform::Vector3 spawn = level ? level->GetSpawnPos() : platform::Vector3{};
    // The head comes out where its egg is: a won egg lands wherever it fell on the pillar, and
    // the camera is on that egg while the new head's card shows.
    const Egg* egg = m_egg.Get();
    // An inactive egg's position is ignored, so the head then comes out at the spawn point. Height
    // never comes from the egg: with the spawn at 5 and a scale of 2, y is 5 + 2 *
    // HEAD_STAND_HEIGHT even if the egg lies lower.
    const platform::Vector3 at = egg && egg->GetSceneObject().ActiveInHierarchy() ? egg->GetTransform().Position() : spawn;
    // Buried in the boards, the push out would eat the start spin and leave the head on its side.
    return {at.x, spawn.y + HEAD_STAND_HEIGHT * headScale, at.z};
}

bool Game::GameStateHome::CreatePlayer(const std::string& headId)
{
    if (!Game::LoadPlayerTemplateObject(headId)) return false;
    platform::SceneObject* object = Engine().GetTemplates().Instantiate(Game::PlayerTemplatePath(headId));
    ::Player* player = object ? object->GetComponent<::Player>() : nullptr;
    // An instance without a Player component is destroyed again, so a failed attempt leaves no
    // stray object in the scene and the caller can retry.
    if (!player) {
        if (object) Engine().GetScene().Destroy(*object);
        platform::Logger::Error("Game: No character template for head " + headId);
        return false;
    }
    // The pose is set before Init and before the game learns of the player, so neither sees the
    // template's own position.
    object->GetTransform().SetPosition(HatchPosition(player->Scale()));
    object->GetTransform().SetEulerAngles({0.0f, 0.0f, StartAngle(IsDoingTutorial(), m_numGamesLeftWithNewHead)});
    player->Init(headId, ::Player::Mode::PLAYING);
    GameParent().SetPlayer(player);
    return true;
}

void Game::GameStateHome::ApplyPowerUp(const std::string& id)
{
    Egg* egg = m_egg.Get();
    if (egg) egg->ApplyPowerUp(id);
    // An id without a sound here stays silent but still gets its effect, whose name is built from
    // the id: "bigger" spawns "biggerExplode". The item itself is consumed later, in
    // UseFirstPowerup.
    if (id == "revive") LGF::Sound::Play("event:/Powerups/reviveCollect");
    else if (id == "highJump") LGF::Sound::Play("event:/Powerups/highJumpCollect");
    else if (id == "bigger") LGF::Sound::Play("event:/Powerups/biggerCollect");
    if (egg) SpawnEffect(id + "Explode", egg->GetTransform().Position());
}

std::string Game::GameStateHome::EggHeadId() const
{
    const Egg* egg = m_egg.Get();
    // The egg's own item wins, because a won egg can hold a head other than the one CoSpawnEgg
    // last chose.
    return egg && egg->GetItem() ? egg->GetItem()->Id : m_eggHeadId;
}

platform::Routine Game::GameStateHome::CoStartGame()
{
    if (!m_readyToStart) co_return;
    // One start per entry: a second tap or key during this start does nothing.
    m_readyToStart = false;
    if (::UI* ui = UI()) ui->HideTitle();
    if (::UI* ui = UI(); ui && !IsDoingTutorial()) ui->ShowCurrency();
    const std::string headId = EggHeadId();
    if (!Game::Player()) {
        // The player is made before the egg hatches, as HatchPosition needs the egg still showing
        // at its place. The count of new head games is lowered after success alone, so a failed
        // start does not use one up.
        if (!CreatePlayer(headId)) {
            // No character for this head: stay home, ready for another try.
            m_readyToStart = true;
            co_return;
        }
        if (Egg* egg = m_egg.Get()) egg->Hatch();
        --m_numGamesLeftWithNewHead;
        ShowGoal();
    }
    // Comes after the player exists, since the powerup is applied to the current player, and
    // before InitSession begins its session.
    UseFirstPowerup();
    if (::Player* player = Game::Player()) player->InitSession(true);
    // CoWonEgg sets the full count and making the player lowers it once, so this value picks the
    // first run with a won head. Other starts go straight on without a wait.
    if (m_numGamesLeftWithNewHead == NUM_GAMES_WITH_NEW_HEAD - 1) {
        co_await CoShowNewHead(headId);
        if (NeedsNotificationsPrompt()) {
            // The head is already in the world, so its simulation stops while the dialog is open
            // and resumes once it closes.
            if (::Player* player = Game::Player()) player->SetSimulated(false);
            co_await CoPromptForNotifications(UIDialogPromptForNotifications::NOTIFY_ID_NEW_ITEMS, true);
            if (::Player* player = Game::Player()) player->SetSimulated(true);
        }
    }
    AttachJumpHint();
    // Kept last because leaving home stops m_currentSequence, which can be this very routine;
    // steps placed after it might not run.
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
    // A template without the pointer component is destroyed again, and the run goes on without a
    // hint.
    if (!hint) {
        if (object) Engine().GetScene().Destroy(*object);
        platform::Logger::Warning("Game: No jump hint template \"" + templateName + "\"");
        return;
    }
    hint->AddToPlayer(*player);
}

float Game::GameStateHome::GetEggCrackProgress() const
{
    // Runs from 0 for a whole shell to 1 for a broken one: with a quarter of SHELL_STRENGTH left
    // it is 0.75. The clamp covers a last hit that takes the shell below zero.
    return std::clamp(1.0f - m_shellIntegrity / SHELL_STRENGTH, 0.0f, 1.0f);
}

UIHeadCard* Game::GameStateHome::HeadCard() const
{
    const ::UI* ui = UI();
    return ui ? ui->HeadCard() : nullptr;
}

void Game::GameStateHome::ShowCrackPrompt(bool shown) const
{
    const ::UI* ui = UI();
    if (platform::SceneObject* prompt = ui ? ui->CrackTheEgg() : nullptr) prompt->SetActive(shown);
}

platform::Routine Game::GameStateHome::CoWonEgg()
{
    Egg* egg = m_egg.Get();
    if (egg) {
        egg->SetNotPrize();
        if (GameCamera* camera = Game::Camera()) camera->SetMode(GameCamera::CameraMode::NEW_HEAD, &egg->GetTransform(), false);
    }
    // Set before StartGame, which relies on the full count for the wider start angle and for
    // showing the new head's card.
    m_numGamesLeftWithNewHead = NUM_GAMES_WITH_NEW_HEAD;
    if (egg) {
        // Off and on again restarts the effects from their first frame.
        egg->ShowNewEffects(true);
        egg->ShowNewEffects(false);
        egg->ShowNewEffects(true);
    }
    // The handle is kept because the drone plays on through the tapping until CoShowNewHead fades
    // it out.
    m_drone = LGF::Sound::PlayAndRemember(DRONE_SOUND);
    m_shellIntegrity = SHELL_STRENGTH;
    float timer = 0.0f;
    ShowCrackPrompt(true);
    while (!CrackEgg(timer)) co_await platform::NextFrame{};
    // The entry sequence ended with the gate closed for a won head, so it must open here or
    // CoStartGame would return at once.
    m_readyToStart = true;
    ShowCrackPrompt(false);
    StartGame();
}

bool Game::GameStateHome::CrackEgg(float& timer)
{
    if (!Engine().GetInput().PointerDown()) {
        timer += Engine().GetTime().DeltaTime();
        return false;
    }
    // A random value of 0.5 after a wait of 0.4 seconds costs the shell 1.0 + 0.4 = 1.4. After 3
    // seconds it costs 1.0 + 1.0 = 2.0, so waiting helps for one second at most.
    const float damage = CRACK_RANDOM * platform::Random::Value() + std::min(timer, CRACK_WAIT_LIMIT);
    timer = 0.0f;
    m_shellIntegrity -= damage;
    // The breaking tap returns before the shake, the crack sound and the crack effect, which
    // belong to taps that leave some shell.
    if (m_shellIntegrity <= 0.0f) return true;
    // Damage can pass 1, where LerpClamped stops growing. A hit of 0.5 gives the shake 0.2 and 0.4
    // and the sound 0.65; a hit of 1.4 gives the full 0.3, 0.5 and 1.0.
    if (GameCamera* camera = Game::Camera())
        camera->DoCameraShake(LerpClamped(0.1f, 0.3f, damage), CRACK_SHAKE_PERIOD, LerpClamped(0.3f, 0.5f, damage),
                              LGF::Shake::ShakeFade::LINEAR, LGF::Shake::ShakeMovement::COS);
    LGF::Sound::Play(CRACK_SOUND, LerpClamped(0.3f, 1.0f, damage), 1.0f);
    if (Egg* egg = m_egg.Get()) {
        SpawnEffect(CRACK_EFFECT, egg->GetTransform().Position());
        egg->ShowCracks(GetEggCrackProgress());
    }
    return false;
}

// The id is taken by value so the routine owns its copy across the waits.
platform::Routine Game::GameStateHome::CoShowNewHead(std::string newCharacter)
{
    const Egg* egg = m_egg.Get();
    m_newHeadBurst.Reset(egg ? SpawnEffect(NEW_HEAD_BURST, egg->GetTransform().Position()) : nullptr);
    // Frozen before the level is switched off, so the head stays where it is while the card has
    // the screen.
    if (::Player* player = Game::Player()) player->SetFrozen(true);
    const InventoryBopple* inventory = Game::Inventory();
    const CatalogItemDefinition* head = inventory ? inventory->GetCatalogItemById(newCharacter) : nullptr;
    if (::UI* ui = UI(); ui && head) ui->ShowCharacterCard(*head, true);
    ::Level* level = Game::Level();
    if (level) level->GetSceneObject().SetActive(false);
    LGF::Sound::Stop(m_drone, LGF::SoundStopMode::ALLOW_FADE_OUT);
    LGF::Sound::Play(NEW_CHARACTER_SOUND);
    LGF::Sound::Play(CHEER_SOUND);
    co_await platform::Seconds{NEW_HEAD_CHEER_SECONDS};
    if (UIHeadCard* card = HeadCard()) {
        if (platform::SceneObject* next = card->TapToContinue()) next->SetActive(true);
        // The card is looked up again at each check, so the wait also ends if the card disappears
        // altogether.
        co_await platform::While{[this] {
            const UIHeadCard* shown = HeadCard();
            return shown && shown->Showing();
        }};
    }
    // The burst may have finished during the wait, so it is despawned only if it is still spawned.
    if (LGF::Entities::EntityParticle* burst = m_newHeadBurst.Get(); burst && burst->IsSpawned()) burst->Despawn();
    m_newHeadBurst.Reset();
    LGF::Sound::Play(SINGLE_HIT_SOUND);
    LGF::Sound::Play(CLAP_SOUND);
    // The level returns before the player is unfrozen, so the head does not move while the level
    // is still off.
    if (::Level* again = Game::Level()) again->GetSceneObject().SetActive(true);
    if (::Player* player = Game::Player()) player->SetFrozen(false);
}

void Game::GameStateHome::SetMenuView(bool isMenu)
{
    // Only an egg the menu hid comes back with it.
    if (::Egg* egg = m_egg.Get()) {
        platform::SceneObject& object = egg->GetSceneObject();
        // Opening the menu twice keeps the flag, because the second call finds the egg inactive
        // and changes nothing. An egg that was already hidden sets no flag and so stays hidden
        // when the menu closes.
        if (isMenu && object.ActiveSelf()) {
            object.SetActive(false);
            m_eggHiddenByMenu = true;
        } else if (!isMenu && m_eggHiddenByMenu) {
            object.SetActive(true);
        }
    }
    // Cleared even when the egg is gone, so a later close cannot act on an old opening.
    if (!isMenu) m_eggHiddenByMenu = false;
    if (::Level* level = Game::Level()) level->ShowChunks(!isMenu);
}

void Game::GameStateHome::ShowCollection()
{
    AimCameraAtStartSection(GameCamera::CameraMode::COLLECTION, true);
}

void Game::GameStateHome::HideCollection()
{
    AimCameraAtStartSection(GameCamera::CameraMode::MENU, true);
}
