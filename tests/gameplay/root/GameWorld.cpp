#include "GameWorld.h"

#include "core/host/GameBoot.h"
#include "core/sound/Sound.h"
#include "gameplay/root/Game.h"

namespace game_tests {

GameWorld::GameWorld(const std::function<void(platform::SettingsStore&)>& seed)
{
    platform::EngineOptions options;
    options.headless = true;
    m_engine = std::make_unique<platform::Engine>(options);
    auto store = std::make_unique<platform::MemorySettingsStore>();
    m_store = store.get();
    if (seed) seed(*store);
    LGF::GameBoot::Install(*m_engine, std::move(store));
    Game::RegisterComponents(m_engine->GetComponents());
}

GameWorld::~GameWorld()
{
    m_engine.reset();
    LGF::Sound::Shutdown();
}

bool GameWorld::Boot() { return LGF::GameBoot::LoadFirstScene(*m_engine); }

void GameWorld::Frames(int count)
{
    for (int i = 0; i < count; ++i) m_engine->RunFrame(1.0f / 60.0f);
}

bool GameWorld::RunUntilLoaded(int limit)
{
    for (int i = 0; i < limit && !(GameObject() && GameObject()->IsInited()); ++i) Frames(1);
    return GameObject() && GameObject()->IsInited();
}

Game* GameWorld::GameObject() const { return Game::Instance(); }

} // namespace game_tests
