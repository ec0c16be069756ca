#include "PlayDriver.h"

#include "gameplay/character/Player.h"
#include "gameplay/level/Level.h"
#include "gameplay/level/LevelChunk.h"
#include "gameplay/level/LevelChunkManager.h"
#include "gameplay/root/Game.h"
#include "gameplay/states/GameStateHome.h"
#include "progress/inventory/InventoryBopple.h"
#include "progress/prizes/PrizeManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/video/Renderer.h"
#include "core/host/GameLGF.h"
#include "services/ads/AdManager.h"
#include "platform/ui/Slider.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIButtonBase.h"
#include "ui/dialogs/UIDialogBase.h"
#include "ui/dialogs/UIDialogConsent.h"
#include "ui/dialogs/UIDialogManager.h"
#include "ui/root/UI.h"
#include "ui/screens/UIHeadCard.h"
#include "ui/screens/UIPrize.h"
#include "ui/screens/UIResults.h"
#include "ui/screens/UITitle.h"

#include <array>
#include <chrono>
#include <cmath>
#include <sstream>

namespace play {

namespace {

const char* ActionName(platform::InputScript::Action action)
{
    switch (action) {
    case platform::InputScript::Action::PointerPress: return "press";
    case platform::InputScript::Action::PointerRelease: return "release";
    case platform::InputScript::Action::PointerMove: return "move";
    case platform::InputScript::Action::KeyPress: return "key";
    case platform::InputScript::Action::KeyRelease: return "keyup";
    }
    return "?";
}

const char* KeyName(platform::Key key)
{
    switch (key) {
    case platform::Key::Escape: return "Escape";
    case platform::Key::Space: return "Space";
    case platform::Key::Backspace: return "Backspace";
    case platform::Key::Return: return "Return";
    case platform::Key::R: return "R";
    case platform::Key::T: return "T";
    case platform::Key::H: return "H";
    case platform::Key::F: return "F";
    case platform::Key::Left: return "Left";
    case platform::Key::Right: return "Right";
    case platform::Key::Up: return "Up";
    case platform::Key::Down: return "Down";
    case platform::Key::Count: break;
    }
    return "?";
}

// Forward lean in [0, 180): the jaws look the same either way up.
bool Shown(const platform::SceneObject* object) { return object && object->ActiveInHierarchy(); }
bool Shown(const UIButtonBase* button) { return button && button->GetSceneObject().ActiveInHierarchy(); }

// A button takes a tap a frame after it is pressed; a look this many frames on sees the reply.
constexpr int TAP_GAP = 10;
// Taps on a won egg come about twice a second: each takes a shell point or two.
constexpr int EGG_TAP_GAP = 30;
// From the tap to the run: the egg's taps, the new head's card and its notifications question.
constexpr int RUN_START_LIMIT = 60 * 30;
constexpr int READY_FRAMES = 5;

float ForwardLean(float rotationZ)
{
    float lean = std::fmod(360.0f - rotationZ, 180.0f);
    if (lean < 0.0f) lean += 180.0f;
    return lean;
}

} // namespace

PlayDriver::PlayDriver(const std::function<void(platform::SettingsStore&)>& seed, std::pair<int, int> screen)
    : m_world(seed, {}, nullptr, screen)
{
}

PlayDriver::PlayDriver(const std::function<void(platform::SettingsStore&)>& seed, std::unique_ptr<platform::ManualClock> clock)
    : m_clock(clock.get()), m_world(seed, {}, std::move(clock))
{
}

bool PlayDriver::Start(int limit)
{
    return m_world.Boot() && m_world.RunUntilLoaded() && UntilHomeReady(limit);
}

void PlayDriver::Step()
{
    if (m_clock) m_clock->Advance(std::chrono::milliseconds{1000 / 60});
    m_world.Frames(1);
}

void PlayDriver::Frames(int count)
{
    for (int i = 0; i < count; ++i) Step();
}

bool PlayDriver::FramesUntil(const std::function<bool()>& done, int limit)
{
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        Step();
    }
    return done();
}

