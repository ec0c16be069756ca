#include "platform/engine/Engine.h"
#include "platform/video/Camera.h"
#include "platform/video/Display.h"
#include "platform/video/ParticleSystem.h"
#include "platform/video/RenderContext.h"
#include "platform/video/Renderer.h"
#include "platform/video/SortingLayers.h"
#include "platform/video/SpriteLibrary.h"
#include "platform/video/SpriteRenderer.h"

#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

using namespace platform;

namespace {

// What one SDL_RenderGeometry call drew, kept to send again by hand.
struct GeometryCall {
    SDL_Texture* texture;
    SDL_BlendMode blend;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

// While set, every geometry call the renderer makes is copied here.
std::vector<GeometryCall>* g_recording = nullptr;

using RenderGeometryFunction = int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int);

RenderGeometryFunction SdlRenderGeometry()
{
    static const auto real = reinterpret_cast<RenderGeometryFunction>(dlsym(RTLD_NEXT, "SDL_RenderGeometry"));
    return real;
}

} // namespace

// The benchmark stands between the renderer and SDL (this definition comes before the shared
// library's), so the raw frame below sends exactly the textures and vertices the renderer sent.
extern "C" DECLSPEC int SDLCALL SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture,
                                                   const SDL_Vertex* vertices, int num_vertices, const int* indices,
                                                   int num_indices)
{
    if (g_recording) {
        GeometryCall call{texture, SDL_BLENDMODE_NONE, {vertices, vertices + num_vertices}, {}};
        if (indices) call.indices.assign(indices, indices + num_indices);
        if (texture) SDL_GetTextureBlendMode(texture, &call.blend);
        else SDL_GetRenderDrawBlendMode(renderer, &call.blend);
        g_recording->push_back(std::move(call));
    }
    return SdlRenderGeometry()(renderer, texture, vertices, num_vertices, indices, num_indices);
}

namespace {

constexpr int SPRITES = 2000;
constexpr int PARTICLES = 200;
constexpr int ROUNDS = 10;
constexpr int FRAMES_PER_ROUND = 60;

// 2,000 rotated sprites sharing a texture and 200 particles at 540x960, headless on the
// OpenGL renderer, warmed up until the emitter is full.
struct DrawScene {
    DrawScene() : engine(EngineOptions::Headless())
    {
        Scene& scene = engine.GetScene();
        SceneObject& cameraObject = scene.CreateObject("camera");
        cameraObject.GetTransform().SetPosition({0, 0, -10});
        camera = &cameraObject.AddComponent<Camera>();
        camera->fieldOfView = 90.0f;

        auto coin = engine.Renderer().Sprites().Load("sprites/coin.svg", 64);
        std::mt19937 random(7);
        std::uniform_real_distribution<float> x(-5.5f, 5.5f), y(-10.0f, 10.0f), z(0.0f, 30.0f), angle(0.0f, 360.0f);
        for (int i = 0; i < SPRITES; ++i) {
            SceneObject& object = scene.CreateObject("sprite");
            object.GetTransform().SetPosition({x(random), y(random), z(random)});
            object.GetTransform().SetEulerAngles({0, 0, angle(random)});
            auto& sprite = object.AddComponent<SpriteRenderer>();
            sprite.SetSprite(coin);
            sprite.SetSortingLayerId(SortingLayers::Level);
        }
        SceneObject& emitter = scene.CreateObject("particles");
        particles = &emitter.AddComponent<ParticleSystem>();
        particles->looping = true;
        particles->maxParticles = PARTICLES;
        particles->rateOverTime = 400.0f;
        particles->startLifetime = 5.0f;
        particles->spread = 180.0f;
        particles->SetSortingLayerId(SortingLayers::Player);
        for (int i = 0; i < 60; ++i) engine.RunFrame(1.0f / 60.0f);
    }

    // One pixel read back, so the GPU work of the frame is counted.
    void Finish()
    {
        Uint8 pixel[4];
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(engine.Renderer().Sdl(), &one, SDL_PIXELFORMAT_ABGR8888, pixel, 4);
        benchmark::DoNotOptimize(pixel);
    }

    // The frame as the engine draws it, with its geometry calls recorded.
    std::vector<GeometryCall> RecordFrame()
    {
        std::vector<GeometryCall> calls;
        g_recording = &calls;
        engine.RunFrame(1.0f / 60.0f);
        g_recording = nullptr;
        return calls;
    }

