/*
 * Checks what the SQLite store does with its file: values last across closing and reopening, a
 * missing or empty file becomes a new store without a log line, and a file it cannot use is moved
 * aside, reported and replaced. Each bad-file case writes one kind of unusable file; a shared test
 * then opens it, compares the moved file with the original bytes and reopens the replacement. The
 * helpers that build databases close them before the bytes are read or changed.
 */
#include "platform/log/LogCapture.h"
#include "platform/storage/SqliteSettingsStore.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <random>

using namespace platform;
using testing_support::TempDir;

namespace {

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::filesystem::path> MovedAside(const std::filesystem::path& dir)
{
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        // Searching back from position 0 can match only at the start, so this is a starts-with
        // test.
        if (entry.path().filename().string().rfind("settings.db.corrupt-", 0) == 0)
            found.push_back(entry.path());
    }
    return found;
}

std::string RandomBytes(std::size_t count)
{
    // The fixed seed gives the same bytes in each run; the cast below keeps the low eight bits of
    // each number.
    std::mt19937 random(7);
    std::string bytes(count, '\0');
    for (auto& byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

// A real store file whose b-tree pages are then overwritten in the middle.
void MakeDamagedStore(const std::filesystem::path& file)
{
    {
        // The inner scope closes the store before its file is read as plain bytes.
        auto store = SqliteSettingsStore::Open(file);
        ASSERT_NE(store, nullptr);
        for (int i = 0; i < 300; ++i)
            store->SetString("key-" + std::to_string(i), std::string(500, 'a' + i % 26));
    }
    std::string bytes = ReadBytes(file);
    // 300 values of 500 characters make about 150,000 bytes, well past the 12,288 needed here. The
    // fill covers bytes 8192 to 12287 and leaves the file header whole, so the file still looks
    // like a SQLite database.
    ASSERT_GT(bytes.size(), 3 * 4096u);
    std::fill(bytes.begin() + 2 * 4096, bytes.begin() + 3 * 4096, '\xAA');
    WriteBytes(file, bytes);
}

// A healthy SQLite database that is not ours.
void MakeForeignDatabase(const std::filesystem::path& file)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The table is called settings but has other columns, so the file is valid and it is the
    // schema that shows it to be foreign.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE settings (name TEXT, colour INTEGER)", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
}

struct BadFileCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
};

void PrintTo(const BadFileCase& badFile, std::ostream* out)
{
    *out << badFile.name;
}

class SqliteSettingsStoreBadFile : public ::testing::TestWithParam<BadFileCase> {};

} // namespace

TEST(SqliteSettingsStore, ValuesSurviveReopening)
{
    TempDir dir;
    const auto file = dir.Path() / SqliteSettingsStore::kFileName;
    {
        auto store = SqliteSettingsStore::Open(file);
        ASSERT_NE(store, nullptr);
        store->SetInt("QUALITY", 2);
        store->SetInt64("seen", 1LL << 60);
        store->SetFloat("volume", 0.75f);
        store->SetString("stats", R"({"m_runs":3})");
        store->SetString("gone", "x");
        store->DeleteKey("gone");
        store->Flush();
        // Written after the last Flush, so closing the store must be enough to keep it.
        store->SetInt("after-flush", 9);
    }
    auto store = SqliteSettingsStore::Open(file);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("QUALITY"), 2);
    EXPECT_EQ(store->GetInt64("seen"), 1LL << 60);
    EXPECT_EQ(store->GetFloat("volume"), 0.75f);
    EXPECT_EQ(store->GetString("stats"), R"({"m_runs":3})");
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_EQ(store->GetInt("after-flush"), 9);
}

