// The rules every SettingsStore keeps, run against each implementation.
#include "platform/log/LogCapture.h"
#include "platform/storage/MemorySettingsStore.h"
#include "platform/storage/SqliteSettingsStore.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace platform;

namespace {

struct MemoryStoreMaker {
    std::unique_ptr<SettingsStore> Make() { return std::make_unique<MemorySettingsStore>(); }
};

// The maker owns the folder its database lives in, so it must outlive the store it made; the
// fixture's member order sees to that.
struct SqliteStoreMaker {
    testing_support::TempDir dir;
    std::unique_ptr<SettingsStore> Make()
    {
        return SqliteSettingsStore::Open(dir.Path() / SqliteSettingsStore::kFileName);
    }
};

// Runs each contract test once per maker. Members are destroyed in reverse order: the store goes
// first, then the maker with its folder, and last the capture, which was already in place when the
// store was made.
template <typename Maker>
class SettingsStoreContract : public ::testing::Test {
protected:
    void SetUp() override
    {
        store = maker.Make();
        ASSERT_NE(store, nullptr);
    }
    // A contract test must log nothing, the opening of the store included. The message is
    // evaluated only when the check fails, so front() is called only when there is a line to show.
    void TearDown() override { EXPECT_TRUE(capture.Lines().empty()) << capture.Texts().front(); }

    LogCapture capture;
    Maker maker;
    std::unique_ptr<SettingsStore> store;
};

using Makers = ::testing::Types<MemoryStoreMaker, SqliteStoreMaker>;
// gtest asks this class for the suffix of each typed suite. Whatever is not MemoryStoreMaker is
// called Sqlite, so a third maker needs a branch of its own.
class MakerNames {
public:
    template <typename T>
    static std::string GetName(int)
    {
        return std::is_same_v<T, MemoryStoreMaker> ? "Memory" : "Sqlite";
    }
};
TYPED_TEST_SUITE(SettingsStoreContract, Makers, MakerNames);

} // namespace

TYPED_TEST(SettingsStoreContract, AbsentKeysGiveTheDefaults)
{
    // The test body belongs to a class template, so the inherited store is found only through
    // this->.
    auto& store = *this->store;
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetInt("missing", -7), -7);
    EXPECT_EQ(store.GetInt64("missing", 1LL << 40), 1LL << 40);
    EXPECT_EQ(store.GetFloat("missing"), 0.0f);
    EXPECT_EQ(store.GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
    EXPECT_FALSE(store.HasKey("missing")) << "reading must not create the key";
}

