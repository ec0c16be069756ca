#include "PlayDriver.h"

#include "gameplay/character/Player.h"
#include "gameplay/level/Level.h"
#include "gameplay/level/LevelChunk.h"
#include "gameplay/level/LevelChunkManager.h"
#include "gameplay/root/Game.h"
#include "gameplay/states/GameStateHome.h"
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
#include "ui/dialogs/UIDialogConsent.h"
#include "ui/dialogs/UIDialogManager.h"
#include "ui/root/UI.h"
#include "ui/controls/UIButton.h"
#include "ui/screens/UIResults.h"
#include "ui/screens/UITitle.h"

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
float ForwardLean(float rotationZ)
{
    float lean = std::fmod(360.0f - rotationZ, 180.0f);
    if (lean < 0.0f) lean += 180.0f;
    return lean;
}

} // namespace

PlayDriver::PlayDriver(const std::function<void(platform::SettingsStore&)>& seed) : m_world(seed) {}

bool PlayDriver::Start(int limit)
{
    return m_world.Boot() && m_world.RunUntilLoaded() && UntilHomeReady(limit);
}

void PlayDriver::Frames(int count) { m_world.Frames(count); }

bool PlayDriver::FramesUntil(const std::function<bool()>& done, int limit)
{
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        m_world.Frames(1);
    }
    return done();
}

bool PlayDriver::UntilHomeReady(int limit)
{
    // Ready when a player can see it: home has finished its entry and the title shows its tap
    // to start, after any new buttons it is revealing.
    std::int64_t tappedAt = -1000;
    return FramesUntil(
        [this, &tappedAt] {
            EndAdvertWithSpace();
            // The results wait for a tap once their numbers are in.
            const UI* ui = Game::Ui();
            const UIResults* results = ui ? ui->Results() : nullptr;
            const UIButton* next = results ? results->TapToContinue() : nullptr;
            if (next && results->IsShowing() && next->GetSceneObject().ActiveInHierarchy() && !results->Result() &&
                Frame() - tappedAt > 10) {
                tappedAt = Frame();
                TapControl(*next);
            }
            AnswerConsentQuestion();
            const auto* title = Engine().GetScene().FindComponent<UITitle>(true);
            return Game::StateCurrentId() == "home" && Game::StateHome().ReadyToStart() && title && title->IsShowing() &&
                   !title->IsRevealing();
        },
        limit);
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
    Tap(ScreenCentre());
    return FramesUntil([] { return Game::StateCurrentId() == "playing"; }, 10);
}

std::int64_t PlayDriver::Frame() const { return const_cast<game_tests::GameWorld&>(m_world).Engine().GetTime().FrameCount(); }

void PlayDriver::Add(platform::InputScript::Action action, platform::Vector2 at, platform::Key key, std::int64_t frame)
{
    using A = platform::InputScript::Action;
    switch (action) {
    case A::PointerPress: m_script.Press(frame, at); break;
    case A::PointerRelease: m_script.Release(frame, at); break;
    case A::PointerMove: m_script.Move(frame, at); break;
    case A::KeyPress: m_script.KeyPress(frame, key); break;
    case A::KeyRelease: m_script.KeyRelease(frame, key); break;
    }
    std::ostringstream line;
    line << frame << ' ' << ActionName(action);
    if (action == A::KeyPress || action == A::KeyRelease) line << ' ' << KeyName(key);
    else line << ' ' << std::lround(at.x) << ' ' << std::lround(at.y);
    m_scriptText += line.str() + '\n';
    // The engine keeps its own copy; the whole script so far goes in, past steps never apply again.
    m_world.Engine().SetInputScript(m_script);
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

void PlayDriver::TapControl(const UIButtonBase& control)
{
    const auto* rect = control.GetComponent<platform::RectTransform>();
    const auto* canvas = control.GetSceneObject().GetComponentInParent<platform::Canvas>();
    if (!rect || !canvas) return;
    const platform::Vector2 middle = rect->WorldRect().Center();
    Tap(canvas->WorldToScreen({middle.x, middle.y, control.GetTransform().Position().z}));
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
    for (LevelChunk* pillar : level->ChunkManager()->GetSpawnedChunks()) {
        const float centre = pillar->GetTransform().Position().x;
        const float near = centre - pillar->GetWidth() * 0.5f;
        if (pillar->IsTouched() || near < view.position.x) continue;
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
