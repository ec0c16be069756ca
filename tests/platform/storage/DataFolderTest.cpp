/*
 * Checks which data folder is chosen from an override and environment variables, and that the
 * chosen folder is then created. Choose runs over a table of cases with a made-up environment, so
 * the real one has no influence, while Prepare works in a temporary folder on disk. Log lines are
 * counted because a relative XDG path or the lack of a source must be reported, whereas an
 * ordinary fallback stays silent.
 */
#include "platform/log/LogCapture.h"
#include "platform/storage/DataFolder.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

using namespace platform;

namespace {

// The returned lookup owns its map, so it does not depend on the caller's. An absent name gives
// nullopt and an empty entry gives an empty string, which keeps unset and set-to-nothing apart.
DataFolder::Environment FakeEnvironment(std::map<std::string, std::string> values)
{
    return [values = std::move(values)](const char* name) -> std::optional<std::string> {
        auto found = values.find(name);
        if (found == values.end())
            return std::nullopt;
        return found->second;
    };
}

struct ChoiceCase {
    const char* name;
    std::optional<std::filesystem::path> overrideFolder;
    std::map<std::string, std::string> environment;
    std::optional<std::filesystem::path> expected;
    std::size_t logLines;
};

void PrintTo(const ChoiceCase& choice, std::ostream* out)
{
    *out << choice.name;
}

class DataFolderChoice : public ::testing::TestWithParam<ChoiceCase> {};

} // namespace

TEST_P(DataFolderChoice, FollowsOverrideThenXdgThenHome)
{
    const auto& choice = GetParam();
    LogCapture capture;
    EXPECT_EQ(DataFolder::Choose(choice.overrideFolder, FakeEnvironment(choice.environment)), choice.expected);
    EXPECT_EQ(capture.Lines().size(), choice.logLines);
}

// The override is taken as it is, while XDG_DATA_HOME and HOME get a subfolder appended. Empty
// values count as unset and log nothing; a relative XDG path is passed over with one log line.
INSTANTIATE_TEST_SUITE_P(Cases, DataFolderChoice,
    ::testing::Values(
        ChoiceCase {"OverrideWins", "/data/here", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}}, "/data/here", 0},
        ChoiceCase {"Xdg", std::nullopt, {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}}, "/xdg/bopple", 0},
        ChoiceCase {"EmptyOverrideIsNone", "", {{"XDG_DATA_HOME", "/xdg"}}, "/xdg/bopple", 0},
        ChoiceCase {"EmptyXdgFallsToHome", std::nullopt, {{"XDG_DATA_HOME", ""}, {"HOME", "/home/u"}},
            "/home/u/.local/share/bopple", 0},
        ChoiceCase {"RelativeXdgIgnored", std::nullopt, {{"XDG_DATA_HOME", "rel"}, {"HOME", "/home/u"}},
            "/home/u/.local/share/bopple", 1},
        ChoiceCase {"Home", std::nullopt, {{"HOME", "/home/u"}}, "/home/u/.local/share/bopple", 0},
        ChoiceCase {"Nothing", std::nullopt, {}, std::nullopt, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataFolder, PrepareCreatesTheFolderWithItsParents)
{
    testing_support::TempDir dir;
    auto folder = DataFolder::Prepare(std::nullopt, FakeEnvironment({{"XDG_DATA_HOME", (dir.Path() / "a" / "b").string()}}));
    ASSERT_TRUE(folder);
    EXPECT_EQ(*folder, dir.Path() / "a" / "b" / "bopple");
    EXPECT_TRUE(std::filesystem::is_directory(*folder));
    EXPECT_EQ(DataFolder::Prepare(*folder, FakeEnvironment({})), folder) << "an existing folder is fine";
}

TEST(DataFolder, PrepareRefusesAPathThatIsAFile)
{
    testing_support::TempDir dir;
    const auto file = dir.Path() / "taken";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Prepare runs.
    std::ofstream(file) << "x";
    LogCapture capture;
    EXPECT_FALSE(DataFolder::Prepare(file, FakeEnvironment({})));
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(capture.Lines()[0].text.find("Data folder: cannot create"), std::string::npos);
}
