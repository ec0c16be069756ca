/*
 * Checks the small helpers for arrays, lists, enumerations, JSON objects and random selection.
 * Random helpers are judged by how many draws they make as well as by their results, since an
 * extra draw would shift later results from the same seed. Two tools serve this: a generator that
 * records the ranges it is asked for, and a replay that counts how far the shared generator has
 * moved. Tests on the shared generator seed it first and take its state just before the call they
 * measure.
 */
#include "core/toolkit/ExtensionsArray.h"
#include "core/toolkit/ExtensionsContainers.h"
#include "core/toolkit/ExtensionsEnum.h"
#include "core/toolkit/ExtensionsList.h"
#include "core/toolkit/ExtensionsObject.h"
#include "core/toolkit/LarkUtils.h"
#include "platform/random/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

using namespace LGF;

namespace {

// Records every integer draw and answers with the lowest allowed value plus an offset.
struct CountingGenerator {
    std::vector<std::pair<int, int>> draws;
    int offset = 0;
    std::int32_t Range(std::int32_t min, std::int32_t max)
    {
        draws.emplace_back(min, max);
        // The upper bound is exclusive, so the offset is used just when it still fits. For (4, 5)
        // with offset 1 the answer is 4.
        return max - min > offset ? min + offset : min;
    }
};

// How many shared-generator draws happened since `before`, up to a limit.
int SharedDrawsSince(const platform::RandomGenerator::State& before)
{
    platform::RandomGenerator replay;
    replay.SetState(before);
    // The copy is stepped from the saved state until it meets the shared one, and the steps taken
    // are the draws. Up to 63 can be counted; -1 means no match within that, for example after a
    // reseed.
    for (int n = 0; n < 64; ++n) {
        if (replay.GetState() == platform::Random::GetState()) return n;
        replay.NextUInt();
    }
    return -1;
}

struct ShuffleCase {
    std::size_t length;
    int section;
    std::vector<std::pair<int, int>> expectedDraws;
};

TEST(ExtensionsArrayTest, PartialShuffleMakesOneDrawPerPosition)
{
    // Position i draws from i up to the end, which is the section when positive and otherwise the
    // length. Even the last position draws, although its range holds one value.
    const ShuffleCase cases[] = {
        {0, 0, {}},
        {5, 0, {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}}},
        {5, 2, {{0, 2}, {1, 2}}},
        {5, -1, {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}}},
    };
    for (const auto& c : cases) {
        std::vector<int> list(c.length);
        ExtensionsArray::FillWithIntegerSequence(list);
        CountingGenerator gen;
        gen.offset = 1;
        ExtensionsList::Shuffle(list, gen, c.section);
        EXPECT_EQ(gen.draws, c.expectedDraws) << c.length << "/" << c.section;
        if (c.length == 5 && c.section == 2) {
            // The first draw answers 1 and swaps positions 0 and 1. The second has just 1 to
            // choose, so it changes nothing.
            EXPECT_EQ(list, (std::vector<int>{1, 0, 2, 3, 4})); // only the front two
        }
    }
}

TEST(ExtensionsArrayTest, SharedGeneratorShuffleAndPicksDrawExactly)
{
    platform::Random::InitState(1234);
    std::vector<int> five{0, 1, 2, 3, 4};
    auto before = platform::Random::GetState();
    ExtensionsList::Shuffle(five, 0);
    EXPECT_EQ(SharedDrawsSince(before), 5);
    EXPECT_EQ(std::set<int>(five.begin(), five.end()), (std::set<int>{0, 1, 2, 3, 4}));

    std::vector<int> empty;
    before = platform::Random::GetState();
    EXPECT_EQ(ExtensionsList::PickRandom(empty), nullptr);
    EXPECT_EQ(ExtensionsList::FirstElement(empty), nullptr);
    std::array<int, 3> three{7, 8, 9};
    // A length of 0 counts as an empty array. Like the empty list above, it must yield null
    // without using up a draw.
    EXPECT_EQ(ExtensionsArray::PickRandom(three, 0), nullptr);
    EXPECT_EQ(SharedDrawsSince(before), 0);

    for (int i = 0; i < 20; ++i) {
        // A length beyond the array is cut to its 3 elements, so the pointer stays inside it.
        const int* picked = ExtensionsArray::PickRandom(three, 10);
        ASSERT_NE(picked, nullptr);
        EXPECT_TRUE(*picked >= 7 && *picked <= 9);
    }

    // The same seed through an explicit generator gives the same order.
    platform::Random::InitState(99);
    std::vector<int> viaShared{0, 1, 2, 3, 4, 5, 6, 7};
    ExtensionsList::Shuffle(viaShared, 0);
    platform::RandomGenerator seeded(99);
    std::vector<int> viaSeeded{0, 1, 2, 3, 4, 5, 6, 7};
    ExtensionsList::Shuffle(viaSeeded, seeded, 0);
    EXPECT_EQ(viaShared, viaSeeded);
}

TEST(ExtensionsListTest, RemoveNullsSwapsFromTheBack)
{
    int a = 1, b = 2, c = 3;
    struct Case {
        std::vector<int*> input, expected;
    } cases[] = {
        {{&a, nullptr, &b, nullptr, &c}, {&a, &c, &b}},
        {{&a, &b}, {&a, &b}},
        {{nullptr, nullptr}, {}},
        {{}, {}},
        {{nullptr, &a}, {&a}},
    };
    for (auto& cs : cases) EXPECT_EQ(ExtensionsList::RemoveNulls(cs.input), cs.expected);
}

