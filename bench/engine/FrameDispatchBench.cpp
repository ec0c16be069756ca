/*
 * Times whole frames of a headless engine whose components do almost nothing, so the figure
 * reflects the cost of reaching them. Each component does one multiplication or addition per
 * callback on its own float.
 */
#include "platform/engine/Engine.h"

#include <benchmark/benchmark.h>

namespace {

class Spinner : public platform::Component {
public:
    void Update() override { m_angle += 1.0f; }
    void LateUpdate() override { m_angle *= 0.999f; }

private:
    float m_angle = 0.0f;
};

// One headless frame with 10,000 updating components spread over 1,000 objects.
void BM_FrameDispatch10000Components(benchmark::State& state)
{
    platform::EngineOptions options;
    options.headless = true;
    platform::Engine engine(options);
    for (int object = 0; object < 1000; ++object) {
        platform::SceneObject& node = engine.GetScene().CreateObject("Node");
        for (int i = 0; i < 10; ++i) node.AddComponent<Spinner>();
    }
    for (auto _ : state) engine.RunFrame(1.0f / 60.0f);
    // Counts components, not frames, so the reported rate is components per second.
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameDispatch10000Components)->Unit(benchmark::kMicrosecond);

} // namespace
