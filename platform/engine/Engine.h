#pragma once

#include "platform/engine/Clock.h"
#include "platform/engine/EngineOptions.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/Input.h"
#include "platform/engine/InputScript.h"
#include "platform/engine/Time.h"
#include "platform/events/Event.h"
#include "platform/routine/Scheduler.h"
#include "platform/scene/Scene.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <vector>

namespace platform {

class Display;
class PhysicsWorld;
class Renderer;
class ComponentRegistry;
class TemplateLibrary;
class TweenEngine;
class UiSystem;
class AssetPaths;

// Owns the window (or headless surface), the scene, the clocks and every subsystem, and runs
// the frame: events, fixed steps, per-frame hooks, routines, tweens and delayed calls, late
// hooks, deferred destruction, draw.
class Engine {
public:
    // Without a clock of its own, a windowed engine reads the device's clock and a headless one
    // a FrameClock that its frames move.
    explicit Engine(EngineOptions options = {}, std::unique_ptr<Clock> clock = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const EngineOptions& Options() const { return m_options; }
    bool IsHeadless() const { return m_options.headless; }
    Scene& GetScene() { return *m_scene; }
    Scheduler& GetScheduler() { return m_scheduler; }
    Time& GetTime() { return m_time; }
    Input& GetInput() { return m_input; }
    const Clock& GetClock() const { return *m_clock; }
    Display* GetDisplay() const { return m_display.get(); }
    ComponentRegistry& GetComponents() { return *m_components; }
    TemplateLibrary& GetTemplates() { return *m_templates; }
    TweenEngine& Tweens() { return *m_tweens; }
    UiSystem& Ui() { return *m_ui; }
    const AssetPaths& Assets() const { return *m_assets; }
    PhysicsWorld& Physics() { return *m_physics; }
    platform::Renderer& Renderer() { return *m_renderer; }
    int ScreenWidth() const { return m_screenWidth; }
    int ScreenHeight() const { return m_screenHeight; }

    template <typename T, typename... Args>
    T& AddSystem(Args&&... args)
    {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        m_systems.push_back(std::move(system));
        return ref;
    }
    template <typename T>
    T* FindSystem() const
    {
        for (const auto& system : m_systems)
            if (auto* typed = dynamic_cast<T*>(system.get())) return typed;
        return nullptr;
    }

    // One whole frame with this much unscaled time since the last one.
    void RunFrame(float unscaledDelta);
    // Runs frames until Quit; the exit code of the process.
    int Run();
    void Quit(int exitCode = 0);
    bool IsQuitting() const { return m_quitting; }
    // What the window's close button, SIGINT and SIGTERM do: a focus loss, then a quit
    // request that the game answers by quitting when it has saved.
    void RequestClose();

    void SetTargetFrameRate(int framesPerSecond) { m_targetFrameRate = framesPerSecond; }
    int TargetFrameRate() const { return m_targetFrameRate; }
    void SetVSync(bool on) { m_vsync = on; }
    bool HasFocus() const { return m_hasFocus; }
    void SetInputScript(InputScript script) { m_inputScript = std::move(script); }
    // Steady-clock seconds the last frame spent drawing (clear, every system's draw, present),
    // so a benchmark can tell a frame's update and physics from its drawing.
    double LastDrawSeconds() const { return m_lastDrawSeconds; }
    void SetClearColor(float r, float g, float b);

    Event<bool> FocusChanged;
    // Raised once per close; with no subscriber the engine quits at once.
    Event<> QuitRequested;
    Event<int, int> ScreenResized;

private:
    void MakeDeviceClock();
    void PumpEvents();
    void RunFixedSteps();
    void SetFocus(bool focused);
    void DrawFrame();
    bool PrepareFrameStrip();
    void SaveStripFrame();
    std::optional<nlohmann::json> LoadTemplate(std::string_view name) const;

    EngineOptions m_options;
    std::unique_ptr<Clock> m_clock;
    FrameClock* m_frameClock = nullptr; // m_clock when the engine made it headless
    Time m_time;
    Input m_input;
    Scheduler m_scheduler;
    std::unique_ptr<Display> m_display;
    std::vector<std::unique_ptr<EngineSystem>> m_systems;
    std::unique_ptr<AssetPaths> m_assets;
    std::unique_ptr<ComponentRegistry> m_components;
    std::unique_ptr<TemplateLibrary> m_templates;
    std::unique_ptr<Scene> m_scene;
    TweenEngine* m_tweens = nullptr;
    UiSystem* m_ui = nullptr;
    PhysicsWorld* m_physics = nullptr; // one of m_systems
    platform::Renderer* m_renderer = nullptr;
    InputScript m_inputScript;
    float m_fixedAccumulator = 0.0f;
    int m_targetFrameRate = -1;
    bool m_vsync = false;
    bool m_hasFocus = true;
    bool m_quitting = false;
    bool m_closeRequested = false;
    double m_closeRequestedAt = 0.0;
    int m_exitCode = 0;
    int m_screenWidth;
    int m_screenHeight;
    float m_clear[3] = {0.0f, 0.0f, 0.0f};
    double m_lastDrawSeconds = 0.0;
    EventToken m_destroyToken;
};

} // namespace platform