TEST(ExtensionsArrayTest, IndexHelpersAndReordering)
{
    std::array<int, 4> four{10, 20, 30, 40};
    EXPECT_EQ(ExtensionsArray::ClampRange(four, -3), 0);
    EXPECT_EQ(ExtensionsArray::ClampRange(four, 10), 3);
    // Wrapping works for negative indices too: -1 is the last place, and 9 becomes 9 - 2 * 4 = 1.
    EXPECT_EQ(ExtensionsArray::WrapRange(four, -1), 3);
    EXPECT_EQ(ExtensionsArray::WrapRange(four, 9), 1);
    ExtensionsArray::ShiftDownIndices(four);
    EXPECT_EQ(four, (std::array<int, 4>{20, 30, 40, 10}));
    // Reads the array as shifted in place just above, where 20 has moved to the front and 10 to
    // the back.
    EXPECT_EQ(ExtensionsArray::SubArray(four, 1, 2), (std::vector<int>{30, 40}));

    std::vector<int> odd{1, 2, 3, 4, 5};
    ExtensionsContainers::Reverse_NoHeapAlloc(odd);
    EXPECT_EQ(odd, (std::vector<int>{5, 4, 3, 2, 1}));
    const std::vector<int> joined = ExtensionsList::Add<int>(std::vector<int>{1}, std::vector<int>{2, 3});
    EXPECT_EQ(joined, (std::vector<int>{1, 2, 3}));
}

enum class Flags : std::int32_t { None = 0, A = 1, B = 2, C = 4 };

TEST(ExtensionsEnumTest, BitsOnEnumerations)
{
    const auto ab = static_cast<Flags>(3);
    EXPECT_TRUE(ExtensionsEnum::HasBits(ab, Flags::None));
    EXPECT_TRUE(ExtensionsEnum::HasBits(ab, static_cast<Flags>(3)));
    // 5 is A and C, and C is missing from ab. One shared bit is not enough, while asking for no
    // bits succeeds.
    EXPECT_FALSE(ExtensionsEnum::HasBits(ab, static_cast<Flags>(5)));
    EXPECT_EQ(ExtensionsEnum::SetBit(ab, 4, true), static_cast<Flags>(7));
    EXPECT_EQ(ExtensionsEnum::SetBit(ab, 1, false), Flags::B);
}

struct Record {
    int m_count = 5;
    std::string name = "x";
};
void to_json(nlohmann::ordered_json& j, const Record& r) { j = {{"m_count", r.m_count}, {"name", r.name}}; }
void from_json(const nlohmann::ordered_json& j, Record& r)
{
    // The fallback is the member's present value, so a key missing from the text leaves the
    // initialiser standing.
    r.m_count = j.value("m_count", r.m_count);
    r.name = j.value("name", r.name);
}

TEST(ExtensionsObjectTest, JsonTextKeepsOrderAndDefaults)
{
    EXPECT_EQ(ExtensionsObject::ToJsonText(Record{2, "b"}, false), R"({"m_count":2,"name":"b"})");
    const Record partial = ExtensionsObject::ToObjectFromJsonText<Record>(R"({"name":"only"})");
    EXPECT_EQ(partial.m_count, 5);
    EXPECT_EQ(partial.name, "only");
    // Malformed text reaches the caller as an exception and is not turned into a default object.
    EXPECT_THROW(ExtensionsObject::ToObjectFromJsonText<Record>("{broken"), nlohmann::json::exception);
    const Record copy = ExtensionsObject::CloneViaJson(Record{9, "n"});
    EXPECT_EQ(copy.m_count, 9);
}

TEST(LarkUtilsTest, SelectionStrippingAndBox)
{
    platform::Random::InitState(5);
    const std::vector<std::string> source{"a", "b", "c", "d", "e"};
    std::array<std::optional<std::string>, 4> dest{"old", "old", "old", "old"};
    const auto before = platform::Random::GetState();
    LarkUtils::SelectRandomNoRepeat(2, dest, source);
    EXPECT_EQ(SharedDrawsSince(before), 5); // the whole index array is shuffled
    ASSERT_TRUE(dest[0] && dest[1]);
    EXPECT_NE(*dest[0], *dest[1]);
    // Slots past the requested count are emptied, so the old text does not survive there.
    EXPECT_FALSE(dest[2].has_value());
    EXPECT_FALSE(dest[3].has_value());

    EXPECT_EQ(LarkUtils::StripCurrency("£1,299.99 GBP"), "1299.99");
    EXPECT_EQ(LarkUtils::StringToHash("abc"), LarkUtils::StringToHash("abc"));
    EXPECT_NE(LarkUtils::StringToHash("abc"), LarkUtils::StringToHash("abd"));

    platform::Random::InitState(8);
    platform::RandomGenerator replay(8);
    // Declarators are evaluated left to right, which fixes the order as x, y, z. Function
    // arguments would give no such guarantee.
    const float x = replay.Value(), y = replay.Value(), z = replay.Value();
    const platform::Vector3 p = LarkUtils::RandomPointInBox({10, 20, 30}, {2, 4, 6});
    // A draw from 0 to 1 is centred by taking off 0.5, then scaled by the full size. On x the
    // point thus lies within 1 of the centre 10.
    EXPECT_FLOAT_EQ(p.x, 10 + (x - 0.5f) * 2);
    EXPECT_FLOAT_EQ(p.y, 20 + (y - 0.5f) * 4);
    EXPECT_FLOAT_EQ(p.z, 30 + (z - 0.5f) * 6);
}

} // namespace