TEST(SqliteSettingsStore, MissingOrEmptyFileGivesAFreshStoreQuietly)
{
    TempDir dir;
    LogCapture capture;
    const auto missing = dir.Path() / "missing.db";
    const auto empty = dir.Path() / "empty.db";
    // SQLite treats a file of zero bytes as a new, empty database.
    WriteBytes(empty, "");
    for (const auto& file : {missing, empty}) {
        auto store = SqliteSettingsStore::Open(file);
        ASSERT_NE(store, nullptr) << file;
        EXPECT_FALSE(store->HasKey("anything"));
        EXPECT_TRUE(store->SetInt("works", 1));
        EXPECT_EQ(store->GetInt("works"), 1);
    }
    EXPECT_TRUE(std::filesystem::exists(missing));
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_TRUE(MovedAside(dir.Path()).empty());
}

TEST(SqliteSettingsStore, NoStoreWhereTheFolderDoesNotExist)
{
    TempDir dir;
    LogCapture capture;
    // SQLite creates a missing file but not a missing folder, so this opening fails.
    auto store = SqliteSettingsStore::Open(dir.Path() / "no-such-folder" / "settings.db");
    EXPECT_EQ(store, nullptr);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(capture.Lines()[0].text.find("Settings: cannot open"), std::string::npos);
}

TEST_P(SqliteSettingsStoreBadFile, IsLoggedKeptAsideAndReplacedByAWorkingStore)
{
    TempDir dir;
    const auto file = dir.Path() / SqliteSettingsStore::kFileName;
    GetParam().make(file);
    // Taken before Open, which moves the file away.
    const std::string original = ReadBytes(file);

    // Capture starts once the bad file is made, since the DamagedPages case opens a store of its
    // own and only the lines of the Open below should count.
    LogCapture capture;
    auto store = SqliteSettingsStore::Open(file);
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, LogLevel::Error);
    const std::string line = capture.Lines()[0].text;
    EXPECT_NE(line.find("Settings: '" + file.string() + "' is not a usable settings database"),
        std::string::npos) << line;

    auto moved = MovedAside(dir.Path());
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_NE(line.find(moved[0].string()), std::string::npos) << line;
    EXPECT_TRUE(ReadBytes(moved[0]) == original) << "the bad file must be kept as it was";

    // DamagedPages wrote key-1 before the damage, so here it shows that nothing is carried over
    // into the replacement.
    EXPECT_FALSE(store->HasKey("key-1"));
    EXPECT_TRUE(store->SetString("fresh", "works"));
    // Closes the replacement and forgets the first error line, so that the second opening must
    // find a usable file and log nothing.
    store.reset();
    capture.Clear();
    store = SqliteSettingsStore::Open(file);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetString("fresh"), "works");
    EXPECT_TRUE(capture.Lines().empty());
}

// HeaderThenGarbage joins the 16-byte SQLite signature, its closing zero included, to 4080 random
// bytes, 4096 in all. The explicit 16 keeps that zero in the string.
INSTANTIATE_TEST_SUITE_P(Cases, SqliteSettingsStoreBadFile,
    ::testing::Values(
        BadFileCase {"PlainText", [](const auto& file) { WriteBytes(file, "not a database\n"); }},
        BadFileCase {"RandomBytes", [](const auto& file) { WriteBytes(file, RandomBytes(8192)); }},
        BadFileCase {"HeaderThenGarbage",
            [](const auto& file) { WriteBytes(file, std::string("SQLite format 3\0", 16) + RandomBytes(4080)); }},
        BadFileCase {"DamagedPages", [](const auto& file) { MakeDamagedStore(file); }},
        BadFileCase {"ForeignSchema", [](const auto& file) { MakeForeignDatabase(file); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqliteSettingsStore, ASecondBadFileIsKeptBesideTheFirst)
{
    TempDir dir;
    const auto file = dir.Path() / SqliteSettingsStore::kFileName;
    LogCapture capture;
    for (const char* text : {"first bad file", "second bad file"}) {
        WriteBytes(file, text);
        ASSERT_NE(SqliteSettingsStore::Open(file), nullptr);
    }
    auto moved = MovedAside(dir.Path());
    ASSERT_EQ(moved.size(), 2u);
    std::vector<std::string> contents {ReadBytes(moved[0]), ReadBytes(moved[1])};
    // A directory is listed in no set order, so the contents are sorted before they are compared.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string> {"first bad file", "second bad file"}));
}
