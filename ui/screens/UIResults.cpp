/*
 * Runs the results display as one timed routine, CoShowResults, fed with the run's figures and a
 * completion. It puts up the old bests first, overwrites them in turn where the score beats them,
 * and then brings in the revive and the tap to continue. Both buttons only write m_result; the
 * routine waits for it and hands it to the completion. The two heads are objects made from
 * templates and filmed by their own renderers, and Hide destroys them.
 */
#include "ui/screens/UIResults.h"

#include "core/host/GameLGF.h"
#include "core/localisation/Localisation.h"
#include "core/sound/Sound.h"
#include "core/stats/Stats.h"
#include "core/toolkit/EaseType.h"
#include "gameplay/character/Player.h"
#include "gameplay/root/Game.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/log/Logger.h"
#include "platform/routine/RoutineWaits.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/video/ParticleSystem.h"
#include "progress/inventory/CatalogItemDefinition.h"
#include "progress/inventory/InventoryBopple.h"
#include "progress/record/PlayerProgress.h"
#include "ui/controls/UIButton.h"
#include "ui/effects/UICameraRenderController.h"

#include <cmath>

namespace {

constexpr const char* SPARKLE_SOUND = "event:/General/sparkleAppear";
constexpr const char* CHEER_SOUND = "event:/Crowd/cheer";
constexpr const char* APPEAR_SOUND = "event:/General/uiAppear";
constexpr const char* STAT_TOTAL_RUNS = "totalRuns";

void SetActive(platform::SceneObject* object, bool active)
{
    if (object) object->SetActive(active);
}

void SetNumber(platform::Label* label, int value)
{
    if (label) label->SetText(std::to_string(value));
}

void Play(platform::ParticleSystem* burst)
{
    if (burst) burst->Play();
}

// An empty id is turned away first, and the template is loaded only once it is known to exist.
// Without a Game instance no head counts as found.
bool HasHeadTemplate(const std::string& headId)
{
    const Game* game = Game::Instance();
    return game && !headId.empty() && game->GetEngine().GetTemplates().Exists(Game::PlayerTemplatePath(headId)) &&
           Game::LoadPlayerTemplateObject(headId);
}

bool IsCatalogueHead(const std::string& headId)
{
    const InventoryBopple* inventory = Game::Inventory();
    return inventory && inventory->GetCatalogItemById(headId);
}

// Rounds to the nearest whole number, so a stored 4.9999 counts as 5 runs where a plain cast would
// give 4. Without stats the count is 0, which the routine treats as an early run and answers with
// a hint.
int TotalRuns()
{
    const LGF::Stats* stats = LGF::GameLGF::Stats();
    return stats ? static_cast<int>(std::lround(stats->GetStatPersistent(STAT_TOTAL_RUNS))) : 0;
}

} // namespace

void UIResults::Register(platform::ComponentRegistry& registry)
{
    auto builder = registry.Register<UIResults>("UIResults");
    RegisterScreenFields(builder);
    builder.Field("m_tapToContinue", &UIResults::m_tapToContinue)
        .Field("m_gameBest", &UIResults::m_gameBest)
        .Field("m_charBestText", &UIResults::m_charBestText)
        .Field("m_scoreText", &UIResults::m_scoreText)
        .Field("m_hint", &UIResults::m_hint)
        .Field("m_playerHolder", &UIResults::m_playerHolder)
        .Field("m_champHolder", &UIResults::m_champHolder)
        .Field("m_charBestEffect", &UIResults::m_charBestEffect)
        .Field("m_gameBestEffect", &UIResults::m_gameBestEffect)
        .Field("m_charRenderer", &UIResults::m_charRenderer)
        .Field("m_champRenderer", &UIResults::m_champRenderer)
        .Field("m_gameCrownIcon", &UIResults::m_gameCrownIcon)
        .Field("m_reviveButton", &UIResults::m_reviveButton)
        .Field("m_reviveContainer", &UIResults::m_reviveContainer);
}

void UIResults::Init()
{
    UIScreen::Init();
    if (UIButton* tap = m_tapToContinue.Get()) tap->SetUpdatePressedState(false);
    if (UICameraRenderController* renderer = m_charRenderer.Get()) renderer->Init();
    if (UICameraRenderController* renderer = m_champRenderer.Get()) renderer->Init();
}

platform::SceneObject* UIResults::ReviveContainer() const
{
    return m_reviveContainer ? &m_reviveContainer->GetSceneObject() : nullptr;
}

