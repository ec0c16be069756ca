#include "platform/engine/Engine.h"
#include "platform/video/Camera.h"
#include "platform/video/ParticleSystem.h"
#include "platform/video/Renderer.h"
#include "platform/video/SortingLayers.h"
#include "platform/video/SpriteLibrary.h"
#include "platform/video/SpriteRenderer.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace platform;

namespace {

// One frame of 2,000 rotated sprites sharing a texture and 200 particles at 540x960, headless
// on the OpenGL renderer; each iteration reads one pixel back so the GPU work is counted.
void BM_DrawFrame2000Sprites200Particles(benchmark::State& state)
{
    EngineOptions options;
    options.headless = true;
    Engine engine(options);
    Scene& scene = engine.GetScene();
    SceneObject& cameraObject = scene.CreateObject("camera");
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<Camera>().fieldOfView = 90.0f;

    auto coin = engine.Renderer().Sprites().Load("sprites/coin.svg", 64);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-5.5f, 5.5f), y(-10.0f, 10.0f), z(0.0f, 30.0f), angle(0.0f, 360.0f);
    for (int i = 0; i < 2000; ++i) {
        SceneObject& object = scene.CreateObject("sprite");
        object.GetTransform().SetPosition({x(random), y(random), z(random)});
        object.GetTransform().SetEulerAngles({0, 0, angle(random)});
        auto& sprite = object.AddComponent<SpriteRenderer>();
        sprite.SetSprite(coin);
        sprite.SetSortingLayerId(SortingLayers::Level);
    }
    SceneObject& emitter = scene.CreateObject("particles");
    auto& particles = emitter.AddComponent<ParticleSystem>();
    particles.looping = true;
    particles.maxParticles = 200;
    particles.rateOverTime = 400.0f;
    particles.startLifetime = 5.0f;
    particles.spread = 180.0f;
    particles.SetSortingLayerId(SortingLayers::Player);
    for (int i = 0; i < 60; ++i) engine.RunFrame(1.0f / 60.0f);

    for (auto _ : state) {
        engine.RunFrame(1.0f / 60.0f);
        Uint8 pixel[4];
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(engine.Renderer().Sdl(), &one, SDL_PIXELFORMAT_ABGR8888, pixel, 4);
        benchmark::DoNotOptimize(pixel);
    }
    state.counters["particles"] = static_cast<double>(particles.ParticleCount());
    state.counters["drawCalls"] = engine.Renderer().LastDrawCalls();
    state.SetLabel(engine.Renderer().BackendName());
}

} // namespace

BENCHMARK(BM_DrawFrame2000Sprites200Particles)->Unit(benchmark::kMillisecond)->MinTime(2.0);
