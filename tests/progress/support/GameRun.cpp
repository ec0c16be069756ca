/*
 * Sets up a headless engine over a data folder, loads the first scene and steps frames until the
 * game is inited.
 */
#include "GameRun.h"

#include "core/host/GameBoot.h"
#include "core/sound/Sound.h"
#include "gameplay/root/Game.h"

namespace progress_tests {

GameRun::GameRun(const std::filesystem::path& dataFolder, platform::ManualClock::TimePoint start)
{
    platform::EngineOptions options;
    options.headless = true;
    auto clock = std::make_unique<platform::ManualClock>(start, std::chrono::hours{1});
    // Taken before ownership moves to the engine, so the pointer is good only while m_engine
    // lives.
    m_clock = clock.get();
    m_engine = std::make_unique<platform::Engine>(options, std::move(clock));
    LGF::GameBoot::Install(*m_engine, LGF::GameBoot::OpenStoredSettings(dataFolder).store, nullptr, dataFolder);
    Game::RegisterComponents(m_engine->GetComponents());
}

GameRun::~GameRun()
{
    // The engine goes first, so that objects destroyed with it do not outlast the sound system.
    m_engine.reset();
    LGF::Sound::Shutdown();
}

bool GameRun::Start(int frameLimit)
{
    if (!LGF::GameBoot::LoadFirstScene(*m_engine)) return false;
    // There may be no Game yet in the early frames, hence the null test before IsInited. With the
    // default limit of 120 the wait ends after two seconds of game time.
    for (int i = 0; i < frameLimit && !(Game::Instance() && Game::Instance()->IsInited()); ++i) Frames(1);
    return Game::Instance() && Game::Instance()->IsInited();
}

void GameRun::Frames(int count)
{
    for (int i = 0; i < count; ++i) m_engine->RunFrame(1.0f / 60.0f);
}

Game& GameRun::TheGame() const { return *Game::Instance(); }

} // namespace progress_tests
