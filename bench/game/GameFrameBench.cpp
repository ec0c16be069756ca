#include "core/host/GameBoot.h"
#include "core/sound/Sound.h"
#include "gameplay/root/Game.h"
#include "gameplay/states/GameStateHome.h"
#include "platform/engine/Engine.h"
#include "platform/log/Logger.h"
#include "platform/storage/MemorySettingsStore.h"

#include <benchmark/benchmark.h>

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
        LGF::GameBoot::Install(*m_engine, std::make_unique<platform::MemorySettingsStore>());
        Game::RegisterComponents(m_engine->GetComponents());
        LGF::GameBoot::LoadFirstScene(*m_engine);
        for (int i = 0; i < 400 && !(Game::Instance() && Game::Instance()->IsInited() &&
                                     Game::StateCurrentId() == "home" && Game::StateHome().ReadyToStart());
             ++i)
            Frame();
        if (playing && Game::StateCurrentId() == "home") Game::StateHome().StartGame();
    }
    ~LoadedGame()
    {
        m_engine.reset();
        LGF::Sound::Shutdown();
        platform::Logger::SwapSink(m_previousSink);
    }
    void Frame() { m_engine->RunFrame(1.0f / 60.0f); }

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

} // namespace
