/*
 * Checks the conversion between records and JSON text in both directions. A record lists its
 * members in Fields(), and JsonRecord uses that list to write them, to read a new record or to
 * overwrite a live one. Reading is all or nothing: text that is malformed or holds a value of the
 * wrong type yields no record and leaves a live one as it was. The JsonText tests look at the tree
 * below that layer, above all at member order, repeated names and very large objects.
 */
#include "platform/data/JsonRecord.h"
#include "platform/log/LogCapture.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include <cmath>
#include <limits>
#include <map>

using namespace platform;

namespace {

// The gap before 7 shows whether the underlying value is written, as the position of Blue in the
// list would be 2.
enum class Colour : int { Red = 0, Green = 1, Blue = 7 };

struct Inner {
    int m_level = 1;
    std::string m_tag = "tag";

    static constexpr auto Fields()
    {
        return std::tuple(Field("m_level", &Inner::m_level), Field("m_tag", &Inner::m_tag));
    }
    bool operator==(const Inner&) const = default;
};

// Holds one member of each kind the tests convert: text, integers of several widths, float, bool,
// enum, list, fixed array, nested record and list of records. The order in Fields() is the order
// in the written text.
struct Fixture {
    std::string m_name = "pip";
    int m_count = 3;
    std::int64_t m_big = 0;
    std::uint64_t m_id = 0;
    float m_ratio = 0.5f;
    bool m_on = true;
    Colour m_colour = Colour::Green;
    std::vector<int> m_list {1, 2};
    std::array<float, 2> m_pair {0.25f, 0.75f};
    Inner m_inner;
    std::vector<Inner> m_inners;
    // Rebuilt after loading, never saved.
    std::map<std::string, int> m_lookup;

    static constexpr auto Fields()
    {
        return std::tuple(Field("m_name", &Fixture::m_name), Field("m_count", &Fixture::m_count),
            Field("m_big", &Fixture::m_big), Field("m_id", &Fixture::m_id),
            Field("m_ratio", &Fixture::m_ratio), Field("m_on", &Fixture::m_on),
            Field("m_colour", &Fixture::m_colour), Field("m_list", &Fixture::m_list),
            Field("m_pair", &Fixture::m_pair), Field("m_inner", &Fixture::m_inner),
            Field("m_inners", &Fixture::m_inners));
    }
    // Compares m_lookup too, although it isn't in Fields(), so an equality check also notices a
    // change to the unsaved member.
    bool operator==(const Fixture&) const = default;
};

struct BadText {
    const char* name;
    std::string text;
};

// Prints only the short name; one of the texts has more than 80,000 members.
void PrintTo(const BadText& bad, std::ostream* out)
{
    *out << bad.name;
}

class JsonRecordBadText : public ::testing::TestWithParam<BadText> {};

// An object of `count` unknown members, then whatever `tail` holds.
std::string ManyMembers(int count, const std::string& tail)
{
    // Each generated member ends in a comma, so tail must hold at least one member for the result
    // to be valid JSON. ManyMembers(2, "\"a\":1") gives {"k0":0,"k1":1,"a":1}.
    std::string text = "{";
    for (int i = 0; i < count; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    return text + tail + "}";
}

} // namespace

TEST(JsonRecord, GoldenCompactText)
{
    Fixture record;
    record.m_name = "h\u00e9llo";
    record.m_count = -4;
    // 9007199254740993 is the first positive integer a double can't hold; passing through one
    // would end it in 992.
    record.m_big = (1LL << 53) + 1;
    record.m_id = std::numeric_limits<std::uint64_t>::max();
    // JSON has no NaN or infinity, so these are expected as 0.0, here and in m_pair.
    record.m_ratio = std::numeric_limits<float>::quiet_NaN();
    record.m_on = false;
    record.m_colour = Colour::Blue;
    record.m_list = {};
    // 0.1f must be written as 0.1, the short text that reads back to the same float, and not with
    // the extra digits it gains when widened to double.
    record.m_pair = {0.1f, std::numeric_limits<float>::infinity()};
    record.m_inner = {2, "x"};
    record.m_inners = {{5, "a"}};
    record.m_lookup = {{"not", 1}};

    EXPECT_EQ(JsonRecord::Write(record),
        "{\"m_name\":\"h\u00e9llo\",\"m_count\":-4,\"m_big\":9007199254740993,"
        "\"m_id\":18446744073709551615,\"m_ratio\":0.0,\"m_on\":false,\"m_colour\":7,"
        "\"m_list\":[],\"m_pair\":[0.1,0.0],\"m_inner\":{\"m_level\":2,\"m_tag\":\"x\"},"
        "\"m_inners\":[{\"m_level\":5,\"m_tag\":\"a\"}]}");
}

TEST(JsonRecord, InvalidUtf8IsDumpedWithReplacementCharacters)
{
    Fixture record;
    // 0xff can't occur in UTF-8, and 0xc3 starts a two-byte character that has no second byte
    // here. Each becomes U+FFFD, the bytes EF BF BD. The literal is split because a "b" straight
    // after \xff would be read as another hex digit.
    record.m_name = "a\xff" "b\xc3";
    std::string text;
    ASSERT_NO_THROW(text = JsonRecord::Write(record));
    EXPECT_EQ(text.rfind("{\"m_name\":\"a\xef\xbf\xbd" "b\xef\xbf\xbd\",", 0), 0u) << text;
    auto back = JsonRecord::Read<Fixture>(text);
    ASSERT_TRUE(back);
    // The replacement is permanent: reading back gives the substituted characters, not the
    // original bytes.
    EXPECT_EQ(back->m_name, "a\xef\xbf\xbd" "b\xef\xbf\xbd");
}

TEST(JsonRecord, RoundTripKeepsEveryValueExactly)
{
    Fixture record;
    record.m_name = "tab\tquote\"slash\\ \u4e2d";
    record.m_count = std::numeric_limits<int>::min();
    record.m_big = std::numeric_limits<std::int64_t>::min();
    // Above the largest signed 64-bit value, so a reader that went through a signed type would
    // lose it.
    record.m_id = (1ULL << 63) + 12345;
    record.m_ratio = 0.1f;
    record.m_on = false;
    record.m_colour = Colour::Red;
    record.m_list = {-1, 0, std::numeric_limits<int>::max()};
    // The smallest and largest positive floats, where rounding in the text could give zero or
    // infinity.
    record.m_pair = {std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max()};
    record.m_inner = {-9, ""};
    record.m_inners = {{1, "one"}, {2, "two"}};

    auto back = JsonRecord::Read<Fixture>(JsonRecord::Write(record));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, record);
    EXPECT_EQ(JsonRecord::Write(*back), JsonRecord::Write(record));
}

