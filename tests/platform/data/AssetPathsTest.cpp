/*
 * Checks how AssetPaths turns asset names into paths under one root and loads settings from there.
 * The table of names exercises Resolve and RefusalReason without reading a file, while the
 * AssetPathsFiles tests write real files into a temporary folder and load them as JSON or as a
 * record. A failed load gives an empty result and one log line that tells refused, missing,
 * unparsable and mismatched assets apart, so most tests compare the captured lines as well as the
 * result.
 */
#include "platform/data/AssetPaths.h"
#include "platform/log/LogCapture.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace platform;
using testing_support::TempDir;

namespace {

struct NameCase {
    std::string name;
    bool accepted;
};

// GoogleTest finds this by argument lookup and prints the name in failure messages instead of the
// raw bytes of the struct.
void PrintTo(const NameCase& named, std::ostream* out)
{
    *out << '"' << named.name << '"';
}

class AssetPathsNames : public ::testing::TestWithParam<NameCase> {};

// A record with two defaults, so a test can set one member and see that the other keeps its value.
struct Tuning {
    float m_speed = 1.0f;
    int m_lives = 3;
    static constexpr auto Fields()
    {
        return std::tuple(Field("m_speed", &Tuning::m_speed), Field("m_lives", &Tuning::m_lives));
    }
};

class AssetPathsFiles : public ::testing::Test {
protected:
    AssetPathsFiles()
    {
        std::filesystem::create_directories(m_root / "settings");
    }
    void Write(const std::filesystem::path& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary) << text;
    }

    // The order of these members matters: m_root is built from m_dir, and m_assets from m_root.
    // The folders under the root are made in the constructor body, after m_assets exists.
    TempDir m_dir;
    std::filesystem::path m_root = m_dir.Path() / "assets";
    AssetPaths m_assets {m_root};
    LogCapture m_capture;
};

} // namespace

TEST_P(AssetPathsNames, AreConfinedToTheRoot)
{
    const auto& [name, accepted] = GetParam();
    LogCapture capture;
    AssetPaths assets("/assets/root");
    auto path = assets.Resolve(name);
    EXPECT_EQ(path.has_value(), accepted);
    // Both functions must agree on each name, so a caller can ask for the reason without
    // resolving.
    EXPECT_EQ(AssetPaths::RefusalReason(name).has_value(), !accepted);
    if (accepted) {
        EXPECT_EQ(*path, std::filesystem::path("/assets/root") / name);
        EXPECT_TRUE(capture.Lines().empty());
    } else {
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Lines()[0].level, LogLevel::Error);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(capture.Lines()[0].text.rfind("Resource: '", 0), 0u) << capture.Lines()[0].text;
        EXPECT_NE(capture.Lines()[0].text.find("refused"), std::string::npos);
    }
}

// A ".." between separators is refused even where the path would stay inside the root, as in
// "a//../b". Dots that are only part of a longer segment pass, as in "..hidden". The name with a
// NUL is given its length of 10, because without it the string would end after "a" and the rest
// would go untested.
INSTANTIATE_TEST_SUITE_P(Table, AssetPathsNames,
    ::testing::Values(NameCase {"../x", false}, NameCase {"/etc/passwd", false},
        NameCase {"a\\b", false}, NameCase {"a/../../b", false}, NameCase {"", false},
        NameCase {"..", false}, NameCase {"settings/..", false}, NameCase {"a//../b", false},
        NameCase {"..\\x", false}, NameCase {std::string("a\0/../../b", 10), false},
        NameCase {"settings/inventory", true}, NameCase {"settings/inventory.json", true},
        NameCase {"sprites/head..v2.svg", true}, NameCase {"...", true},
        NameCase {"a/./b", true}, NameCase {"..hidden", true}),
    [](const auto& info) {
        // Test names can't hold slashes or dots, so the index makes them unique, as in
        // "Accepted10".
        return (info.param.accepted ? "Accepted" : "Refused") + std::to_string(info.index);
    });

TEST(AssetPaths, DefaultRootIsTheBuiltInAssetFolder)
{
    EXPECT_EQ(AssetPaths().Root(), std::filesystem::path(BOPPLE_ASSET_DIR));
}

TEST_F(AssetPathsFiles, LoadsASettingsAssetByName)
{
    Write(m_root / "settings" / "inventory.json", R"({"items":[1,2],"name":"bag"})");
    auto json = m_assets.LoadSettingsJson("inventory");
    ASSERT_TRUE(json);
    EXPECT_EQ(JsonText::Dump(*json), R"({"items":[1,2],"name":"bag"})");
    EXPECT_TRUE(m_capture.Lines().empty());
}

TEST_F(AssetPathsFiles, MissingAssetGivesNoneAndTheNotFoundLine)
{
    // A folder with an asset's full name exists on disk, so a bare existence check would wrongly
    // find it.
    std::filesystem::create_directories(m_root / "settings" / "folder.json");
    EXPECT_FALSE(m_assets.LoadSettingsJson("missing"));
    EXPECT_FALSE(m_assets.LoadSettingsJson("folder")) << "a folder is not an asset";
    EXPECT_EQ(m_capture.Texts(), (std::vector<std::string> {"Resource: 'settings/missing.json' not found.",
                                     "Resource: 'settings/folder.json' not found."}));
}

TEST_F(AssetPathsFiles, UnparsableAssetGivesNoneAndALine)
{
    Write(m_root / "settings" / "broken.json", "{\"items\":[1,");
    EXPECT_FALSE(m_assets.LoadSettingsJson("broken"));
    EXPECT_EQ(m_capture.Texts(), std::vector<std::string> {"Resource: 'settings/broken.json' is not valid JSON."});
}

TEST_F(AssetPathsFiles, SettingsNamesCannotReachOutsideTheRoot)
{
    // From the settings folder, "../../secret" leads to exactly this file. It exists and would
    // parse, so a name that slipped through would load it and fail the test.
    Write(m_dir.Path() / "secret.json", R"({"m_lives":99})");
    EXPECT_FALSE(m_assets.LoadSettingsJson("../../secret"));
    EXPECT_FALSE(m_assets.LoadSettings<Tuning>("../../secret"));
    EXPECT_FALSE(m_assets.LoadSettingsJson(""));
    ASSERT_EQ(m_capture.Lines().size(), 3u);
    for (const auto& line : m_capture.Texts())
        EXPECT_NE(line.find("refused"), std::string::npos) << line;
}

TEST_F(AssetPathsFiles, LoadsASettingsRecordOrSaysWhyNot)
{
    Write(m_root / "settings" / "tuning.json", R"({"m_lives":5})");
    Write(m_root / "settings" / "odd.json", R"({"m_lives":"five"})");
    auto tuning = m_assets.LoadSettings<Tuning>("tuning");
    ASSERT_TRUE(tuning);
    EXPECT_EQ(tuning->m_lives, 5);
    EXPECT_EQ(tuning->m_speed, 1.0f);
    EXPECT_TRUE(m_capture.Lines().empty());

    EXPECT_FALSE(m_assets.LoadSettings<Tuning>("odd"));
    EXPECT_EQ(m_capture.Texts(), std::vector<std::string> {"Resource: 'settings/odd.json' does not match its record."});
}