bool PlayDriver::UntilHomeReady(int limit)
{
    // Ready when a player can see it: home has finished its entry and the title shows its tap
    // to start, after any new buttons it is revealing; or a won egg waits for its taps. A
    // question asked at the end of the entry comes up a frame or two later, so ready must last.
    int readyFor = 0;
    return FramesUntil(
        [this, &readyFor] {
            AnswerWhatHomeAsks();
            readyFor = HomeReadyNow() ? readyFor + 1 : 0;
            return readyFor >= READY_FRAMES;
        },
        limit);
}

bool PlayDriver::HomeReadyNow() const
{
    UI* ui = Game::Ui();
    if (!ui || ui->DialogManager().IsDialogUp() || Game::StateCurrentId() != "home") return false;
    if (WonEggWaiting()) return true;
    const auto* title = const_cast<PlayDriver*>(this)->Engine().GetScene().FindComponent<UITitle>(true);
    return Game::StateHome().ReadyToStart() && title && title->IsShowing() && !title->IsRevealing();
}

bool PlayDriver::WonEggWaiting() const
{
    const UI* ui = Game::Ui();
    return ui && Shown(ui->CrackTheEgg());
}

bool PlayDriver::TapOnce(const platform::SceneObject* object, std::int64_t& nextTap, int gap)
{
    if (!Shown(object) || Frame() < nextTap) return false;
    nextTap = Frame() + gap;
    TapObject(*object);
    return true;
}

void PlayDriver::AnswerWhatHomeAsks()
{
    EndAdvertWithSpace();
    UI* ui = Game::Ui();
    if (!ui) return;
    // The results wait for a tap once their numbers are in.
    const UIResults* results = ui->Results();
    const UIButton* next = results ? results->TapToContinue() : nullptr;
    if (next && results->IsShowing() && !results->Result()) TapOnce(&next->GetSceneObject(), m_nextResultsTap, TAP_GAP);
    AnswerConsentQuestion();
    AnswerDialog();
    AnswerPrizeOffer();
    // A new head's card stays until it is tapped away, once it offers that.
    const UIHeadCard* card = ui->HeadCard();
    if (card && card->IsShowing()) TapOnce(card->TapToContinue(), m_nextDialogTap, TAP_GAP);
}

void PlayDriver::AnswerDialog()
{
    UI* ui = Game::Ui();
    UIDialogBase* dialog = ui ? ui->DialogManager().CurrentDialog() : nullptr;
    if (!dialog || !dialog->IsShowing() || dialog->IsHiding() || dynamic_cast<UIDialogConsent*>(dialog)) return;
    // The rating prompt's third button puts it off; a yes-or-no question gets its no; a message
    // (or the notifications question, its toggle left as it came) gets its one button.
    for (int button : {2, 1, 0}) {
        const UIButtonBase* choice = dialog->Button(button);
        if (!Shown(choice)) continue;
        TapOnce(&choice->GetSceneObject(), m_nextDialogTap, TAP_GAP);
        return;
    }
}

void PlayDriver::AnswerPrizeOffer()
{
    UI* ui = Game::Ui();
    UIPrize* prize = ui ? ui->Prize() : nullptr;
    if (!prize || !prize->IsShowing() || AdvertUp()) return;
    if (TapOnce(prize->StopButton(), m_nextOfferTap, TAP_GAP)) return;
    if (!Shown(prize->PlayWithCoins())) return;
    // What the player would rather do first, then what else the offer leaves: the skip button
    // shows whenever the coins do not cover the play, so one of the three is always there.
    const PrizeManager* prizes = Game::Prizes();
    const InventoryBopple* inventory = Game::Inventory();
    const bool affordable = prizes && inventory && inventory->CanAfford(InventoryBopple::CURRENCY_SOFT, prizes->CostToPlay());
    const UIButton* skip = Shown(prize->SkipButton()) ? prize->SkipButton() : nullptr;
    const UIButton* advert = Shown(prize->PlayWithAd()) ? prize->PlayWithAd() : nullptr;
    const UIButton* coins = affordable ? prize->PlayWithCoins() : nullptr;
    std::array<const UIButton*, 3> order{skip, advert, coins};
    if (m_offerAnswer == OfferAnswer::PAY_COINS) order = {coins, advert, skip};
    if (m_offerAnswer == OfferAnswer::WATCH_ADVERT) order = {advert, coins, skip};
    const UIButton* choice = nullptr;
    for (const UIButton* button : order)
        if (!choice) choice = button;
    if (!choice) choice = prize->PlayWithCoins();
    if (TapOnce(&choice->GetSceneObject(), m_nextOfferTap, TAP_GAP)) ++m_offersAnswered;
}

