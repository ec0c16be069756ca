#include "harness/FrameCost.h"
#include "harness/QuietLog.h"

#include "gameplay/states/PrizeVisitWorld.h"
#include "platform/random/Random.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using game_tests::PrizeVisitWorld;

// A player whose head machine is due comes home: the store an older player leaves, with the
// prize timer run out. Null when the game did not start.
std::unique_ptr<PrizeVisitWorld> StartVisit()
{
    platform::Random::InitState(2026);
    auto visit = std::make_unique<PrizeVisitWorld>(game_tests::VisitStore{0.0f, 0.0f, 200});
    if (!visit->Start()) return nullptr;
    return visit;
}

// A home frame with a prize machine visiting, whole and split into update and drawing: the
// machine flies in, makes its offer, takes the coins, spins and drops the won egg. Only frames
// of the visit are timed; once one is over the next start-up (outside the timing, which is
// taken by hand) brings the machine again.
void BM_HomeFrameWithPrizeVisit(benchmark::State& state)
{
    const bench::QuietLog quiet;
    auto visit = StartVisit();
    if (!visit) {
        state.SkipWithError("the game did not start");
        return;
    }
    bench::FrameCost cost;
    int visits = 1;
    for (auto _ : state) {
        if (visit->VisitOver()) {
            visit.reset();
            visit = StartVisit();
            ++visits;
            if (!visit) {
                state.SkipWithError("the next start-up failed");
                break;
            }
        }
        const double seconds =
            cost.Time(visit->World().Engine(), [&] { visit->PlayVisit({PrizeVisitWorld::Offer::PAY_COINS}, 1); });
        state.SetIterationTime(seconds);
    }
    cost.Report(state);
    state.counters["visits"] = visits;
}
BENCHMARK(BM_HomeFrameWithPrizeVisit)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1200);

} // namespace