    // The same frame by hand: the camera's clear, the recorded calls straight to SDL, flush.
    void RawFrame(const std::vector<GeometryCall>& calls)
    {
        Display& display = *engine.GetDisplay();
        SDL_Renderer* sdl = engine.Renderer().Sdl();
        display.Clear(0.0f, 0.0f, 0.0f);
        const SDL_Color background = ToSdlColor(camera->backgroundColor);
        SDL_SetRenderDrawColor(sdl, background.r, background.g, background.b, background.a);
        SDL_RenderClear(sdl);
        for (const GeometryCall& call : calls) {
            if (call.texture) SDL_SetTextureBlendMode(call.texture, call.blend);
            else SDL_SetRenderDrawBlendMode(sdl, call.blend);
            SdlRenderGeometry()(sdl, call.texture, call.vertices.data(), static_cast<int>(call.vertices.size()),
                                call.indices.empty() ? nullptr : call.indices.data(),
                                static_cast<int>(call.indices.size()));
        }
        display.Present();
    }

    Engine engine;
    Camera* camera = nullptr;
    ParticleSystem* particles = nullptr;
};

// The largest difference of any channel between two read-back frames.
int LargestDifference(const PixelImage& a, const PixelImage& b)
{
    if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size()) return 255;
    int largest = 0;
    for (std::size_t i = 0; i < a.rgba.size(); ++i) largest = std::max(largest, std::abs(a.rgba[i] - b.rgba[i]));
    return largest;
}

void BM_DrawFrame2000Sprites200Particles(benchmark::State& state)
{
    DrawScene scene;
    for (auto _ : state) {
        scene.engine.RunFrame(1.0f / 60.0f);
        scene.Finish();
    }
    state.counters["particles"] = static_cast<double>(scene.particles->ParticleCount());
    state.counters["drawCalls"] = scene.engine.Renderer().LastDrawCalls();
    state.SetLabel(scene.engine.Renderer().BackendName());
}
BENCHMARK(BM_DrawFrame2000Sprites200Particles)->Unit(benchmark::kMillisecond)->MinTime(2.0);

template <typename DrawOne>
double SecondsPerFrame(DrawScene& scene, DrawOne drawOne)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < FRAMES_PER_ROUND; ++i) {
        drawOne();
        scene.Finish();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / FRAMES_PER_ROUND;
}

// The engine's whole frame (hooks, particles, sorting, batching, drawing) against sending the
// same geometry straight to SDL; both in one process, alternating which goes first, best of
// several rounds each. Measured here about 1.2 (7 ms against 6 ms on llvmpipe): the GPU's
// share is the same in both, and the rest is the engine's own work a frame: projecting and
// sorting 2,200 renderers, building their vertices, and moving the particles.
void BM_DrawRendererOverRaw(benchmark::State& state)
{
    DrawScene scene;
    const std::vector<GeometryCall> calls = scene.RecordFrame();
    const PixelImage rendered = scene.engine.Renderer().ReadPixels();
    scene.RawFrame(calls);
    const PixelImage raw = scene.engine.Renderer().ReadPixels();
    const int difference = LargestDifference(rendered, raw);

    double rendererSeconds = 1e9, rawSeconds = 1e9;
    int round = 0;
    auto renderer = [&] { return SecondsPerFrame(scene, [&] { scene.engine.RunFrame(1.0f / 60.0f); }); };
    auto direct = [&] { return SecondsPerFrame(scene, [&] { scene.RawFrame(calls); }); };
    for (auto _ : state) {
        if (round++ % 2 == 0) {
            rendererSeconds = std::min(rendererSeconds, renderer());
            rawSeconds = std::min(rawSeconds, direct());
        } else {
            rawSeconds = std::min(rawSeconds, direct());
            rendererSeconds = std::min(rendererSeconds, renderer());
        }
    }
    const double ratio = rendererSeconds / rawSeconds;
    std::size_t vertices = 0;
    for (const auto& call : calls) vertices += call.vertices.size();
    state.counters["renderer_over_raw"] = ratio;
    state.counters["renderer_ms"] = rendererSeconds * 1e3;
    state.counters["raw_ms"] = rawSeconds * 1e3;
    state.counters["geometry_calls"] = static_cast<double>(calls.size());
    state.counters["vertices"] = static_cast<double>(vertices);
    state.counters["max_pixel_difference"] = difference;
    if (calls.empty() || difference > 0)
        state.SkipWithError(fmt::format("the frames differ: {} calls, largest channel difference {}", calls.size(),
                                        difference).c_str());
    fmt::print("renderer / raw SDL_RenderGeometry for {} sprites and {} particles ({} calls, {} vertices): {:.2f}\n",
               SPRITES, PARTICLES, calls.size(), vertices, ratio);
}
BENCHMARK(BM_DrawRendererOverRaw)->Unit(benchmark::kMillisecond)->Iterations(ROUNDS);

} // namespace
