#include "gameplay/level/Level.h"
#include "gameplay/level/LevelChunkManager.h"
#include "gameplay/level/LevelComponents.h"
#include "gameplay/level/ThemeManager.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/video/Camera.h"
#include "platform/video/Renderer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

namespace {

// One frame of the shipped level during a theme cross-fade: the theme step, the level's update
// (spawning and recycling) and the whole frame headless, drawing sky, water and a section of
// pillars at 540x960. Each iteration restarts the fade so every frame blends, and reads one
// pixel back so the GPU work is counted.
void BM_LevelFrameDuringAFade(benchmark::State& state)
{
    platform::EngineOptions options;
    options.headless = true;
    platform::Engine engine(options);
    RegisterLevelComponents(engine.GetComponents());
    auto themes = ThemeManager::Load(engine.Assets());
    int section = 3;
    float cameraX = 10.0f;
    auto* root = engine.GetTemplates().Instantiate("Level");
    Level& level = *root->GetComponent<Level>();
    LevelLinks links;
    links.currentSection = &section;
    links.themes = themes.get();
    links.cameraX = [&cameraX] { return cameraX; };
    level.SetLinks(std::move(links));
    themes->Bind(&engine, &level, &section);
    level.Init(false);

    auto& cameraObject = engine.GetScene().CreateObject("camera");
    cameraObject.GetTransform().SetPosition({10.0f, 12.0f, -20.0f});
    cameraObject.AddComponent<platform::Camera>().fieldOfView = 87.5f;
    for (int i = 0; i < 30; ++i) {
        level.UpdateLevel();
        engine.RunFrame(1.0f / 60.0f);
    }

    for (auto _ : state) {
        if (themes->CurrentTheme().ID() == themes->TargetTheme().ID()) themes->ChangeToNextTheme();
        themes->UpdateTheme();
        level.UpdateLevel();
        engine.RunFrame(1.0f / 60.0f);
        Uint8 pixel[4];
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(engine.Renderer().Sdl(), &one, SDL_PIXELFORMAT_ABGR8888, pixel, 4);
        benchmark::DoNotOptimize(pixel);
    }
    state.counters["pillars"] = static_cast<double>(level.ChunkManager()->GetSpawnedChunks().size());
    state.counters["drawCalls"] = engine.Renderer().LastDrawCalls();
}
BENCHMARK(BM_LevelFrameDuringAFade)->Unit(benchmark::kMillisecond);

} // namespace