TYPED_TEST(SettingsStoreContract, ValuesReadBackExactly)
{
    auto& store = *this->store;
    // 2^53 + 1, or 9007199254740993, is the first positive whole number a double cannot hold; on a
    // detour through one it would come back as 9007199254740992.
    const std::int64_t beyondDoubles = (1LL << 53) + 1;
    // The length is given because the text would otherwise end at its inner zero. The 24 takes in
    // 23 characters and the literal's closing zero, so the text also ends in a zero byte.
    const std::string bytes("nul\0inside \xff\xfe not utf-8", 24);
    ASSERT_TRUE(store.SetInt("int-min", std::numeric_limits<std::int32_t>::min()));
    ASSERT_TRUE(store.SetInt("int-max", std::numeric_limits<std::int32_t>::max()));
    ASSERT_TRUE(store.SetInt64("int64-big", beyondDoubles));
    ASSERT_TRUE(store.SetInt64("int64-min", std::numeric_limits<std::int64_t>::min()));
    ASSERT_TRUE(store.SetFloat("float-tenth", 0.1f));
    ASSERT_TRUE(store.SetFloat("float-tiny", std::numeric_limits<float>::denorm_min()));
    ASSERT_TRUE(store.SetFloat("float-inf", -std::numeric_limits<float>::infinity()));
    ASSERT_TRUE(store.SetFloat("float-nan", std::numeric_limits<float>::quiet_NaN()));
    ASSERT_TRUE(store.SetString("text-bytes", bytes));
    ASSERT_TRUE(store.SetString("text-empty", ""));
    ASSERT_TRUE(store.SetString("", "empty key"));

    EXPECT_EQ(store.GetInt("int-min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store.GetInt("int-max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store.GetInt64("int64-big"), beyondDoubles);
    EXPECT_EQ(store.GetInt64("int64-min"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(store.GetFloat("float-tenth"), 0.1f);
    EXPECT_EQ(store.GetFloat("float-tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store.GetFloat("float-inf"), -std::numeric_limits<float>::infinity());
    // NaN is unequal to itself, hence isnan, and the default of 1 shows that a NaN was really read
    // back. SQLite turns a NaN bound as a double into NULL, so a store must take special care of
    // this value.
    EXPECT_TRUE(std::isnan(store.GetFloat("float-nan", 1.0f)));
    EXPECT_EQ(store.GetString("text-bytes"), bytes);
    EXPECT_TRUE(store.HasKey("text-empty"));
    EXPECT_EQ(store.GetString("text-empty", "fallback"), "");
    EXPECT_EQ(store.GetString(""), "empty key");
}

// Kinds are kept apart: a getter of another kind sees the default, never a conversion.
TYPED_TEST(SettingsStoreContract, AGetterOfAnotherKindGivesTheDefault)
{
    auto& store = *this->store;
    store.SetString("text", "5");
    store.SetInt("int", 5);
    store.SetFloat("float", 5.0f);
    // 2^33 cut to 32 bits would be 0, so the -1 expected from GetInt below tells a refused value
    // from a truncated one.
    store.SetInt64("wide", 1LL << 33);

    EXPECT_EQ(store.GetInt("text", -1), -1);
    EXPECT_EQ(store.GetInt64("text", -1), -1);
    EXPECT_EQ(store.GetFloat("text", -1.0f), -1.0f);
    EXPECT_EQ(store.GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("int", "none"), "none");
    EXPECT_EQ(store.GetInt("float", -1), -1);
    EXPECT_EQ(store.GetString("float", "none"), "none");
    EXPECT_EQ(store.GetInt64("int", -1), 5) << "32- and 64-bit integers share one kind";
    EXPECT_EQ(store.GetInt("wide", -1), -1) << "out of 32-bit range: no truncation";
    EXPECT_EQ(store.GetInt64("wide"), 1LL << 33);
}

TYPED_TEST(SettingsStoreContract, SettingAnotherKindReplacesTheValue)
{
    // One key holds one value, whatever its kind. Were the kinds stored side by side, GetInt would
    // still find the 3 after the text is set.
    auto& store = *this->store;
    store.SetInt("key", 3);
    store.SetString("key", "now text");
    EXPECT_EQ(store.GetInt("key", -1), -1);
    EXPECT_EQ(store.GetString("key"), "now text");
    store.SetFloat("key", 1.5f);
    EXPECT_EQ(store.GetString("key", "none"), "none");
    EXPECT_EQ(store.GetFloat("key"), 1.5f);
}

TYPED_TEST(SettingsStoreContract, DeleteKeyAndDeleteAll)
{
    auto& store = *this->store;
    store.SetInt("a", 1);
    store.SetString("b", "two");
    store.SetFloat("c", 3.0f);
    ASSERT_TRUE(store.DeleteKey("a"));
    // Deleting a key that is not there counts as success.
    ASSERT_TRUE(store.DeleteKey("never-there"));
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", -1), -1);
    EXPECT_TRUE(store.HasKey("b"));
    ASSERT_TRUE(store.DeleteAll());
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
    store.SetInt("a", 4);
    EXPECT_EQ(store.GetInt("a"), 4);
}

TYPED_TEST(SettingsStoreContract, KeysAndTextsThatLookLikeSqlAreJustData)
{
    auto& store = *this->store;
    // Pasted into a statement, this key would end at x and run a DELETE. That "keep" survives and
    // "x" is absent shows that it was stored whole.
    const std::string key = "x'); DELETE FROM settings; --";
    const std::string text = "'; DROP TABLE settings; --";
    store.SetInt("keep", 1);
    ASSERT_TRUE(store.SetString(key, text));
    ASSERT_TRUE(store.SetString("quote'key", text));
    EXPECT_EQ(store.GetString(key), text);
    EXPECT_EQ(store.GetString("quote'key"), text);
    EXPECT_EQ(store.GetInt("keep"), 1);
    EXPECT_FALSE(store.HasKey("x"));
    store.DeleteKey(key);
    EXPECT_FALSE(store.HasKey(key));
    EXPECT_TRUE(store.HasKey("quote'key"));
}
