/*
 * Checks how records become JSON text in a settings store and are read back. A record lists its
 * saved members in Fields; GameSave writes them in that order and gives a fresh record when the
 * text cannot be used. A container holds one record under a key: LoadState fills it, and SaveState
 * writes it, first keeping a copy of a text that could not be read. Many tests look at the raw
 * stored text as well as at the loaded record.
 */
#include "core/save/GameSave.h"
#include "core/save/StateSaveContainer.h"

#include "platform/log/LogCapture.h"
#include "platform/storage/MemorySettingsStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct FixtureNested : LGF::StateSaveBase {
    std::string m_name = "nest";
    static constexpr auto Fields() { return std::tuple(platform::Field("m_name", &FixtureNested::m_name)); }
    bool operator==(const FixtureNested&) const = default;
};

// A small record in the shapes the game's records use.
struct FixtureRecord : LGF::StateSaveBase {
    enum class Mode { FIRST = 0, SECOND = 1, THIRD = 2 };

    std::string guid = "none";
    std::int32_t m_count = 3;
    float m_ratio = 0.5f;
    bool m_flag = false;
    Mode m_mode = Mode::SECOND;
    std::int64_t m_time = 0;
    std::vector<std::int32_t> m_list;
    FixtureNested m_nested;
    std::map<std::string, int> m_lookup = {{"rebuilt", 1}}; // not saved

    static constexpr auto Fields()
    {
        using R = FixtureRecord;
        // Each entry ties a JSON name to a member, and the order here is the order in the text. A
        // member left out, such as m_lookup, is not saved and has its initialiser's value after
        // loading.
        return std::tuple(platform::Field("guid", &R::guid), platform::Field("m_count", &R::m_count),
                          platform::Field("m_ratio", &R::m_ratio), platform::Field("m_flag", &R::m_flag),
                          platform::Field("m_mode", &R::m_mode), platform::Field("m_time", &R::m_time),
                          platform::Field("m_list", &R::m_list), platform::Field("m_nested", &R::m_nested));
    }
    bool operator==(const FixtureRecord&) const = default;
};

// Sets each saved field to something other than its default, so a field lost on the way shows in a
// comparison. The value of m_time does not fit in 32 bits.
FixtureRecord Filled()
{
    FixtureRecord record;
    record.guid = "a1b2";
    record.m_count = 7;
    record.m_ratio = 0.1f;
    record.m_flag = true;
    record.m_mode = FixtureRecord::Mode::THIRD;
    record.m_time = 1767225600123;
    record.m_list = {4, -5};
    record.m_nested.m_name = "inner";
    return record;
}

// The owner of one fixture record, as the services own theirs.
class FixtureContainer : public LGF::StateSaveContainer<FixtureRecord> {
public:
    using StateSaveContainer::StateSaveContainer;
    // Call LoadState first: until then the container has no loaded record to give out.
    FixtureRecord& Record() { return *m_state; }
};

class GameSaveTest : public testing::Test {
protected:
    platform::MemorySettingsStore store;
    LGF::GameSave save{store};
};

} // namespace

TEST_F(GameSaveTest, WritesOneCompactObjectInDeclarationOrderWithDeclaredNames)
{
    save.SetJsonStringValue("fixture", Filled());
    // The enum is written as its number, 0.1f in its short form and the nested record as an inner
    // object.
    EXPECT_EQ(store.GetString("fixture"),
              R"({"guid":"a1b2","m_count":7,"m_ratio":0.1,"m_flag":true,"m_mode":2,"m_time":1767225600123,)"
              R"("m_list":[4,-5],"m_nested":{"m_name":"inner"}})");
}

TEST_F(GameSaveTest, RoundTripGivesBackEqualFields)
{
    const FixtureRecord written = Filled();
    save.SetJsonStringValue("fixture", written);
    const auto read = save.LoadFromJsonOrNewString<FixtureRecord>("fixture");
    EXPECT_EQ(read, written);
    EXPECT_EQ(read.m_lookup.count("rebuilt"), 1u);
    save.SetJsonStringValue("again", read);
    EXPECT_EQ(store.GetString("again"), store.GetString("fixture"));
}

