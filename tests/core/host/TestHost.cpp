/*
 * Implements the scripted hosts and the small world the host tests run in. Building a world
 * creates the engine on a temporary asset folder, installs the game services with a counting
 * store, registers the test hosts and writes the two templates that Boot follows. The component
 * registry creates the hosts, so a recording host reaches its world through a static script
 * pointer, which allows one world at a time.
 */
#include "TestHost.h"

#include "core/host/LarkBuildGame.h"
#include "core/sound/Sound.h"
#include "platform/data/AssetPaths.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/routine/RoutineWaits.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace host_tests {

// Set by the HostWorld constructor and cleared by its destructor. A recording host may run only
// between the two.
HostScript* RecordingHost::s_script = nullptr;

void RecordingHost::OnGameConstructed()
{
    // The tag is a member of the derived class, so its text in the journal shows that the hook
    // runs after the whole object is built and not from the base constructor.
    Record(fmt::format("constructed {} save={} instance={}", m_derivedTag, Save() != nullptr, InstanceLGF() == this));
}

void RecordingHost::OnGamePreInit()
{
    // Recorded before the throw, so the journal shows the hook was reached even when it fails.
    Record("OnGamePreInit");
    if (s_script->throwInPreInit) throw std::runtime_error("pre-initialisation broke");
}

void RecordingHost::Init()
{
    Record("Init");
    GameLGF::Init();
}

void RecordingHost::OnGameLoadBegin()
{
    Record("OnGameLoadBegin");
    GameLGF::OnGameLoadBegin();
}

void RecordingHost::OnGameLoadUpdate(float prog)
{
    Record(fmt::format("OnGameLoadUpdate {}", prog));
    GameLGF::OnGameLoadUpdate(prog);
}

void RecordingHost::OnGameLoadComplete()
{
    // Both values are noted now because later frames change them: the first once-a-second pass may
    // turn the online state off.
    s_script->onlineAtLoadComplete = IsOnline();
    s_script->initedAtLoadComplete = IsInited();
    Record("OnGameLoadComplete");
}

platform::Routine RecordingHost::CoLoadGame()
{
    Record("CoLoadGame");
    // Giving up one frame first means the exception below leaves a resumed coroutine and not the
    // call that started it.
    co_await platform::NextFrame{};
    if (s_script->throwInLoadStep) throw std::runtime_error("a load step broke");
    // The switch is read again while waiting, so a test can let loading go on by clearing it.
    co_await platform::While{[] { return s_script->holdLoading; }};
    Record("CoLoadGame end");
}

void RecordingHost::OnGameUpdate()
{
    // Counts every call but records only the first, which keeps the journal the same length
    // however many frames run.
    if (s_script->updates++ == 0) Record("OnGameUpdate");
}

void RecordingHost::OnGameUpdateFixed()
{
    if (s_script->fixedUpdates++ == 0) Record("OnGameUpdateFixed");
}

void RecordingHost::OnGameUpdateOnSecond()
{
    if (s_script->onSeconds++ == 0) Record("OnGameUpdateOnSecond");
}

void RecordingHost::OnGameSave() { ++s_script->saves; }

void RecordingHost::SetUpLocalNotifications() { ++s_script->notifications; }

void RecordingHost::OnLeavingApp() { ++s_script->leaving; }

void RecordingHost::OnReturningToApp() { ++s_script->returning; }

platform::Routine LoadStepsHost::CoLoadGame()
{
    // Seven steps, one per frame. The framework reports 0 and 1 around them.
    for (float progress : {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f}) {
        OnGameLoadUpdate(progress);
        co_await platform::NextFrame{};
    }
}

HostWorld::HostWorld(const std::string& hostComponentType, const std::string& pathToGame)
{
    // Comes before anything that could create a host, since the hosts write through this pointer
    // without checking it.
    RecordingHost::s_script = &m_script;
    platform::EngineOptions options;
    options.headless = true;
    options.assetRoot = m_assets.Path().string();
    // The host plays sounds on its buses, so its asset root holds the game's sound bank.
    std::filesystem::copy(platform::AssetPaths::DefaultRoot() / "audio", m_assets.Path() / "audio",
                          std::filesystem::copy_options::recursive);
    m_engine = std::make_unique<platform::Engine>(options);
    auto store = std::make_unique<CountingStore>();
    // Ownership moves to Install below, so this plain pointer is valid only while the installed
    // store lives.
    m_store = store.get();
    // The callback reads the member at each call, so a test can change the connection in the
    // middle of a run.
    LGF::GameBoot::Install(*m_engine, std::move(store), [this] { return reachable; });
    auto& registry = m_engine->GetComponents();
    auto recording = registry.Register<RecordingHost>("Test.RecordingHost");
    // Adds the inherited fields to the test host. Without them its template could not set
    // m_version or the build number.
    LGF::LarkBuildGame::RegisterFields(recording);
    registry.Register<LoadStepsHost>("Test.LoadStepsHost");

    // Doubled braces are how fmt writes a literal brace; only the single pair is filled in. The
    // path goes into the JSON unescaped, so it must not hold quotes or backslashes.
    WriteTemplate("Boot", fmt::format(R"({{"name": "Main", "components": [{{"type": "LGF.Main", "fields": {{"pathToGame": "{}"}}}}]}})",
                                      pathToGame));
    WriteTemplate("TestGame", fmt::format(R"({{"name": "Host", "components": [{{"type": "{}", "fields": {{"m_version": 7}}}}]}})",
                                          hostComponentType));
}

HostWorld::~HostWorld()
{
    m_engine.reset();
    LGF::Sound::Shutdown();
    RecordingHost::s_script = nullptr;
}

// Replaces a template of the same name. It has an effect only if it is called before the template
// is loaded.
void HostWorld::WriteTemplate(const std::string& name, const std::string& json)
{
    const auto file = m_assets.Path() / "templates" / (name + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << json;
}

void HostWorld::JournalServices()
{
    // Service calls go to the same journal as the host's hooks, so their order relative to each
    // other can be checked.
    m_store->journal = &m_script.journal;
    LGF::Sound::SetBackend(&m_sound);
}

bool HostWorld::Boot() { return LGF::GameBoot::LoadFirstScene(*m_engine); }

void HostWorld::Frames(int count)
{
    for (int i = 0; i < count; ++i) m_engine->RunFrame(1.0f / 60.0f);
}

bool HostWorld::RunUntil(const std::function<bool()>& done, int limit)
{
    // The condition is tested before each frame, so no frame runs if it already holds. The test
    // after the loop counts a success that came with the last allowed frame.
    for (int i = 0; i < limit && !done(); ++i) m_engine->RunFrame(1.0f / 60.0f);
    return done();
}

} // namespace host_tests
