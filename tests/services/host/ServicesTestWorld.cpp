/*
 * Builds a headless engine with the framework installed, on a clock, settings store and folders
 * the test controls. The constructor prepares everything up to the first scene, so tests can still
 * write files and change the script before Boot. Templates then lead from the framework's main
 * component to the test host, which reports back through a static pointer to the world's script.
 * The destructor undoes this in a fixed order.
 */
#include "ServicesTestWorld.h"

#include "core/host/GameBoot.h"
#include "core/sound/Sound.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/storage/MemorySettingsStore.h"

#include <chrono>
#include <filesystem>
#include <fstream>

namespace services_tests {

// The engine creates the host from a template, so the script cannot be passed to a constructor and
// goes through this static instead. It holds one world at a time.
ServicesScript* TestServicesHost::s_script = nullptr;

void TestServicesHost::OnGamePreInit()
{
    s_script->journal.push_back("OnGamePreInit");
    tuning.InitRemoteConfig();
}

void TestServicesHost::OnGameLoadComplete()
{
    // A copy taken at this moment, so a value applied in a later frame cannot pass for one that
    // was there in time.
    s_script->countAtLoadComplete = tuning.m_count;
    s_script->journal.push_back("OnGameLoadComplete");
}

// With loadFrames at 4 the callback runs four times, each time before the routine gives up the
// frame; with 0 loading ends without waiting.
platform::Routine TestServicesHost::CoLoadGame()
{
    for (int frame = 0; frame < s_script->loadFrames; ++frame) {
        if (s_script->onLoadFrame) s_script->onLoadFrame();
        co_await platform::NextFrame{};
    }
}

std::optional<LGF::AnalyticsProviderBase::UserData> TestServicesHost::AnalyticsGetUserData()
{
    if (!s_script->withUserData) return std::nullopt;
    return LGF::AnalyticsProviderBase::UserData{"test-user", UserInfo()->GetFirstVersion(), Version()};
}

ServicesTestWorld::ServicesTestWorld(const std::string& storedConsent,
                                     const std::vector<std::pair<std::string, std::string>>& stored)
{
    // Set before the engine exists, because the host's overrides use it without a null check.
    TestServicesHost::s_script = &m_script;
    platform::EngineOptions options = platform::EngineOptions::Headless();
    options.assetRoot = m_assets.Path().string();
    auto clock = std::make_unique<platform::ManualClock>(std::chrono::sys_days{std::chrono::year{2024} / 5 / 10} +
                                                             std::chrono::hours{10},
                                                         std::chrono::hours{1});
    // The engine takes ownership in the next step; this plain pointer stays good as long as the
    // engine lives. m_store is kept the same way.
    m_clock = clock.get();
    m_engine = std::make_unique<platform::Engine>(options, std::move(clock));
    auto store = std::make_unique<platform::MemorySettingsStore>();
    // Empty text leaves the key unset, which is not the same as storing an empty record.
    if (!storedConsent.empty()) store->SetString("consent", storedConsent);
    for (const auto& [key, text] : stored) store->SetString(key, text);
    m_store = store.get();
    // The lambda reads `reachable` each time it is asked, so a test can go offline in the middle
    // of a run.
    LGF::GameBoot::Install(*m_engine, std::move(store), [this] { return reachable; }, m_data.Path());
    auto host = m_engine->GetComponents().Register<TestServicesHost>("Test.ServicesHost");
    LGF::LarkBuildGame::RegisterFields(host);
    // The names form a chain: Boot points to TestGame through pathToGame, and TestGame uses the
    // type name registered above. A change to one name must be made in both places.
    WriteTemplate("Boot", R"({"name": "Main", "components": [{"type": "LGF.Main", "fields": {"pathToGame": "TestGame"}}]})");
    WriteTemplate("TestGame", R"({"name": "Host", "components": [{"type": "Test.ServicesHost", "fields": {"m_version": 7}}]})");
}

ServicesTestWorld::~ServicesTestWorld()
{
    // The engine goes first, while the script and folders its host may use are still there. Sound
    // is shut down after it, and the static pointer is cleared last.
    m_engine.reset();
    LGF::Sound::Shutdown();
    TestServicesHost::s_script = nullptr;
}

void ServicesTestWorld::WriteTemplate(const std::string& name, const std::string& json)
{
    const auto file = m_assets.Path() / "templates" / (name + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << json;
}

void ServicesTestWorld::WriteSettings(const std::string& name, const std::string& json)
{
    const auto file = m_assets.Path() / "settings" / (name + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << json;
}

void ServicesTestWorld::WriteRemoteValues(const std::string& json)
{
    std::ofstream(m_data.Path() / LGF::ServiceStandIns::REMOTE_CONFIG_FILE) << json;
}

bool ServicesTestWorld::Boot() { return LGF::GameBoot::LoadFirstScene(*m_engine); }

void ServicesTestWorld::Frames(int count)
{
    // The step is fixed, so counts convert to game time: 60 frames make one second, however fast
    // the machine is.
    for (int i = 0; i < count; ++i) m_engine->RunFrame(1.0f / 60.0f);
}

bool ServicesTestWorld::RunUntil(const std::function<bool()>& done, int limit)
{
    // `done` is asked before each frame, so a condition that already holds runs none. It is asked
    // once more at the end, so it must be harmless to repeat. The default limit of 600 frames is
    // ten seconds of game time.
    for (int i = 0; i < limit && !done(); ++i) m_engine->RunFrame(1.0f / 60.0f);
    return done();
}

} // namespace services_tests
