/*
 * Builds the scene, systems, clock and display, then drives them one frame at a time. Run picks a
 * delta and calls RunFrame until m_quitting is set, and RunFrame takes in input, runs fixed steps
 * and updates, then draws. Systems share one list and are stepped, updated and drawn in the order
 * they were added. A close request either quits at once or leaves the game a grace period to
 * answer, while Quit only sets the flag that ends the loop.
 */
#include "platform/engine/Engine.h"

#include "platform/data/AssetPaths.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/log/Logger.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/UiSystem.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/video/Display.h"
#include "platform/video/Renderer.h"
#include "platform/video/VideoComponents.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace platform {
namespace {

constexpr float HEADLESS_DELTA = 1.0f / 60.0f;
constexpr float MAX_FRAME_DELTA = 0.25f;
// A game that never answers a close request is closed anyway after this long.
constexpr double CLOSE_GRACE_SECONDS = 2.0;

// Signals can only set a flag; the frame turns it into a close request.
std::atomic<bool> g_terminateSignal{false};

extern "C" void OnTerminateSignal(int) { g_terminateSignal.store(true); }

void InstallSignalHandlers()
{
    struct sigaction action {};
    action.sa_handler = OnTerminateSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

} // namespace

Engine::Engine(EngineOptions options, std::unique_ptr<Clock> clock)
    : m_options(std::move(options)),
      m_clock(std::move(clock)),
      m_screenWidth(m_options.width),
      m_screenHeight(m_options.height)
{
    // Without this hint SDL may install its own SIGINT and SIGTERM handlers, which turn them into
    // SDL_QUIT events; a headless engine never polls those.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    InstallSignalHandlers();
    if (!m_options.headless) {
        m_display = Display::Create(false, m_options.width, m_options.height);
        if (!m_display) {
            Logger::Warning("Engine: no window could be opened, running headless");
            m_options.headless = true;
        }
    }
    if (!m_display) m_display = Display::Create(true, m_options.width, m_options.height);
    // Runs after the window fallback above, because that may switch headless on and the flag
    // decides which clock is made.
    if (!m_clock) MakeDeviceClock();
    m_components = std::make_unique<ComponentRegistry>();
    RegisterVideoComponents(*m_components);
    m_scene = std::make_unique<Scene>(this);
    m_templates = std::make_unique<TemplateLibrary>(*m_scene, *m_components);
    // Every asset (templates, settings, sprites, tables, sounds) comes from this one root.
    m_assets = std::make_unique<AssetPaths>(m_options.assetRoot.empty() ? AssetPaths::DefaultRoot()
                                                                         : std::filesystem::path(m_options.assetRoot));
    m_templates->SetLoader([this](std::string_view name) { return LoadTemplate(name); });
    RegisterPhysicsComponents(*m_components);
    m_physics = &AddSystem<PhysicsWorld>(*m_scene, m_assets->Resolve(AssetPaths::SettingsName("physics"))->string());
    m_tweens = &AddSystem<TweenEngine>(*m_scene);
    m_renderer = &AddSystem<platform::Renderer>(*m_display, m_assets->Root());
    // After the renderer: canvases draw over the world cameras.
    m_ui = &AddSystem<UiSystem>(m_input, m_time, [this] { return Vector2{float(m_screenWidth), float(m_screenHeight)}; });
    m_ui->AttachRenderer(*m_renderer);
    RegisterUiComponents(*m_components);
    // Routines and delayed calls are keyed by their owner's id, so they are dropped with the
    // object and can't run on its behalf afterwards.
    m_destroyToken = m_scene->ObjectDestroying.Subscribe([this](SceneObject& object) {
        m_scheduler.StopAllOwnedBy(object.Id());
        m_scheduler.CancelCallsOwnedBy(object.Id());
    });
}

void Engine::MakeDeviceClock()
{
    if (!m_options.headless) {
        m_clock = std::make_unique<SystemClock>();
        return;
    }
    // m_frameClock is a non-owning view of m_clock. It stays null for a device clock or one the
    // caller passed in, so RunFrame advances only a clock made here.
    auto clock = std::make_unique<FrameClock>();
    m_frameClock = clock.get();
    m_clock = std::move(clock);
}

Engine::~Engine()
{
    // The scene goes first: its components' OnDestroy still reach the systems.
    m_scene->DestroyAll();
    // Systems next, while the (now empty) scene they subscribed to still exists.
    m_systems.clear();
    // The library holds a reference to the scene, so it is released first. The display outlasts
    // the systems because the renderer was built on it.
    m_templates.reset();
    m_scene.reset();
    m_display.reset();
}

// Templates live under "templates/" as "<name>.json"; member order inside them is free.
std::optional<nlohmann::json> Engine::LoadTemplate(std::string_view name) const
{
    const std::string resource = "templates/" + std::string(name) + ".json";
    if (AssetPaths::RefusalReason(resource)) {
        m_assets->Resolve(resource); // logs the refusal
        return std::nullopt;
    }
    auto path = m_assets->Resolve(resource);
    // The error_code overload reports a filesystem error as "does not exist" instead of throwing.
    std::error_code error;
    if (!path || !std::filesystem::exists(*path, error)) return std::nullopt;
    auto text = m_assets->ReadText(resource);
    if (!text) return std::nullopt;
    auto tree = JsonText::ParseUnordered(*text);
    if (!tree) Logger::Error("Resource: '" + resource + "' is not valid JSON.");
    return tree;
}

void Engine::SetClearColor(float r, float g, float b)
{
    m_clear[0] = r;
    m_clear[1] = g;
    m_clear[2] = b;
}

void Engine::RunFrame(float unscaledDelta)
{
    // Input and time open the frame before PumpEvents, since events write to m_input and a close
    // request is stamped from m_time.
    m_input.BeginFrame();
    m_time.BeginFrame(unscaledDelta);
    if (m_frameClock) m_frameClock->Advance(unscaledDelta);
    PumpEvents();
    m_inputScript.Apply(m_time.FrameCount(), m_input);
    m_scheduler.BeginFrame();

    // Pending starts run before the fixed steps, so a component's start precedes its first fixed
    // update.
    m_scene->RunStarts();
    RunFixedSteps();

    m_scene->RunUpdate();
    m_scheduler.RunFrame(m_time.DeltaTime(), m_time.UnscaledDeltaTime());
    for (auto& system : m_systems) system->FrameUpdate(m_time.DeltaTime(), m_time.UnscaledDeltaTime());
    m_scheduler.RunDelayedCalls();
    m_scene->RunLateUpdate();

    // Comes after the last hooks and before drawing, so an object destroyed during this frame is
    // gone from the picture.
    m_scene->FlushDestroyed();
    DrawFrame();

    // Unscaled time keeps the grace period running while the game is paused. A request stamped at
    // 10.0 s is forced through on the first frame past 12.0 s.
    if (m_closeRequested && m_time.UnscaledSinceStart() - m_closeRequestedAt > CLOSE_GRACE_SECONDS) {
        Logger::Warning("Engine: the game did not quit after a close request; closing");
        Quit(m_exitCode);
    }
}

void Engine::RunFixedSteps()
{
    // Time beyond the catch-up limit is dropped, so one slow frame can't trigger an unbounded run
    // of steps. The remainder carries over: with a 0.02 s step, a first 1/60 s frame runs no step,
    // and the second reaches 0.033, runs one and keeps 0.013.
    m_fixedAccumulator = std::min(m_fixedAccumulator + m_time.DeltaTime(), Time::MAX_CATCH_UP + 1e-4f);
    // The small tolerance keeps 1/50 s frames from skipping a step on rounding.
    while (m_fixedAccumulator + 1e-5f >= Time::FIXED_DELTA) {
        m_fixedAccumulator -= Time::FIXED_DELTA;
        m_time.SetInFixedStep(true);
        // Hooks and routines run ahead of the systems' own step, so what they change is in place
        // when physics advances.
        m_scene->RunFixedUpdate();
        m_scheduler.RunPhysicsStep(Time::FIXED_DELTA);
        for (auto& system : m_systems) system->FixedStep(Time::FIXED_DELTA);
        m_time.SetInFixedStep(false);
    }
    // The tolerance can let the last subtraction end slightly below zero; that tiny debt is
    // forgiven.
    if (m_fixedAccumulator < 0.0f) m_fixedAccumulator = 0.0f;
}

void Engine::DrawFrame()
{
    const auto from = std::chrono::steady_clock::now();
    m_display->Clear(m_clear[0], m_clear[1], m_clear[2]);
    for (auto& system : m_systems) system->Draw();
    m_display->Present();
    m_lastDrawSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

void Engine::PumpEvents()
{
    // Checked before the headless return so signals also close an engine without a window. The
    // exchange clears the flag, making one request per stored signal.
    if (g_terminateSignal.exchange(false)) RequestClose();
    if (m_display->IsHeadless()) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT: RequestClose(); break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SetFocus(false);
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SetFocus(true);
            else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // The stored size changes before the event is raised, so a subscriber that asks
                // for the screen size gets the new one.
                m_screenWidth = event.window.data1;
                m_screenHeight = event.window.data2;
                m_display->SetSize(m_screenWidth, m_screenHeight);
                ScreenResized.Raise(m_screenWidth, m_screenHeight);
            }
            break;
        // SDL counts y down from the top and the engine counts up from the bottom: in a window 720
        // high, an event at y 100 becomes 620. Motion events are flipped the same way.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT)
                m_input.PressPointer({static_cast<float>(event.button.x), static_cast<float>(m_screenHeight - event.button.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                m_input.ReleasePointer({static_cast<float>(event.button.x), static_cast<float>(m_screenHeight - event.button.y)});
            break;
        case SDL_MOUSEMOTION:
            m_input.MovePointer({static_cast<float>(event.motion.x), static_cast<float>(m_screenHeight - event.motion.y)});
            break;
        case SDL_KEYDOWN:
            // Auto-repeat events are dropped, so holding a key counts as one press.
            if (event.key.repeat == 0)
                if (auto key = KeyFromSdl(event.key.keysym.sym)) m_input.PressKey(*key);
            break;
        case SDL_KEYUP:
            if (auto key = KeyFromSdl(event.key.keysym.sym)) m_input.ReleaseKey(*key);
            break;
        default: break;
        }
    }
}

void Engine::SetFocus(bool focused)
{
    if (m_hasFocus == focused) return;
    m_hasFocus = focused;
    // The release events of held keys may go to another window once focus is lost, so everything
    // is let go here or it would stay pressed.
    if (!focused) m_input.ReleaseAll();
    FocusChanged.Raise(focused);
}

void Engine::RequestClose()
{
    // Repeated requests are ignored, so the grace period counts from the first. The flag is set
    // before any event is raised, which also stops a handler that calls back in here.
    if (m_closeRequested || m_quitting) return;
    m_closeRequested = true;
    m_closeRequestedAt = m_time.UnscaledSinceStart();
    SetFocus(false);
    if (QuitRequested.Empty()) Quit(m_exitCode);
    else QuitRequested.Raise();
}

void Engine::Quit(int exitCode)
{
    // Only flags change, so the current frame still runs to its end. A later call overwrites the
    // exit code.
    m_exitCode = exitCode;
    m_quitting = true;
}

int Engine::Run()
{
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    const bool strip = PrepareFrameStrip();
    while (!m_quitting) {
        // Headless frames take a fixed delta whatever the real speed, so runs are repeatable.
        float delta = HEADLESS_DELTA;
        if (!m_options.headless) {
            const auto now = Clock::now();
            // A stall of 3 s, for example, counts as only 0.25 s of game time.
            delta = std::min(std::chrono::duration<float>(now - last).count(), MAX_FRAME_DELTA);
            last = now;
        }
        RunFrame(delta);
        if (strip && m_time.FrameCount() % m_options.screenshotEvery == 0) SaveStripFrame();
        if (m_options.frames && m_time.FrameCount() >= *m_options.frames) {
            // The frame budget ends the run the way a close does, so the game saves.
            RequestClose();
            // Quits without the grace period: the game's focus and quit handlers have already run
            // inside RequestClose. Passing m_exitCode keeps a code one of them set.
            Quit(m_exitCode);
        }
        if (!m_options.headless && m_targetFrameRate > 0) {
            // last still holds this frame's start. At 50 frames per second the budget is 20 ms, so
            // a frame that took 12 ms sleeps 8. The default rate of -1 skips the cap.
            const auto frameBudget = std::chrono::duration<double>(1.0 / m_targetFrameRate);
            const auto spent = Clock::now() - last;
            if (spent < frameBudget) std::this_thread::sleep_for(frameBudget - spent);
        }
    }
    if (!m_options.screenshotPath.empty()) m_renderer->SaveScreenshot(m_options.screenshotPath);
    return m_exitCode;
}

bool Engine::PrepareFrameStrip()
{
    if (m_options.screenshotEvery <= 0 || m_options.screenshotDir.empty()) return false;
    std::error_code error;
    std::filesystem::create_directories(m_options.screenshotDir, error);
    // A failed folder turns the strip off but lets the run go on.
    if (error) {
        Logger::Error("Engine: no folder for the frame strip " + m_options.screenshotDir + ": " + error.message());
        return false;
    }
    return true;
}

// Numbered by frame, zero-padded, so the files sort in playing order.
void Engine::SaveStripFrame()
{
    char name[32];
    // Frame 30 becomes frame_000030.png.
    std::snprintf(name, sizeof name, "frame_%06lld.png", static_cast<long long>(m_time.FrameCount()));
    m_renderer->SaveScreenshot((std::filesystem::path(m_options.screenshotDir) / name).string());
}

} // namespace platform