void PlayDriver::CrackTheEgg()
{
    const UI* ui = Game::Ui();
    if (!ui || Frame() < m_nextEggTap || !WonEggWaiting()) return;
    m_nextEggTap = Frame() + EGG_TAP_GAP;
    Tap(ScreenCentre());
}

bool PlayDriver::AdvertUp() const
{
    const LGF::AdManager* ads = LGF::GameLGF::AdManager();
    return ads && (ads->IsShowingInterstitial() || ads->IsShowingRewardedVideo());
}

void PlayDriver::EndAdvertWithSpace()
{
    // One key per advert: the overlay takes it and the advert is gone a frame later.
    if (!AdvertUp() || m_spaceFor == Frame()) return;
    KeyTap(platform::Key::Space);
    m_spaceFor = Frame() + 2;
}

void PlayDriver::AnswerConsentQuestion()
{
    UI* ui = Game::Ui();
    auto* dialog = ui ? dynamic_cast<UIDialogConsent*>(ui->DialogManager().CurrentDialog()) : nullptr;
    if (!dialog || !dialog->IsShowing() || dialog->IsHiding() || Frame() < m_consentTapUntil) return;
    // The age slider is set where a thumb would leave it; the question's own button says yes.
    if (dialog->AgeSlider() && dialog->AgeSlider()->GetSceneObject().ActiveInHierarchy())
        dialog->AgeSlider()->SetValue(static_cast<float>(PLAYER_AGE));
    if (const UIButtonBase* confirm = dialog->Button(0)) TapControl(*confirm);
    m_consentTapUntil = Frame() + 3;
}

bool PlayDriver::TapToStart()
{
    if (!UntilHomeReady()) return false;
    if (!WonEggWaiting()) Tap(ScreenCentre());
    // A won egg takes several taps; the first run with a new head shows its card first.
    return FramesUntil(
        [this] {
            if (Game::StateCurrentId() == "playing") return true;
            CrackTheEgg();
            AnswerWhatHomeAsks();
            return false;
        },
        RUN_START_LIMIT);
}

std::int64_t PlayDriver::Frame() const { return const_cast<game_tests::GameWorld&>(m_world).Engine().GetTime().FrameCount(); }

void PlayDriver::Add(platform::InputScript::Action action, platform::Vector2 at, platform::Key key, std::int64_t frame)
{
    using A = platform::InputScript::Action;
    // The engine keeps its own copy of the script; only the steps still to come go in, so a
    // long play does not copy every step it ever made.
    std::erase_if(m_pending, [now = Frame()](const platform::InputScript::Step& step) { return step.frame < now; });
    m_pending.push_back({frame, action, at, key});
    platform::InputScript script;
    for (const platform::InputScript::Step& step : m_pending) {
        switch (step.action) {
        case A::PointerPress: script.Press(step.frame, step.position); break;
        case A::PointerRelease: script.Release(step.frame, step.position); break;
        case A::PointerMove: script.Move(step.frame, step.position); break;
        case A::KeyPress: script.KeyPress(step.frame, step.key); break;
        case A::KeyRelease: script.KeyRelease(step.frame, step.key); break;
        }
    }
    m_world.Engine().SetInputScript(std::move(script));
    if (!m_keepScriptText) return;
    std::ostringstream line;
    line << frame << ' ' << ActionName(action);
    if (action == A::KeyPress || action == A::KeyRelease) line << ' ' << KeyName(key);
    else line << ' ' << std::lround(at.x) << ' ' << std::lround(at.y);
    m_scriptText += line.str() + '\n';
}

void PlayDriver::Press(platform::Vector2 at)
{
    m_pointer = at;
    Add(platform::InputScript::Action::PointerPress, at, platform::Key::Space, Frame() + 1);
}

void PlayDriver::Release(platform::Vector2 at)
{
    m_pointer = at;
    Add(platform::InputScript::Action::PointerRelease, at, platform::Key::Space, Frame() + 1);
}

void PlayDriver::Move(platform::Vector2 at)
{
    m_pointer = at;
    Add(platform::InputScript::Action::PointerMove, at, platform::Key::Space, Frame() + 1);
}

