#include "gameplay/root/BoppleApp.h"
#include "platform/log/LogCapture.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The app as a new player starts it: no stored settings, a scripted finger, a screenshot at
// the end. The screenshot is kept next to the test binary.
struct AppRun {
    int exitCode = -1;
    std::vector<std::string> lines;
    std::filesystem::path screenshot;
};

AppRun RunApp(const std::string& script, int frames, const std::string& screenshotName)
{
    testing_support::TempDir work;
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

TEST(AppRun, AdvertsStartWithTheHostAndFetchTheirFirstAdverts)
{
    const AppRun run = RunApp("", 300, "app_adverts.png");
    EXPECT_EQ(run.exitCode, 0);
    auto count = [&](const std::string& text) { return std::count(run.lines.begin(), run.lines.end(), text); };
    EXPECT_EQ(count("Adverts : Is user identified in Mainland China - False"), 1);
    EXPECT_EQ(count("Adverts : Initialising Ad providers"), 1);
    EXPECT_EQ(count("Adverts: AdProviderBase: Preparing an Interstitial"), 1) << "2 s in, with an interstitial slot";
    EXPECT_EQ(count("Adverts : SDK callback Loaded on the Rewarded listener"), 1) << "the simulator fills after 1 s";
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
