/*
 * Each test prepares temporary asset and data folders, points the engine options at them and runs
 * GameBoot::Run, then judges the run by its exit status, the captured log and what is left behind.
 * The failing starts vary the templates or spoil the data folder before the engine exists. The
 * last test calls GameBoot::Install alone and queries the services directly, without running a
 * frame.
 */
#include "core/host/GameBoot.h"

#include "core/host/GameLGF.h"
#include "core/host/Main.h"
#include "core/localisation/Localisation.h"
#include "core/sound/SoundSystem.h"
#include "platform/data/AssetPaths.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/log/LogCapture.h"
#include "platform/storage/SqliteSettingsStore.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

// The application's own start: the first scene of the game's assets, the host from its
// template, sixty headless frames, then the quit that the frame budget asks for.
namespace {

// The game's assets with the framework's stand-in as the host the first scene names, so the
// framework boots alone, the way the app does.
void CopyAssetsWithStandInHost(const std::filesystem::path& to)
{
    // Working on a copy lets the tests replace single files without touching the real assets.
    std::filesystem::copy(platform::AssetPaths::DefaultRoot(), to, std::filesystem::copy_options::recursive);
    // Opening the stream truncates the host template if the copy brought one along. The temporary
    // stream is closed at the end of the statement, so the file is complete before an engine reads
    // it.
    std::ofstream(to / "templates" / "Game.json")
        << R"({"name": "Game", "components": [{"type": "LGF.StandInGame", "fields": {"m_version": 1}}]})";
}

} // namespace

TEST(GameBoot, TheAppBootsTheHostFromItsTemplateAndLogsTheLoad)
{
    testing_support::TempDir assets;
    testing_support::TempDir data;
    CopyAssetsWithStandInHost(assets.Path());
    // Set before the engine runs because the start-up language follows the locale when no choice
    // is stored. The value stays set for later tests in the same process.
    setenv("LC_ALL", "en_GB.UTF-8", 1);
    platform::EngineOptions options;
    options.headless = true;
    options.frames = 60;
    options.dataDir = data.Path().string();
    options.assetRoot = assets.Path().string();
    platform::LogCapture log;
    // Starts at a value that is not success, so the check for 0 needs a real result from Run.
    int exitCode = -1;
    {
        // The host lives as long as the engine. It is examined inside this scope, and after the
        // scope the instance must be null again.
        platform::Engine engine(options);
        exitCode = LGF::GameBoot::Run(engine);
        ASSERT_NE(LGF::GameLGF::InstanceLGF(), nullptr);
        EXPECT_TRUE(LGF::GameLGF::InstanceLGF()->IsInited());
        EXPECT_EQ(LGF::GameLGF::InstanceLGF()->GetSceneObject().Name(), "Game");
    }
    EXPECT_EQ(exitCode, 0);
    // The translation tables name the start-up language (no stored choice, an English test locale).
    const std::vector<std::string> expected = {"Localisation: language en", "LGF OnLoadBegin", "LGF OnLoadUpdate 0",
                                               "LGF OnLoadUpdate 1", "LGF OnLoadComplete"};
    // The whole log is compared, so an extra warning during a normal start fails the test as well.
    EXPECT_EQ(log.Texts(), expected);
    EXPECT_TRUE(std::filesystem::exists(data.Path() / platform::SqliteSettingsStore::kFileName));
    EXPECT_EQ(LGF::GameLGF::InstanceLGF(), nullptr);
}

TEST(GameBoot, AMissingFirstSceneEndsTheRunWithAFailure)
{
    // Stays empty, so even the first scene's template "Boot" cannot be found.
    testing_support::TempDir assets;
    testing_support::TempDir data;
    platform::EngineOptions options;
    options.headless = true;
    options.frames = 5;
    options.dataDir = data.Path().string();
    options.assetRoot = assets.Path().string();
    platform::Engine engine(options);
    platform::LogCapture log;
    EXPECT_NE(LGF::GameBoot::Run(engine), 0);
    EXPECT_TRUE(log.Contains("Resource: no template 'Boot'"));
}