void PlayDriver::Tap(platform::Vector2 at)
{
    Add(platform::InputScript::Action::PointerPress, at, platform::Key::Space, Frame() + 1);
    Add(platform::InputScript::Action::PointerRelease, at, platform::Key::Space, Frame() + 2);
}

void PlayDriver::KeyTap(platform::Key key)
{
    Add(platform::InputScript::Action::KeyPress, {}, key, Frame() + 1);
    Add(platform::InputScript::Action::KeyRelease, {}, key, Frame() + 2);
}

void PlayDriver::TapControl(const UIButtonBase& control) { TapObject(control.GetSceneObject()); }

void PlayDriver::TapObject(const platform::SceneObject& object)
{
    const auto* rect = object.GetComponent<platform::RectTransform>();
    const auto* canvas = object.GetComponentInParent<platform::Canvas>();
    if (!rect || !canvas) return;
    const platform::Vector2 middle = rect->WorldRect().Center();
    Tap(canvas->WorldToScreen({middle.x, middle.y, object.GetTransform().Position().z}));
}

platform::Vector2 PlayDriver::ScreenCentre() const
{
    auto& engine = const_cast<game_tests::GameWorld&>(m_world).Engine();
    return {engine.ScreenWidth() * 0.5f, engine.ScreenHeight() * 0.5f};
}

HeadView PlayDriver::Look() const
{
    HeadView view;
    const ::Level* level = Game::Level();
    if (level) view.score = level->GetScore();
    const ::Player* head = Game::Player();
    if (!head || !head->GetSceneObject().ActiveSelf()) return view;
    view.alive = true;
    view.position = head->GetPosition();
    if (const platform::Rigidbody2D* body = head->Rigidbody()) {
        view.velocity = body->Velocity();
        view.spin = body->AngularVelocity();
    }
    view.lean = ForwardLean(head->GetTransform().EulerAngles().z);
    view.grounded = head->IsTouchingGround();
    view.mouthClosed = head->IsMouthClosed();
    if (!level || !level->ChunkManager()) return view;
    std::optional<float> hereNear;
    for (LevelChunk* pillar : level->ChunkManager()->GetSpawnedChunks()) {
        const float centre = pillar->GetTransform().Position().x;
        const float near = centre - pillar->GetWidth() * 0.5f;
        // A pillar met by its side wall counts as touched, yet is still the one ahead.
        if (near < view.position.x) {
            if (!hereNear || near > *hereNear) {
                hereNear = near;
                view.hereFar = centre + pillar->GetWidth() * 0.5f;
            }
            continue;
        }
        if (view.nextNear && *view.nextNear <= near) continue;
        view.nextNear = near;
        view.nextFar = centre + pillar->GetWidth() * 0.5f;
        view.nextTop = pillar->GetPlayerLandingPosition().y;
    }
    return view;
}

nlohmann::json PlayDriver::Record(const std::string& key) const
{
    auto& store = const_cast<game_tests::GameWorld&>(m_world).Store();
    return nlohmann::json::parse(store.GetString(key, "{}"), nullptr, false);
}

float PlayDriver::SavedStat(const std::string& name) const
{
    return StoredStat(const_cast<game_tests::GameWorld&>(m_world).Store(), name);
}

float StoredStat(platform::SettingsStore& store, const std::string& name)
{
    const nlohmann::json stats = nlohmann::json::parse(store.GetString("stats", "{}"), nullptr, false);
    if (!stats.is_object()) return -1.0f;
    const auto keys = stats.value("m_keys", nlohmann::json::array());
    const auto values = stats.value("m_values", nlohmann::json::array());
    for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i)
        if (keys[i] == name) return values[i].get<float>();
    return 0.0f;
}

std::filesystem::path PlayDriver::Screenshot(const std::string& name)
{
    const auto path = std::filesystem::path(BOPPLE_TEST_TOOLS_DIR) / (name + ".png");
    std::filesystem::remove(path);
    m_world.Engine().Renderer().SaveScreenshot(path.string());
    return path;
}

void SeedFinishedRuns(platform::SettingsStore& store, int runs)
{
    nlohmann::json stats;
    stats["m_keys"] = nlohmann::json::array({"totalRuns"});
    stats["m_values"] = nlohmann::json::array({static_cast<float>(runs)});
    store.SetString("stats", stats.dump());
}

} // namespace play
