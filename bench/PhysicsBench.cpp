// Steps one scene of 300 bodies through the engine's physics layer and through raw Box2D,
// and reports how much the layer adds.
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace platform;

constexpr int BODY_COUNT = 300;
constexpr int STEPS = 300;
// 300 steps of 0.02 simulate six seconds, and both scenes step by this same amount.
constexpr float STEP = 0.02f;
constexpr int ROUNDS = 5;

// Start positions in rows of twenty, 1.1 apart both ways, so shapes one unit wide begin with a gap
// of 0.1 and none overlap. For i = 25 the column is 5 and the row is 1, which gives (-5.5, 2.1).
// Both scenes place their bodies through this function, so index i means the same body in each.
Vector2 Spot(int i) { return {static_cast<float>(i % 20) * 1.1f - 11.0f, 1.0f + static_cast<float>(i / 20) * 1.1f}; }

// Asks for the stays of its object's contacts and counts them.
class StayListener : public Component {
public:
    StayListener() { SetWantsCollisionStay(true); }
    void OnCollisionStay(const Collision2D&) override { ++stays; }
    int stays = 0;
};

// Has the same Step, PositionOf and AwakeAt as RawScene, which is all the measuring templates
// need. Any change to sizes, gravity or body order here has to be made there too, or the two
// simulations drift apart.
struct LayerScene {
    std::unique_ptr<Engine> engine;
    // Borrowed pointers into the engine's scene, usable only while the engine lives; index i is
    // the body placed at Spot(i).
    std::vector<Rigidbody2D*> bodies;

    // With a listener, the ground asks for the stays of every pair it is in.
    explicit LayerScene(bool groundListens = false)
    {
        EngineOptions options;
        options.headless = true;
        engine = std::make_unique<Engine>(options);
        engine->Physics().SetMatrix(CollisionMatrix{});
        engine->Physics().SetGravity({0.0f, -50.0f});
        Scene& scene = engine->GetScene();
        SceneObject& ground = scene.CreateObject("ground");
        // The ground is one unit high and centred at -0.5, so its top lies at y = 0 and the lowest
        // row starts half a unit clear of it.
        ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        ground.AddComponent<BoxCollider2D>().SetSize({30.0f, 1.0f});
        if (groundListens) ground.AddComponent<StayListener>();
        for (int i = 0; i < BODY_COUNT; ++i) {
            SceneObject& object = scene.CreateObject("body");
            const Vector2 p = Spot(i);
            object.GetTransform().SetPosition({p.x, p.y, 0.0f});
            bodies.push_back(&object.AddComponent<Rigidbody2D>());
            // Odd indices become circles and even ones boxes; RawScene picks by the same parity.
            if (i % 2) object.AddComponent<CircleCollider2D>().SetRadius(0.5f);
            else object.AddComponent<BoxCollider2D>().SetSize({1.0f, 1.0f});
        }
    }
    void Step() { engine->Physics().FixedStep(STEP); }
    Vector2 PositionOf(int i) const { return bodies[i]->Position(); }
    bool AwakeAt(int i) const { return bodies[i]->IsAwake(); }
};

// Measure default-constructs its scene type, so the listening variant needs a type of its own
// rather than a constructor argument.
struct LayerSceneWithListener : LayerScene {
    LayerSceneWithListener() : LayerScene(true) {}
};

struct RawScene {
    b2World world{{0.0f, -50.0f}};
    // The world owns these bodies and frees them with itself, so they are never deleted here.
    std::vector<b2Body*> bodies;

    RawScene()
    {
        b2BodyDef groundDef;
        groundDef.position = {0.0f, -0.5f};
        b2PolygonShape groundShape;
        // SetAsBox takes half extents: 15 by 0.5 is the same ground as the layer's 30 by 1.
        groundShape.SetAsBox(15.0f, 0.5f);
        // The layer's colliders all default to the same friction, the ground's too.
        b2FixtureDef groundFixture;
        groundFixture.shape = &groundShape;
        groundFixture.friction = 0.4f;
        world.CreateBody(&groundDef)->CreateFixture(&groundFixture);
        for (int i = 0; i < BODY_COUNT; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            const Vector2 p = Spot(i);
            def.position = {p.x, p.y};
            // Box2D's own default is zero, so the damping has to be set explicitly; unequal
            // damping would show up as drift.
            def.angularDamping = 0.05f;
            b2Body* body = world.CreateBody(&def);
            b2FixtureDef fixture;
            b2PolygonShape box;
            box.SetAsBox(0.5f, 0.5f);
            b2CircleShape circle;
            circle.m_radius = 0.5f;
            // The cast gives both branches a common pointer type. CreateFixture clones the shape,
            // so the local box and circle may go out of scope afterwards.
            fixture.shape = i % 2 ? static_cast<const b2Shape*>(&circle) : &box;
            fixture.density = 1.0f;
            fixture.friction = 0.4f;
            body->CreateFixture(&fixture);
            // Unit mass, as the layer gives every body by default, scaled the same way.
            b2MassData mass;
            body->GetMassData(&mass);
            // The inertia is scaled first, while mass.mass still holds the computed value. A
            // circle of radius 0.5 has mass 0.785 and inertia 0.098, so the factor 1.273 gives an
            // inertia of 0.125; a unit box already has mass 1 and keeps its own.
            mass.I *= 1.0f / mass.mass;
            mass.mass = 1.0f;
            body->SetMassData(&mass);
            bodies.push_back(body);
        }
    }
    void Step() { world.Step(STEP, PhysicsWorld::VELOCITY_ITERATIONS, PhysicsWorld::POSITION_ITERATIONS); }
    Vector2 PositionOf(int i) const { return {bodies[i]->GetPosition().x, bodies[i]->GetPosition().y}; }
    bool AwakeAt(int i) const { return bodies[i]->IsAwake(); }
};