// The object to show or hide is the holder's parent, not the holder itself. Null when the holder
// is missing or has no parent.
platform::SceneObject* UIResults::ChampPortrait() const
{
    const platform::RectTransform* holder = m_champHolder.Get();
    platform::Transform* parent = holder ? holder->GetTransform().Parent() : nullptr;
    return parent ? &parent->GetSceneObject() : nullptr;
}

void UIResults::SetChampShown(bool shown) { SetActive(ChampPortrait(), shown); }

void UIResults::Hide()
{
    UIScreen::Hide();
    DestroyHead(m_player);
    DestroyHead(m_champ);
    // The heads are gone already; the controllers only put their cameras away.
    if (UICameraRenderController* renderer = m_charRenderer.Get()) renderer->Disable();
    if (UICameraRenderController* renderer = m_champRenderer.Get()) renderer->Disable();
}

// Takes the reference itself, so the slot ends up empty even when the head was already gone.
// Calling it on an empty slot is harmless.
void UIResults::DestroyHead(platform::Ref<::Player>& head)
{
    if (::Player* player = head.Get()) player->Destroy();
    head.Reset();
}

void UIResults::Film(UICameraRenderController* renderer, ::Player* head)
{
    if (renderer && head) renderer->SetTarget(head->GetSceneObject());
}

::Player* UIResults::MakeHead(const std::string& headId, int mode) const
{
    // The mode arrives as an int because the header only forward-declares Player and so can't name
    // its nested enum.
    platform::SceneObject* object = GetEngine().GetTemplates().Instantiate(Game::PlayerTemplatePath(headId));
    ::Player* player = object ? object->GetComponent<::Player>() : nullptr;
    // An object without a Player component is no use as a head, so it is destroyed here rather
    // than left in the scene.
    if (!player) {
        if (object) GetEngine().GetScene().Destroy(*object);
        return nullptr;
    }
    player->Init(headId, static_cast<::Player::Mode>(mode));
    return player;
}

void UIResults::ShowReviveOffer()
{
    SetActive(ReviveContainer(), true);
    UIButton* revive = m_reviveButton.Get();
    if (!revive) return;
    // Drops the listener of an earlier offer, so one tap gives one answer.
    revive->OnClick().Clear();
    revive->OnClick().Subscribe([this] {
        HideReviveOffer();
        // Nothing is called from here; the routine picks the answer up. A revive tapped before the
        // routine reaches its final wait is kept until then.
        m_result = ResultsCompletion::REVIVE;
    });
}

void UIResults::HideReviveOffer()
{
    GetEngine().Tweens().Cancel(GetSceneObject());
    SetActive(ReviveContainer(), false);
    if (UIButton* revive = m_reviveButton.Get()) revive->OnClick().Clear();
}

void UIResults::ShowChampion()
{
    const ::PlayerProgress* record = Game::PlayerProgress();
    const std::string champId = record ? record->HighScoreId() : std::string();
    // No record means no champion, so the portrait and the crown both go.
    if (champId.empty()) {
        SetChampShown(false);
        SetActive(m_gameCrownIcon.Get(), false);
        return;
    }
    // The recorded id must be in the catalogue and have a template before a head is made from it.
    if (!IsCatalogueHead(champId) || !HasHeadTemplate(champId)) {
        platform::Logger::Error("Champ " + champId + " not found.");
        return;
    }
    SetChampShown(true);
    SetActive(m_gameCrownIcon.Get(), true);
    m_champ.Reset(MakeHead(champId, static_cast<int>(::Player::Mode::RESULTS_CHAMP)));
    Film(m_champRenderer.Get(), m_champ.Get());
}

// Puts the run's head in the champion's place. A true runHeadFound also proves that setup.head is
// not null, since a null head gives an empty id, which HasHeadTemplate rejects. When it is false
// the number still changes, but the portrait stays as ShowChampion left it.
void UIResults::CelebrateGameBest(const ResultsSetup& setup, bool runHeadFound)
{
    if (runHeadFound) {
        DestroyHead(m_champ);
        SetChampShown(true);
        m_champ.Reset(MakeHead(setup.head->Id, static_cast<int>(::Player::Mode::RESULTS_CHAMP)));
        Film(m_champRenderer.Get(), m_champ.Get());
        SetActive(m_gameCrownIcon.Get(), true);
    }
    LGF::Sound::Play("event:/General/highScore1", 1.0f);
    SetNumber(m_gameBest.Get(), setup.score);
    LGF::Sound::Play(CHEER_SOUND, 1.0f);
}

