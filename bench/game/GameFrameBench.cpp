#include "core/host/GameBoot.h"
#include "core/sound/Sound.h"
#include "gameplay/root/Game.h"
#include "gameplay/states/GameStateHome.h"
#include "platform/engine/Engine.h"
#include "platform/log/Logger.h"
#include "platform/storage/MemorySettingsStore.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>

namespace {

// The game on the real assets, loaded, its home entry finished, optionally in a run.
class LoadedGame {
public:
    explicit LoadedGame(bool playing)
    {
        m_previousSink = platform::Logger::SwapSink([](platform::LogLevel, std::string_view) {});
        platform::EngineOptions options;
        options.headless = true;
        m_engine = std::make_unique<platform::Engine>(options);
        auto store = std::make_unique<platform::MemorySettingsStore>();
        // A player who has answered the age question, so no consent dialog holds home up.
        store->SetString("consent", R"({"age":30,"tracking":0,"targettedAds":0,"specialRegions":1})");
        LGF::GameBoot::Install(*m_engine, std::move(store));
        Game::RegisterComponents(m_engine->GetComponents());
        LGF::GameBoot::LoadFirstScene(*m_engine);
        for (int i = 0; i < 400 && !(Game::Instance() && Game::Instance()->IsInited() &&
                                     Game::StateCurrentId() == "home" && Game::StateHome().ReadyToStart());
             ++i)
            Frame();
        if (playing) StartRun();
    }
    ~LoadedGame()
    {
        m_engine.reset();
        LGF::Sound::Shutdown();
        platform::Logger::SwapSink(m_previousSink);
    }
    void Frame() { m_engine->RunFrame(1.0f / 60.0f); }
    // Frames until home lets a run start (or the limit), then starts one; whether it is playing.
    bool StartRun(int limit = 900)
    {
        for (int i = 0; i < limit && !(Game::StateCurrentId() == "home" && Game::StateHome().ReadyToStart()); ++i) Frame();
        if (Game::StateCurrentId() == "home") Game::StateHome().StartGame();
        return IsPlaying();
    }
    static bool IsPlaying() { return Game::StateCurrentId() == "playing"; }

private:
    platform::Logger::Sink m_previousSink;
    std::unique_ptr<platform::Engine> m_engine;
};

void BM_GameFrameHome(benchmark::State& state)
{
    LoadedGame game(false);
    for (auto _ : state) game.Frame();
}
BENCHMARK(BM_GameFrameHome)->Unit(benchmark::kMillisecond);

void BM_GameFramePlaying(benchmark::State& state)
{
    LoadedGame game(true);
    for (auto _ : state) game.Frame();
}
BENCHMARK(BM_GameFramePlaying)->Unit(benchmark::kMillisecond);

constexpr double FRAME_BUDGET_SECONDS = 1.0 / 60.0;

double SecondsOfFrames(LoadedGame& game, int frames)
{
    const auto from = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) game.Frame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count() / frames;
}

// A playing frame (update, physics and headless drawing of a run) measured side by side with the
// home frame of the same process, so the ratio holds on any machine. A run that ends is followed
// by the next one outside the timing; only frames of the state "playing" are timed.
void BM_PlayingFrameAgainstHome(benchmark::State& state)
{
    LoadedGame game(false);
    const double home = SecondsOfFrames(game, 120);
    double playing = 0.0;
    std::int64_t timed = 0;
    if (!game.StartRun()) {
        state.SkipWithError("no run started");
        return;
    }
    for (auto _ : state) {
        if (!LoadedGame::IsPlaying()) {
            state.PauseTiming();
            const bool started = game.StartRun();
            state.ResumeTiming();
            if (!started) {
                state.SkipWithError("the next run did not start");
                break;
            }
        }
        const auto from = std::chrono::steady_clock::now();
        game.Frame();
        playing += std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
        ++timed;
    }
    const double perFrame = timed > 0 ? playing / static_cast<double>(timed) : 0.0;
    state.counters["home_ms"] = home * 1e3;
    state.counters["playing_ms"] = perFrame * 1e3;
    state.counters["playing_vs_home"] = home > 0.0 ? perFrame / home : 0.0;
    state.counters["budget_pct"] = perFrame / FRAME_BUDGET_SECONDS * 100.0;
}
BENCHMARK(BM_PlayingFrameAgainstHome)->Unit(benchmark::kMillisecond)->Iterations(1200);

} // namespace
