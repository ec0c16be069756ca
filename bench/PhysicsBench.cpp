// Steps one scene of 300 bodies through the engine's physics layer and through raw Box2D,
// and reports how much the layer adds.
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <fmt/format.h>

#include <chrono>
#include <memory>

namespace {

using namespace platform;

constexpr int BODY_COUNT = 300;
constexpr int STEPS = 300;
constexpr float STEP = 0.02f;

Vector2 Spot(int i) { return {static_cast<float>(i % 20) * 1.1f - 11.0f, 1.0f + static_cast<float>(i / 20) * 1.1f}; }

struct LayerScene {
    std::unique_ptr<Engine> engine;

    LayerScene()
    {
        EngineOptions options;
        options.headless = true;
        engine = std::make_unique<Engine>(options);
        engine->Physics().SetMatrix(CollisionMatrix{});
        engine->Physics().SetGravity({0.0f, -50.0f});
        Scene& scene = engine->GetScene();
        SceneObject& ground = scene.CreateObject("ground");
        ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        ground.AddComponent<BoxCollider2D>().SetSize({30.0f, 1.0f});
        for (int i = 0; i < BODY_COUNT; ++i) {
            SceneObject& object = scene.CreateObject("body");
            const Vector2 p = Spot(i);
            object.GetTransform().SetPosition({p.x, p.y, 0.0f});
            object.AddComponent<Rigidbody2D>();
            if (i % 2) object.AddComponent<CircleCollider2D>().SetRadius(0.5f);
            else object.AddComponent<BoxCollider2D>().SetSize({1.0f, 1.0f});
        }
    }
    void Step() { engine->Physics().FixedStep(STEP); }
};

struct RawScene {
    b2World world{{0.0f, -50.0f}};

    RawScene()
    {
        b2BodyDef groundDef;
        groundDef.position = {0.0f, -0.5f};
        b2PolygonShape groundShape;
        groundShape.SetAsBox(15.0f, 0.5f);
        world.CreateBody(&groundDef)->CreateFixture(&groundShape, 0.0f);
        for (int i = 0; i < BODY_COUNT; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            const Vector2 p = Spot(i);
            def.position = {p.x, p.y};
            def.angularDamping = 0.05f;
            b2Body* body = world.CreateBody(&def);
            b2FixtureDef fixture;
            b2PolygonShape box;
            b2CircleShape circle;
            box.SetAsBox(0.5f, 0.5f);
            circle.m_radius = 0.5f;
            fixture.shape = i % 2 ? static_cast<const b2Shape*>(&circle) : &box;
            // Unit mass, as the layer gives every body by default.
            fixture.density = i % 2 ? 1.0f / (b2_pi * 0.25f) : 1.0f;
            fixture.friction = 0.4f;
            body->CreateFixture(&fixture);
        }
    }
    void Step() { world.Step(STEP, 8, 3); }
};

template <typename SceneType>
double SecondsFor()
{
    SceneType scene;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < STEPS; ++i) scene.Step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_PhysicsRawBox2D(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(SecondsFor<RawScene>());
}
BENCHMARK(BM_PhysicsRawBox2D)->Unit(benchmark::kMillisecond);

void BM_PhysicsEngineLayer(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(SecondsFor<LayerScene>());
}
BENCHMARK(BM_PhysicsEngineLayer)->Unit(benchmark::kMillisecond);

// Both in one run, alternating, best of several rounds each.
void BM_PhysicsLayerOverhead(benchmark::State& state)
{
    double raw = 1e9, layer = 1e9;
    for (auto _ : state) {
        raw = std::min(raw, SecondsFor<RawScene>());
        layer = std::min(layer, SecondsFor<LayerScene>());
    }
    const double ratio = layer / raw;
    state.counters["layer_over_raw"] = ratio;
    fmt::print("physics layer / raw Box2D over {} steps of {} bodies: {:.3f} ({:+.1f} %)\n", STEPS, BODY_COUNT, ratio,
               (ratio - 1.0) * 100.0);
}
BENCHMARK(BM_PhysicsLayerOverhead)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
