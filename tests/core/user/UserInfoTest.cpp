/*
 * Plays out successive starts of the game against an in-memory store, checking which user id,
 * first version and last version each start ends up with and whether it counts as an update. Each
 * start builds a fresh UserInfo, so state passes from one to the next only through the saved text.
 * The id generator is tested on its own, by its form and by fixed input bytes.
 */
#include "core/user/UserInfo.h"

#include "core/save/GameSave.h"
#include "core/user/RandomUuid.h"
#include "platform/storage/MemorySettingsStore.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace {

using LGF::UserInfo;

// One start of the game: load the record, apply the version rule, optionally save.
struct Start {
    std::string guid;
    int first;
    int last;
    bool justUpdated;
};

// Init settles the id and the versions; leaving out the save plays a session that ends early. The
// fields are copied out because user ends with the call.
Start RunStart(LGF::GameSave& save, int version, bool saveAtEnd)
{
    UserInfo user("userInfo", save);
    user.Init(version);
    if (saveAtEnd) user.SaveState();
    return {user.GetUserId(), user.GetFirstVersion(), user.Data()->LastPlayedVersion(), user.IsVersionJustUpdated()};
}

TEST(UserInfo, VersionRuleOverSuccessiveStarts)
{
    platform::MemorySettingsStore store;
    LGF::GameSave save(store);

    struct Step {
        const char* what;
        int version;
        bool lostRecordBefore;
        int first;
        int last;
        bool justUpdated;
        bool newId;
    };
    // A first start records last version 0, so the second start still differs from 7 and reports
    // an update again; the third is the first to find 7 stored.
    const Step steps[] = {
        {"first start", 7, false, 7, 0, true, true},
        {"second start", 7, false, 7, 7, true, false},
        {"same version", 7, false, 7, 7, false, false},
        {"new version", 8, false, 7, 8, true, false},
        {"new version again", 8, false, 7, 8, false, false},
        {"a lost record", 9, true, 9, 0, true, true},
        {"after the lost record", 9, false, 9, 9, true, false},
    };
    std::string previousId;
    for (const Step& step : steps) {
        // Text that doesn't parse counts as no record: a new id, first version 9 and last version
        // 0.
        if (step.lostRecordBefore) store.SetString("userInfo", "not json");
        const Start start = RunStart(save, step.version, true);
        EXPECT_EQ(start.first, step.first) << step.what;
        EXPECT_EQ(start.last, step.last) << step.what;
        EXPECT_EQ(start.justUpdated, step.justUpdated) << step.what;
        EXPECT_EQ(start.guid != previousId, step.newId) << step.what;
        previousId = start.guid;
    }
}

TEST(UserInfo, AFirstSessionEndingBeforeASaveStartsOverWithANewIdentifier)
{
    platform::MemorySettingsStore store;
    LGF::GameSave save(store);
    const Start unsaved = RunStart(save, 3, false);
    EXPECT_TRUE(store.GetString("userInfo").empty()) << "Init saves nothing";
    const Start next = RunStart(save, 3, true);
    EXPECT_NE(next.guid, unsaved.guid);
    EXPECT_EQ(next.last, 0);
    EXPECT_TRUE(next.justUpdated);
}

TEST(UserInfo, RecordTextListsTheFieldsInOrder)
{
    platform::MemorySettingsStore store;
    LGF::GameSave save(store);
    const Start start = RunStart(save, 12, true);
    EXPECT_EQ(store.GetString("userInfo"),
              R"({"guid":")" + start.guid + R"(","firstPlayedVersion":12,"lastPlayedVersion":0})");
}

TEST(RandomUuid, IsAVersion4UuidInLowerCaseAndNeverRepeats)
{
    // The third group starts with the version digit 4; the fourth starts with 8 to b, since its
    // top two bits are 10.
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string id = LGF::RandomUuid::NewV4();
        ASSERT_EQ(id.size(), 36u);
        EXPECT_TRUE(std::regex_match(id, form)) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 200u);
}

TEST(RandomUuid, FormatSetsVersionAndVariantBits)
{
    std::array<std::uint8_t, 16> ones;
    ones.fill(0xFF);
    // The version digit is replaced whole, f to 4, but the variant sets just two bits: 1111
    // becomes 1011, which is b, and 0000 becomes 1000, which is 8.
    EXPECT_EQ(LGF::RandomUuid::FormatV4(ones), "ffffffff-ffff-4fff-bfff-ffffffffffff");
    std::array<std::uint8_t, 16> zeros{};
    EXPECT_EQ(LGF::RandomUuid::FormatV4(zeros), "00000000-0000-4000-8000-000000000000");
}

} // namespace
