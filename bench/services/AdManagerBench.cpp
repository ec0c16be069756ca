/*
 * Times the ad manager's per-frame update in two steady states: both ad types loaded, or both
 * loads still pending. The SDK is simulated and the clock is fixed, and warm-up frames bring the
 * manager to the wanted state. The timed loop then updates the manager alone, so the simulator
 * stays where the warm-up left it.
 */
#include "core/time/ITimeManager.h"
#include "platform/log/Logger.h"
#include "platform/services/ads/AdSdkSimulator.h"
#include "services/ads/AdConfigMobileSdk.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdProviderMobileSdk.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>

namespace {

class BenchTime final : public LGF::ITimeManager {
public:
    DateTime NowSystem() const override { return now; }
    DateTime NowAntiTamper() const override { return now; }
    DateTime now{2025, 1, 1, 12, 0, 0};
};

struct AdWorld {
    explicit AdWorld(bool loading)
        : sdk([] {
            platform::AdSimulatorSettings settings;
            // Pumped delivery goes with the PumpEvents call in Step, which sets the point in the
            // frame where callbacks arrive.
            settings.delivery = platform::CallbackDelivery::Pumped;
            return settings;
        }())
    {
        auto settings = std::make_unique<LGF::AdConfigMobileSdk>();
        for (const auto& [type, id] : {std::pair{LGF::AdOfferType::REWARDED, std::string("rewarded")},
                                       std::pair{LGF::AdOfferType::INTERSTITIAL, std::string("interstitial")}}) {
            LGF::AdOfferTimingConfig::TimingSlot slot;
            slot.id = id;
            slot.adType = type;
            slot.placementSlots = {"postRun"};
            settings->m_offerTimingDefaults.offerSlots.push_back(slot);
        }
        manager.PreInit(std::move(settings), time);
        manager.Init(std::make_unique<LGF::AdProviderMobileSdk>(sdk, nullptr, [] { return 400; }), nullptr);
        // Loading: both fetched and never answered (the load timers run). Idle: both loaded.
        sdk.Settings().For(platform::AdType::Rewarded).latencySeconds = loading ? 1e9 : 0.0;
        sdk.Settings().For(platform::AdType::Interstitial).latencySeconds = loading ? 1e9 : 0.0;
        // 300 steps of 1/60 s make 5 simulated seconds, far short of the 1e9 s latency, so no load
        // completes in the loading case.
        for (int i = 0; i < 300; ++i) Step();
    }
    // The simulator advances first and its events are pumped next, so the manager's update sees
    // their results in the same frame.
    void Step()
    {
        sdk.Update(1.0 / 60.0);
        sdk.PumpEvents();
        manager.UpdateAds(1.0f / 60.0f);
    }

    // Members are destroyed in reverse order, so the manager goes before the simulator and the
    // clock it was given.
    BenchTime time;
    platform::AdSdkSimulator sdk;
    LGF::AdManager manager;
};

void UpdateAds(benchmark::State& state)
{
    auto previous = platform::Logger::SwapSink([](platform::LogLevel, std::string_view) {});
    AdWorld world(state.range(0) != 0);
    for (auto _ : state) {
        world.manager.UpdateAds(1.0f / 60.0f);
        benchmark::DoNotOptimize(world.manager.IsShowingRewardedVideo());
    }
    state.SetLabel(state.range(0) ? "loading" : "idle, both loaded");
    platform::Logger::SwapSink(std::move(previous));
}

BENCHMARK(UpdateAds)->Arg(0)->Arg(1);

} // namespace
