#include "core/host/GameBoot.h"
#include "core/sound/Sound.h"
#include "gameplay/root/Game.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/log/Logger.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/MemorySettingsStore.h"
#include "progress/prizes/PrizeMachine.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

// Every allocation of the process is counted, so a benchmark can show that its loop makes none.
namespace {
std::atomic<long long> g_allocations{0};
} // namespace

// Out of line: where GCC inlines a new and a delete into one caller, it reports the malloc and
// the free inside them as a mismatched pair.
[[gnu::noinline]] void* operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) { return operator new(size); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int BALLS_PER_MACHINE = 8;

// Both machines in view at the start pillar, eight balls each, their spinners turning.
class MachinesInView {
public:
    MachinesInView()
    {
        m_previousSink = platform::Logger::SwapSink([](platform::LogLevel, std::string_view) {});
        platform::EngineOptions options;
        options.headless = true;
        m_engine = std::make_unique<platform::Engine>(options);
        LGF::GameBoot::Install(*m_engine, std::make_unique<platform::MemorySettingsStore>());
        Game::RegisterComponents(m_engine->GetComponents());
        LGF::GameBoot::LoadFirstScene(*m_engine);
        for (int i = 0; i < 400 && !(Game::Instance() && Game::Instance()->IsInited()); ++i) Frame();
        head = Game::GetPrizeMachine(PrizeManager::PrizeBirdType::HEAD);
        coins = Game::GetPrizeMachine(PrizeManager::PrizeBirdType::COIN);
        if (!head || !coins) return;
        // States would send one machine away; the bench shows both, so it places them itself.
        for (PrizeMachine* machine : {head, coins}) {
            machine->EnsureIsClose();
            machine->PrepareForSpin();
            const char* id = machine == head ? "revive" : "coins50";
            while (machine->PrizeObjectCount() < BALLS_PER_MACHINE) {
                auto record = std::make_shared<PrizeRecord>();
                record->prize.itemId = id;
                record->state = PrizeRecord::State::NORMAL;
                m_records.push_back(record);
                machine->AddPrizeObject(record, false);
            }
            machine->SetSpinnerVelocity(PrizeMachine::SPIN_SPEED);
        }
        for (int i = 0; i < 120; ++i) Frame();
    }
    ~MachinesInView()
    {
        m_engine.reset();
        LGF::Sound::Shutdown();
        platform::Logger::SwapSink(m_previousSink);
    }
    bool Ready() const { return head && coins && head->PrizeObjectCount() + coins->PrizeObjectCount() == 2 * BALLS_PER_MACHINE; }
    void Frame() { m_engine->RunFrame(1.0f / 60.0f); }
    void Steer()
    {
        head->FixedUpdate();
        coins->FixedUpdate();
    }
    void PhysicsStep() { m_engine->Physics().FixedStep(platform::Time::FIXED_DELTA); }

    PrizeMachine* head = nullptr;
    PrizeMachine* coins = nullptr;

private:
    platform::Logger::Sink m_previousSink;
    std::unique_ptr<platform::Engine> m_engine;
    std::vector<PrizeHandle> m_records;
};

// One physics step of both machines: their steering and the world stepping the sixteen balls
// against the turning spinners.
void BM_PrizeMachinesPhysicsStep(benchmark::State& state)
{
    MachinesInView scene;
    if (!scene.Ready()) {
        state.SkipWithError("the machines or their balls are missing");
        return;
    }
    for (auto _ : state) {
        scene.Steer();
        scene.PhysicsStep();
    }
}
BENCHMARK(BM_PrizeMachinesPhysicsStep)->Unit(benchmark::kMicrosecond);

// The steering alone; "allocations" counts what it allocates per step (none is the goal).
void BM_PrizeMachineSteering(benchmark::State& state)
{
    MachinesInView scene;
    if (!scene.Ready()) {
        state.SkipWithError("the machines or their balls are missing");
        return;
    }
    scene.Steer(); // the first step may size what later steps reuse
    const long long before = g_allocations.load(std::memory_order_relaxed);
    for (auto _ : state) scene.Steer();
    const long long made = g_allocations.load(std::memory_order_relaxed) - before;
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PrizeMachineSteering)->Unit(benchmark::kNanosecond);

} // namespace