TEST_F(GameSaveTest, BadTextsGiveAFreshRecordSilently)
{
    struct Case {
        const char* what;
        const char* text;
    };
    // One bad member makes the whole record fresh: the guid "kept?" is readable but is dropped
    // together with the wrong m_count. The number 4294967296 is 2^32, beyond a 32-bit integer.
    const Case cases[] = {
        {"empty", ""},
        {"not JSON", "this is not json"},
        {"cut short", R"({"guid":"a1b2","m_count":)"},
        {"an array", "[1,2,3]"},
        {"null", "null"},
        {"a number", "42"},
        {"a member of the wrong type", R"({"guid":"kept?","m_count":"seven"})"},
        {"a fraction for an integer", R"({"m_count":1.5})"},
        {"an integer out of range", R"({"m_count":4294967296})"},
        {"a nested member of the wrong kind", R"({"m_nested":[1]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.SetString("fixture", c.text);
        platform::LogCapture log;
        EXPECT_EQ(save.LoadFromJsonOrNewString<FixtureRecord>("fixture"), FixtureRecord{});
        EXPECT_EQ(LGF::GameSave::LoadJsonOrNew<FixtureRecord>(c.text), FixtureRecord{});
        EXPECT_TRUE(log.Lines().empty());
        // Loading does not repair or replace the stored text; it stays as it was until something
        // is saved.
        EXPECT_EQ(store.GetString("fixture"), c.text);
    }
}

TEST_F(GameSaveTest, AnAbsentKeyGivesAFreshRecordAndIsNotCreated)
{
    EXPECT_EQ(save.LoadFromJsonOrNewString<FixtureRecord>("never"), FixtureRecord{});
    EXPECT_FALSE(save.HasKey("never"));
}

TEST_F(GameSaveTest, AMissingMemberKeepsItsFreshValue)
{
    // Missing and unknown members are no error, unlike wrong types: m_count becomes 9 and the rest
    // keep their defaults.
    store.SetString("fixture", R"({"m_count":9,"unknown":true})");
    FixtureRecord expected;
    expected.m_count = 9;
    EXPECT_EQ(save.LoadFromJsonOrNewString<FixtureRecord>("fixture"), expected);
}

TEST_F(GameSaveTest, NonFiniteFloatsAreWrittenAsZero)
{
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
        FixtureRecord record;
        record.m_ratio = bad;
        save.SetJsonStringValue("fixture", record);
        // JSON has no notation for NaN or infinity, so writing 0.0 keeps the record loadable at
        // the cost of the value.
        EXPECT_NE(store.GetString("fixture").find(R"("m_ratio":0.0,)"), std::string::npos) << store.GetString("fixture");
        EXPECT_EQ(save.LoadFromJsonOrNewString<FixtureRecord>("fixture").m_ratio, 0.0f);
    }
}

TEST_F(GameSaveTest, AnUnreadableRecordIsKeptOnceBeforeItIsOverwritten)
{
    // The text breaks off inside a string, so it cannot be parsed.
    store.SetString("fixture", "{\"guid\":\"lost progr");
    FixtureContainer container("fixture", save);
    container.LoadState();
    EXPECT_EQ(container.Record(), FixtureRecord{});

    container.Record().m_count = 11;
    platform::LogCapture log;
    // The old text moves to the key with ".unreadable" added, so the new record does not destroy
    // the last trace of it.
    container.SaveState();
    EXPECT_EQ(store.GetString("fixture.unreadable"), "{\"guid\":\"lost progr");
    EXPECT_TRUE(log.Contains("Save: the unreadable record under \"fixture\" was kept as \"fixture.unreadable\""));
    EXPECT_EQ(save.LoadFromJsonOrNewString<FixtureRecord>("fixture").m_count, 11);

    // Later saves leave the kept copy alone.
    store.SetString("fixture.unreadable", "kept");
    // The main key holds a readable record by now. The changed text in the copy would be lost if
    // this save made another one.
    container.SaveState();
    EXPECT_EQ(store.GetString("fixture.unreadable"), "kept");
}

TEST_F(GameSaveTest, ReadableAndEmptyRecordsLeaveNoCopy)
{
    for (const char* text : {"", R"({"m_count":2})"}) {
        // Both rounds use the same store, so it is emptied first; in the first round the key then
        // stays absent.
        store.DeleteAll();
        if (*text) store.SetString("fixture", text);
        FixtureContainer container("fixture", save);
        container.LoadState();
        container.SaveState();
        EXPECT_FALSE(store.HasKey("fixture.unreadable")) << text;
    }
}

TEST_F(GameSaveTest, ValuesOfAbsentKeysAreNeutral)
{
    EXPECT_EQ(save.GetIntValue("QUALITY"), 0);
    EXPECT_EQ(save.GetFloatValue("f"), 0.0f);
    EXPECT_EQ(save.GetStringValue("s"), "");
    // Adjusting an absent key starts from 0, so 3 and then -1 give 2.
    save.AdjustIntValue("NEWS_SEQ", 3);
    save.AdjustIntValue("NEWS_SEQ", -1);
    EXPECT_EQ(save.GetIntValue("NEWS_SEQ"), 2);
    save.SetIntValue("big", std::numeric_limits<int>::max());
    // Adding past the largest int wraps round to the smallest one. Plain signed addition would be
    // undefined behaviour here, so the wrap must be kept in any change to the sum.
    save.AdjustIntValue("big", 1);
    EXPECT_EQ(save.GetIntValue("big"), std::numeric_limits<int>::min());
    save.SetFloatValue("f", 2.5f);
    save.SetStringValue("s", "text");
    EXPECT_EQ(save.GetFloatValue("f"), 2.5f);
    EXPECT_EQ(save.GetStringValue("s"), "text");
    save.ClearSave();
    EXPECT_FALSE(save.HasKey("s"));
    EXPECT_FALSE(save.HasKey("big"));
}

TEST_F(GameSaveTest, ContainersLoadReplaceAndTheLastSaveWins)
{
    FixtureContainer first("fixture", save);
    FixtureContainer second("fixture", save);
    first.SaveState(); // nothing loaded yet: nothing written
    EXPECT_FALSE(store.HasKey("fixture"));

    first.LoadState();
    second.LoadState();
    // Each container holds its own record, so these changes do not meet until they are saved. The
    // second save overwrites the whole record, and loading again replaces the 1 in first with 2.
    first.Record().m_count = 1;
    second.Record().m_count = 2;
    first.SaveState();
    second.SaveState();
    first.LoadState();
    EXPECT_EQ(first.Record().m_count, 2);

    FixtureContainer keyless("", save);
    keyless.LoadState();
    keyless.SaveState();
    EXPECT_FALSE(store.HasKey(""));
}
