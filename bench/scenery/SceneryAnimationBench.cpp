#include "gameplay/scenery/SceneryAnimationManager.h"
#include "gameplay/scenery/SceneryAnimationPeriodicComponent.h"
#include "platform/engine/Engine.h"

#include <benchmark/benchmark.h>

namespace {

// The manager's Update with a full table: 333 pieces of three waves (position, rotation,
// scale), 999 waves in all, each piece moving one transform. Waves run in batches of 4 as the
// game keeps them; the argument picks serial (0) or parallel jobs (1). At this size a task of
// four waves is far cheaper than scheduling it, so the speed-up is bounded by the copy-in and
// write-back on the main thread and the task overhead rather than by the wave maths.
void BM_SceneryAnimationUpdateFullTable(benchmark::State& state)
{
    const auto mode = state.range(0) == 0 ? platform::JobMode::Serial : platform::JobMode::Parallel;
    platform::Engine engine{platform::EngineOptions::Headless()};
    SceneryAnimationManager manager(mode);
    manager.Init(engine);
    for (int i = 0; i < 333; ++i) {
        auto& root = engine.GetScene().CreateObject("piece");
        auto& part = engine.GetScene().CreateObject("part", &root);
        auto& component = root.AddComponent<SceneryAnimationPeriodicComponent>();
        SceneryAnimationPeriodicComponent::InputStruct wave;
        wave.m_period = 1.0f + static_cast<float>(i % 9) * 0.25f;
        wave.m_offset = {0.3f, 0.2f};
        auto turn = wave;
        turn.SetApplyTo(ApplyToType::ROTATION);
        turn.m_offset = {8.0f, 0.0f};
        auto pulse = wave;
        pulse.SetApplyTo(ApplyToType::SCALE);
        pulse.SetCoordinates(CoordinateSystem::POLAR);
        component.m_params = {wave, turn, pulse};
        component.m_transforms = {platform::Ref<platform::SceneObject>(&part)};
        manager.StartAnim(component);
    }
    for (auto _ : state) manager.Update();
    state.counters["waves"] = manager.AnimationCount();
    state.SetLabel(mode == platform::JobMode::Serial ? "serial" : "jobs");
}
BENCHMARK(BM_SceneryAnimationUpdateFullTable)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
