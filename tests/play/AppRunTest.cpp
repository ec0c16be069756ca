#include "gameplay/root/BoppleApp.h"
#include "platform/log/LogCapture.h"
#include "platform/storage/SqliteSettingsStore.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// The app as a player starts it: the stored settings `stored` holds (none for a new player), a
// scripted finger, a screenshot at the end. The screenshot is kept next to the test binary.
struct AppRun {
    int exitCode = -1;
    std::vector<std::string> lines;
    std::filesystem::path screenshot;
};

AppRun RunApp(const std::string& script, int frames, const std::string& screenshotName,
              const std::map<std::string, std::string>& stored = {})
{
    testing_support::TempDir work;
    if (!stored.empty()) {
        std::filesystem::create_directories(work.Path() / "data");
        auto store = platform::SqliteSettingsStore::Open(work.Path() / "data" / platform::SqliteSettingsStore::kFileName);
        for (const auto& [key, value] : stored) store->SetString(key, value);
    }
    const auto scriptPath = work.Path() / "input.txt";
    std::ofstream(scriptPath) << script;
    AppRun run;
    run.screenshot = std::filesystem::path(BOPPLE_TEST_TOOLS_DIR) / screenshotName;
    std::filesystem::remove(run.screenshot);
    std::vector<std::string> args{"bopple",          "--headless",        "--frames",
                                  std::to_string(frames), "--input-script",    scriptPath.string(),
                                  "--screenshot",    run.screenshot.string(), "--data-dir",
                                  (work.Path() / "data").string()};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    platform::LogCapture log;
    run.exitCode = BoppleApp::Main(static_cast<int>(argv.size()), argv.data());
    run.lines = log.Texts();
    return run;
}

std::vector<std::string> HostLines(const std::vector<std::string>& lines)
{
    std::vector<std::string> host;
    for (const std::string& line : lines)
        if (line.rfind("LGF ", 0) == 0) host.push_back(line);
    return host;
}

constexpr const char* PREPARING_INTERSTITIAL = "Adverts: AdProviderBase: Preparing an Interstitial";
constexpr const char* REWARDED_LOADED = "Adverts : SDK callback Loaded on the Rewarded listener";

std::ptrdiff_t Count(const AppRun& run, const std::string& text)
{
    return std::count(run.lines.begin(), run.lines.end(), text);
}

// A new player has not played long enough for adverts: the game's gates keep the provider from
// fetching any, though the host starts the advert layer all the same.
TEST(AppRun, AdvertsStartWithTheHostButANewPlayerFetchesNone)
{
    const AppRun run = RunApp("", 300, "app_adverts_new_player.png");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(Count(run, "Adverts : Is user identified in Mainland China - False"), 1);
    EXPECT_EQ(Count(run, "Adverts : Initialising Ad providers"), 1);
    EXPECT_EQ(Count(run, PREPARING_INTERSTITIAL), 0) << "under two minutes of play";
    EXPECT_EQ(Count(run, REWARDED_LOADED), 0) << "under a minute and a half of play";
}

// Past both play times (and with rewarded adverts left on) the provider asks for its first
// adverts on its own timers.
TEST(AppRun, APlayerPastThePlayTimesFetchesTheFirstAdverts)
{
    const AppRun run = RunApp("", 300, "app_adverts.png",
                              {{"stats", R"({"m_keys":["gameTimeExTut"],"m_values":[200.0]})"}});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(Count(run, "Adverts : Initialising Ad providers"), 1);
    EXPECT_EQ(Count(run, PREPARING_INTERSTITIAL), 1) << "2 s in, with an interstitial slot";
    EXPECT_EQ(Count(run, REWARDED_LOADED), 1) << "the simulator fills after 1 s";
}

TEST(AppRun, ANewPlayersFirstStartLoadsTheGame)
{
    const AppRun run = RunApp("30 press 360 640\n32 release 360 640\n", 600, "app_first_start.png");
    EXPECT_EQ(run.exitCode, 0);
    const std::vector<std::string> expected{"LGF OnLoadUpdate 0",   "LGF OnLoadUpdate 0.1", "LGF OnLoadUpdate 0.2",
                                            "LGF OnLoadUpdate 0.3", "LGF OnLoadUpdate 0.4", "LGF OnLoadUpdate 0.5",
                                            "LGF OnLoadUpdate 0.6", "LGF OnLoadUpdate 0.7", "LGF OnLoadUpdate 1"};
    EXPECT_EQ(HostLines(run.lines), expected);
    ASSERT_TRUE(std::filesystem::exists(run.screenshot));
    EXPECT_GT(std::filesystem::file_size(run.screenshot), 0u);
}

} // namespace