TEST(JsonRecord, MissingMembersKeepTheirDefaultsAndUnknownOnesAreIgnored)
{
    auto record = JsonRecord::Read<Fixture>(
        R"({"m_inner":{"m_tag":"y"},"m_unknown":[1,{"a":null}],"m_count":9})");
    ASSERT_TRUE(record);
    Fixture expected;
    expected.m_count = 9;
    expected.m_inner.m_tag = "y";
    // m_inner arrives with only its tag, so its level has to come from the default.
    EXPECT_EQ(*record, expected);
    EXPECT_EQ(record->m_inner.m_level, 1) << "a nested record fills over its own defaults";
}

TEST(JsonRecord, ReadingLogsNothing)
{
    LogCapture capture;
    JsonRecord::ReadOrNew<Fixture>("not json");
    JsonRecord::ReadOrNew<Fixture>(R"({"m_count":"x"})");
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(JsonRecord, OverwriteFillsALiveRecordAndKeepsTheRest)
{
    Fixture live;
    live.m_count = 10;
    live.m_lookup = {{"built", 1}};
    ASSERT_TRUE(JsonRecord::Overwrite(R"({"m_name":"new","m_list":[7]})", live));
    EXPECT_EQ(live.m_name, "new");
    // The list is replaced, not appended to: the default {1, 2} becomes {7}.
    EXPECT_EQ(live.m_list, std::vector<int> {7});
    EXPECT_EQ(live.m_count, 10);
    // m_lookup has no entry in Fields(), so overwriting leaves the live content in place.
    EXPECT_EQ(live.m_lookup.at("built"), 1);
}

TEST_P(JsonRecordBadText, GivesAFreshRecordAndLeavesALiveOneAlone)
{
    // The text keeps its full length, including NUL bytes, so content after a NUL still counts and
    // makes it invalid. Numbers must fit their member without wrapping: 4294967296 is 2 to the
    // power 32 and would turn into 0 if it were cut to 32 bits.
    const std::string& text = GetParam().text;
    EXPECT_FALSE(JsonRecord::Read<Fixture>(text).has_value());
    EXPECT_EQ(JsonRecord::ReadOrNew<Fixture>(text), Fixture {});

    Fixture live;
    live.m_name = "live";
    live.m_count = 42;
    // A full copy taken before the failed overwrite, so a change to a member the test didn't set
    // is caught as well.
    const Fixture before = live;
    EXPECT_FALSE(JsonRecord::Overwrite(text, live));
    EXPECT_EQ(live, before);
}

// Each text that is an object starts with a good member, so a reader that filled as it went
// would hand back a half-filled record.
INSTANTIATE_TEST_SUITE_P(Cases, JsonRecordBadText,
    ::testing::Values(BadText {"Empty", ""}, BadText {"NotJson", "not json"},
        BadText {"Array", "[]"}, BadText {"Null", "null"}, BadText {"Number", "42"},
        BadText {"Text", "\"m_name\""}, BadText {"Truncated", R"({"m_name":"half")"},
        BadText {"TrailingGarbage", R"({"m_name":"a"} x)"},
        BadText {"GarbageAfterNul", std::string(R"({"m_name":"a"})") + '\0' + "x]]"},
        BadText {"NulAfterValue", std::string(R"({"m_name":"a"})") + '\0'},
        BadText {"NulBetweenMembers", std::string(R"({"m_name":"a",)") + '\0' + R"("m_count":2})"},
        BadText {"TextForInt", R"({"m_name":"a","m_count":"3"})"},
        BadText {"FractionForInt", R"({"m_name":"a","m_count":1.5})"},
        BadText {"IntOutOfRange", R"({"m_name":"a","m_count":4294967296})"},
        BadText {"NegativeForUnsigned", R"({"m_name":"a","m_id":-1})"},
        BadText {"NullForEnum", R"({"m_name":"a","m_colour":null})"},
        BadText {"NumberForBool", R"({"m_name":"a","m_on":1})"},
        BadText {"FloatOutOfRange", R"({"m_name":"a","m_ratio":1e300})"},
        BadText {"WrongListItem", R"({"m_name":"a","m_list":[1,"2"]})"},
        BadText {"ShortFixedArray", R"({"m_name":"a","m_pair":[1]})"},
        BadText {"NestedWrongType", R"({"m_name":"a","m_inner":{"m_level":"x"}})"},
        BadText {"NestedNotObject", R"({"m_name":"a","m_inners":[{"m_level":1},3]})"},
        BadText {"ManyMembersThenAWrongType", ManyMembers(80'000, R"("m_name":"a","m_count":"3")")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonText, AnObjectOfManyMembersReadsWholeAndInOrder)
{
    const std::string text = ManyMembers(80'000, R"("m_name":"last","m_count":9)");
    auto record = JsonRecord::Read<Fixture>(text);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->m_name, "last");
    EXPECT_EQ(record->m_count, 9);
    auto json = JsonText::Parse(text);
    ASSERT_TRUE(json.has_value());
    ASSERT_EQ(json->size(), 80'002u);
    EXPECT_EQ(json->begin().key(), "k0");
    EXPECT_EQ(std::next(json->begin(), 79'999).key(), "k79999");
    // Equal text proves that none of the 80,002 members was lost, moved or rewritten.
    EXPECT_EQ(JsonText::Dump(*json), text);
}

// Repeated names, in small objects and in large ones, nested in arrays: the same tree as the
// library's own ordered reading gives (first place, last value).
TEST(JsonText, ReadsTheSameTreeAsTheOrderedParserDoes)
{
    std::string large = "{";
    // Names repeat after 25, so m0 to m14 occur twice. With the line below, m3 occurs three times:
    // it keeps its fourth place but ends with the value {"z":3,"a":2}.
    for (int i = 0; i < 40; ++i) large += "\"m" + std::to_string(i % 25) + "\":[" + std::to_string(i) + "],";
    large += R"("m3":{"z":1,"a":2,"z":3}})";
    const std::string texts[] = {
        R"({"b":1,"a":2,"b":3})",
        R"([{"x":1},{"y":[1,2,{"x":null,"x":true}]},"s",1.5,-2,18446744073709551615])",
        large,
        R"("just text")",
        "[]",
        "{}",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        auto parsed = JsonText::Parse(text);
        ASSERT_TRUE(parsed.has_value());
        const Json expected = Json::parse(text);
        EXPECT_EQ(*parsed, expected);
        // The dumps also tell apart numbers that compare equal, such as 1 and 1.0.
        EXPECT_EQ(JsonText::Dump(*parsed), JsonText::Dump(expected));
    }
}
