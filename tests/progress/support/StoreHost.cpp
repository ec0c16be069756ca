/*
 * Sets up a headless engine with settings in memory and a host that loads no game, for testing
 * progress classes on their own.
 */
#include "StoreHost.h"

#include "core/host/GameBoot.h"
#include "core/sound/Sound.h"
#include "platform/scene/Scene.h"

namespace progress_tests {

// Finishes as soon as it runs, so the host's load has nothing to wait for.
platform::Routine StoreHost::CoLoadGame() { co_return; }

HostFixture::HostFixture()
{
    platform::EngineOptions options;
    options.headless = true;
    auto clock = std::make_unique<platform::ManualClock>(START, std::chrono::hours{1});
    m_clock = clock.get();
    m_engine = std::make_unique<platform::Engine>(options, std::move(clock));
    auto store = std::make_unique<platform::MemorySettingsStore>();
    // Kept before Install takes the store over; the fixture only borrows it.
    m_store = store.get();
    LGF::GameBoot::Install(*m_engine, std::move(store));
    m_engine->GetScene().CreateObject("Host").AddComponent<StoreHost>();
    // Takes the new host through one frame before a test asks for its save.
    Frames(1);
}

HostFixture::~HostFixture()
{
    m_engine.reset();
    LGF::Sound::Shutdown();
}

void HostFixture::Frames(int count)
{
    for (int i = 0; i < count; ++i) m_engine->RunFrame(1.0f / 60.0f);
}

} // namespace progress_tests