// The run count picks the text, so 3 runs reads GAME/INITIAL_FEEDBACK_3.
void UIResults::ShowHint(int runs)
{
    platform::Label* hint = m_hint.Get();
    if (!hint) return;
    platform::SceneObject& object = hint->GetSceneObject();
    platform::TweenEngine& tweens = GetEngine().Tweens();
    tweens.Cancel(object);
    hint->SetText(
        LGF::Localisation::ReplaceNewLineInString(LGF::Localisation::Localise("GAME/INITIAL_FEEDBACK_" + std::to_string(runs))));
    // Shrunk to nothing before it is activated, so the hint isn't seen at full size before it
    // grows.
    object.GetTransform().SetLocalScale(platform::Vector3::Zero());
    object.SetActive(true);
    tweens.Scale(object, platform::Vector3::One(), HINT_GROW_TIME).SetEase(static_cast<int>(LGF::EaseType::easeOutBack));
}

// The setup is taken by value and so survives the waits, but setup.head is a plain pointer that is
// read again after them: the definition it points to must outlive the routine.
platform::Routine UIResults::CoShowResults(ResultsSetup setup, Completion completion)
{
    // Without this, the answer from the last display would end this one as soon as it reached its
    // final wait.
    m_result.reset();
    m_tapInput = false;
    UIScreen::Show();
    HideReviveOffer();
    SetNumber(m_charBestText.Get(), setup.headBestPrev);
    SetNumber(m_scoreText.Get(), setup.score);
    if (platform::Label* hint = m_hint.Get()) hint->GetSceneObject().SetActive(false);

    const std::string headId = setup.head ? setup.head->Id : std::string();
    const bool runHeadFound = HasHeadTemplate(headId);
    if (runHeadFound) {
        DestroyHead(m_player);
        m_player.Reset(MakeHead(headId, static_cast<int>(::Player::Mode::RESULTS)));
        Film(m_charRenderer.Get(), m_player.Get());
    }
    // Hidden through the celebrations, so they can't be tapped away. Its listeners are cleared
    // here and one is added at the end, which keeps repeated displays from stacking them.
    if (UIButton* tap = m_tapToContinue.Get()) {
        tap->GetSceneObject().SetActive(false);
        tap->OnClick().Clear();
    }
    ShowChampion();
    SetNumber(m_gameBest.Get(), setup.prevBest);

    co_await platform::Seconds{START_WAIT};

    // A tie is not a new best. With 30 points against a head best of 20 and a game best of 30,
    // only the head's best is celebrated.
    const bool headBest = setup.score > setup.headBestPrev;
    const bool gameBest = setup.score > setup.prevBest;
    if (headBest) {
        Play(m_charBestEffect.Get());
        LGF::Sound::Play(SPARKLE_SOUND, 0.7f);
        co_await platform::Seconds{BURST_WAIT};
        LGF::Sound::Play("event:/General/highScore0", 1.0f);
        SetNumber(m_charBestText.Get(), setup.score);
        LGF::Sound::Play(CHEER_SOUND, 1.0f);
    }
    if (gameBest) {
        co_await platform::Seconds{BETWEEN_BESTS};
        Play(m_gameBestEffect.Get());
        LGF::Sound::Play(SPARKLE_SOUND, 0.7f);
        co_await platform::Seconds{BURST_WAIT};
        CelebrateGameBest(setup, runHeadFound);
    }

    const int runs = TotalRuns();
    // With a limit of 6, counts 0 to 5 get a hint and 6 does not. The hint branch waits 0.25 +
    // 0.35 + 0.25 = 0.85 seconds before the tap button, the other just 0.25.
    if (runs <= NUM_INITIAL_FEEDBACK - 1) {
        co_await platform::Seconds{HINT_WAIT};
        ShowHint(runs);
        LGF::Sound::Play(APPEAR_SOUND, 1.0f);
        co_await platform::Seconds{AFTER_HINT_WAIT};
        if (setup.allowRevive) ShowReviveOffer();
        co_await platform::Seconds{BEFORE_TAP_WAIT};
    } else {
        if (setup.allowRevive) ShowReviveOffer();
        co_await platform::Seconds{BEFORE_TAP_WAIT};
    }

    LGF::Sound::Play(APPEAR_SOUND, 0.4f);
    if (UIButton* tap = m_tapToContinue.Get()) {
        tap->GetSceneObject().SetActive(true);
        tap->OnClick().Subscribe([this] { m_result = ResultsCompletion::END_SESSION; });
    }
    // There is no time limit, and an earlier revive satisfies the condition already. The routine
    // doesn't hide the screen afterwards.
    co_await platform::Until{[this] { return m_result.has_value(); }};
    if (completion) completion(*m_result);
}