namespace {

// Creates missing parent folders first, since a stream cannot create them. An existing file is
// replaced, and binary mode keeps the text byte for byte.
void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

struct BrokenStart {
    // Also used as the name of the generated test, so it may hold only letters and digits.
    const char* name;
    std::map<std::string, std::string> templates; // under templates/, by name
    const char* line;                             // logged besides the start-up failure
};

// GoogleTest finds this by argument-dependent lookup, so it has to be in the same namespace as
// BrokenStart. Without it a failing case would be printed as raw bytes.
void PrintTo(const BrokenStart& c, std::ostream* out) { *out << c.name; }

class GameBootBrokenStart : public ::testing::TestWithParam<BrokenStart> {};

} // namespace

// A game that never gets its host is a failed start, not an empty run that reports success.
TEST_P(GameBootBrokenStart, EndsTheRunWithAFailureAndAnErrorLine)
{
    testing_support::TempDir assets;
    testing_support::TempDir data;
    // The asset folder holds only the templates of the case, with no sound bank or settings.
    for (const auto& [name, text] : GetParam().templates) WriteFile(assets.Path() / "templates" / (name + ".json"), text);
    platform::EngineOptions options = platform::EngineOptions::Headless();
    options.frames = 5;
    options.dataDir = data.Path().string();
    options.assetRoot = assets.Path().string();
    platform::LogCapture log;
    // Starts as success, so a Run that reports no failure cannot pass.
    int exitCode = 0;
    {
        platform::Engine engine(options);
        exitCode = LGF::GameBoot::Run(engine);
    }
    EXPECT_EQ(exitCode, LGF::Main::STARTUP_FAILURE_EXIT_CODE);
    // Two lines are expected: one for the cause, which differs per case, and the common one that
    // says the start failed.
    EXPECT_TRUE(log.Contains(GetParam().line)) << ::testing::PrintToString(log.Texts());
    EXPECT_TRUE(log.Contains("LGF Main: Start-up failed: no game host after boot"));
}

// The first case has no host template, and in the second it is cut off in the middle of its JSON.
// In the third the named template loads but holds LGF.Main and no host, which gives the same line
// as a missing one. In the last the component list of "Boot" is ignored, so the failure must be
// reported even though LGF.Main never gets to look for a host.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameBootBrokenStart,
    ::testing::Values(
        BrokenStart{"MissingHostTemplate",
                    {{"Boot", R"({"name": "Main", "components": [{"type": "LGF.Main", "fields": {"pathToGame": "Game"}}]})"}},
                    "LGF Main: Did not find game resource at Game"},
        BrokenStart{"UnreadableHostTemplate",
                    {{"Boot", R"({"name": "Main", "components": [{"type": "LGF.Main", "fields": {"pathToGame": "Game"}}]})"},
                     {"Game", R"({"name": "Game", "components": [)"}},
                    "Resource: 'templates/Game.json' is not valid JSON."},
        BrokenStart{"BootNamesItselfAsTheHost",
                    {{"Boot", R"({"name": "Main", "components": [{"type": "LGF.Main", "fields": {"pathToGame": "Boot"}}]})"}},
                    "LGF Main: Did not find game resource at Boot"},
        BrokenStart{"BootComponentsAsAnObject",
                    {{"Boot", R"({"name": "Main", "components": {"type": "LGF.Main", "fields": {"pathToGame": "Game"}}})"}},
                    "Resource: template 'Boot': object 'Main': 'components' is not a list, ignoring it"}),
    [](const auto& info) { return std::string(info.param.name); });