// Kept out of line so a profiler can count the stepping alone (callgrind --toggle-collect).
template <typename SceneType>
[[gnu::noinline]] void RunSteps(SceneType& scene)
{
    for (int i = 0; i < STEPS; ++i) scene.Step();
}

struct Run {
    double seconds = 0.0;
    std::vector<Vector2> positions;
    int awake = 0;
};

// Builds the scene untimed, then times the steps alone.
template <typename SceneType>
Run Measure()
{
    SceneType scene;
    const auto start = std::chrono::steady_clock::now();
    RunSteps(scene);
    Run run;
    // The clock is read before the results are gathered, so copying positions and counting awake
    // bodies stay out of the figure.
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (int i = 0; i < BODY_COUNT; ++i) {
        run.positions.push_back(scene.PositionOf(i));
        run.awake += scene.AwakeAt(i) ? 1 : 0;
    }
    return run;
}

// The comparison holds only while both scenes do the same work.
float Drift(const Run& a, const Run& b)
{
    float drift = 0.0f;
    // The largest distance between matching bodies in their final positions. Both runs must come
    // from Measure, since an empty Run has no positions to index.
    for (int i = 0; i < BODY_COUNT; ++i) drift = std::max(drift, (a.positions[i] - b.positions[i]).Magnitude());
    return drift;
}

void BM_PhysicsRawBox2D(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(Measure<RawScene>().seconds);
}
BENCHMARK(BM_PhysicsRawBox2D)->Unit(benchmark::kMillisecond);

void BM_PhysicsEngineLayer(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(Measure<LayerScene>().seconds);
}
BENCHMARK(BM_PhysicsEngineLayer)->Unit(benchmark::kMillisecond);

// Both in one process, alternating which goes first, best of several rounds each.
template <typename LayerSceneType>
void LayerOverhead(benchmark::State& state, const char* label)
{
    // Start values far above any real run in seconds, so the first round replaces them.
    double raw = 1e9, layer = 1e9;
    float drift = 0.0f;
    int rawAwake = 0, layerAwake = 0;
    int round = 0;
    for (auto _ : state) {
        Run r, l;
        if (round++ % 2 == 0) {
            r = Measure<RawScene>();
            l = Measure<LayerSceneType>();
        } else {
            l = Measure<LayerSceneType>();
            r = Measure<RawScene>();
        }
        // Interference from the machine only adds time, so the minimum is the steadiest estimate.
        // The two minimums may come from different rounds.
        raw = std::min(raw, r.seconds);
        layer = std::min(layer, l.seconds);
        // Drift keeps the worst round, while the awake counts below are overwritten and hold the
        // last one.
        drift = std::max(drift, Drift(r, l));
        rawAwake = r.awake;
        layerAwake = l.awake;
    }
    const double ratio = layer / raw;
    state.counters["layer_over_raw"] = ratio;
    state.counters["raw_ms"] = raw * 1e3;
    state.counters["layer_ms"] = layer * 1e3;
    state.counters["max_drift"] = drift;
    // Sleeping bodies cost less to step, so a different awake count spoils the ratio even when the
    // positions agree to within 0.001.
    if (drift > 1e-3f || rawAwake != layerAwake)
        state.SkipWithError(fmt::format("the scenes diverged: drift {:.4f}, awake {} raw vs {} layer", drift, rawAwake,
                                        layerAwake)
                                .c_str());
    fmt::print("physics layer{} / raw Box2D over {} steps of {} bodies: {:.3f} ({:+.1f} %)\n", label, STEPS, BODY_COUNT,
               ratio, (ratio - 1.0) * 100.0);
}

void BM_PhysicsLayerOverhead(benchmark::State& state) { LayerOverhead<LayerScene>(state, ""); }
// A fixed iteration count stops the library from trying growing counts, so one call runs all the
// rounds and prints one summary line.
BENCHMARK(BM_PhysicsLayerOverhead)->Unit(benchmark::kMillisecond)->Iterations(ROUNDS);

// The ground hears the stays of every body resting on it.
void BM_PhysicsLayerOverheadOneStayListener(benchmark::State& state)
{
    LayerOverhead<LayerSceneWithListener>(state, " with a stay listener");
}
BENCHMARK(BM_PhysicsLayerOverheadOneStayListener)->Unit(benchmark::kMillisecond)->Iterations(ROUNDS);

} // namespace