// Progress that cannot be kept is said at the start and at the end, and a headless run ends
// with its own status so automation notices.
TEST(GameBoot, AStoreThatCannotBeOpenedSaysProgressIsNotKeptAndEndsWithItsStatus)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*spoil)(const std::filesystem::path& dataDir);
        std::string dataDir; // relative to the temp folder
    };
    // Both cases stop the database from being opened by ordinary file system means: in one a
    // folder sits where the database file belongs, in the other a file sits where the data folder
    // belongs, so nothing can be created below it.
    const Case cases[] = {
        {"the database path is a folder",
         [](const std::filesystem::path& dir) {
             std::filesystem::create_directories(dir / platform::SqliteSettingsStore::kFileName / "inside");
         },
         "data"},
        {"the data folder is a file", [](const std::filesystem::path& dir) { WriteFile(dir, "not a folder"); }, "data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir temp;
        testing_support::TempDir assets;
        CopyAssetsWithStandInHost(assets.Path());
        const std::filesystem::path dataDir = temp.Path() / c.dataDir;
        // Has to happen before Run, which opens the store. The data folder does not exist yet at
        // this point, so the case decides what is found there.
        c.spoil(dataDir);
        platform::EngineOptions options = platform::EngineOptions::Headless();
        options.frames = 30;
        options.dataDir = dataDir.string();
        options.assetRoot = assets.Path().string();
        platform::LogCapture log;
        int exitCode = 0;
        {
            platform::Engine engine(options);
            exitCode = LGF::GameBoot::Run(engine);
        }
        // The game did run, so this is neither success nor the start-up failure status.
        EXPECT_EQ(exitCode, LGF::GameBoot::PROGRESS_NOT_KEPT_EXIT_CODE);
        const auto texts = log.Texts();
        ASSERT_FALSE(texts.empty());
        EXPECT_TRUE(log.Contains("Save: no stored settings could be opened; progress made in this run will not be kept"))
            << ::testing::PrintToString(texts);
        // Read after the engine is gone, so this must stay the last line even after shutdown.
        EXPECT_EQ(texts.back(), "Save: the stored settings could not be opened; the progress of this run was not kept");
        EXPECT_TRUE(log.Contains("LGF OnLoadComplete")) << "the game itself still runs";
    }
}

// Templates, physics settings, translation tables and the sound bank all come from the
// engine's asset root, never from the folder the build was made in.
TEST(GameBoot, EveryAssetComesFromTheEngineAssetRoot)
{
    testing_support::TempDir assets;
    testing_support::TempDir data;
    // The copy comes first and the replacements after it. In the other order the copy would fail,
    // as it does not overwrite files that already exist.
    CopyAssetsWithStandInHost(assets.Path());
    // Only Default collides with itself here. Player is known as layer 8 but appears in no pair.
    WriteFile(assets.Path() / "settings" / "physics.json",
              R"({"layers": {"0": "Default", "8": "Player"}, "collide": [["Default", "Default"]]})");
    WriteFile(assets.Path() / "i18n" / "en.json", R"({"GAME/OK": "Right you are"})");
    WriteFile(assets.Path() / "audio" / "bank.json", R"({"events": {}})");
    setenv("LC_ALL", "en_GB.UTF-8", 1);
    platform::EngineOptions options = platform::EngineOptions::Headless();
    options.dataDir = data.Path().string();
    options.assetRoot = assets.Path().string();
    platform::Engine engine(options);
    // Installing is enough to load the physics settings, the translations and the sound bank. The
    // store is opened separately and its ownership passes to Install.
    LGF::GameBoot::Install(engine, LGF::GameBoot::OpenStoredSettings(data.Path()).store);

    const int player = engine.Physics().Matrix().LayerIndex("Player");
    ASSERT_EQ(player, 8);
    EXPECT_FALSE(engine.Physics().Matrix().Collides(player, player)) << "the build's own settings make players collide";
    // The text exists only in the replaced en.json, so it proves both the folder and the language
    // chosen from the locale.
    EXPECT_EQ(LGF::Localisation::GetString("GAME/OK", false), "Right you are");
    auto* sound = engine.FindSystem<LGF::SoundSystem>();
    ASSERT_NE(sound, nullptr);
    EXPECT_FALSE(sound->Audio().HasEvent("event:/Crowd/chatter")) << "the build's own bank has this event";
}
