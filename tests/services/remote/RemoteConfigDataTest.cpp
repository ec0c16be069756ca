/*
 * Checks that a config record takes remote JSON text as a whole or falls back to the defaults set
 * in code. A test registers a SmallRecord, feeds it text through OnUpdated, and reads back the
 * fields, the hash and the answer of ApplyNewData. With autoApply off the text waits for
 * ApplyNewData, which lets the table-driven test watch one text alone. The other tests pin the
 * registered default text, the hash and what copying does to a registration.
 */
#include "../support/SmallRecord.h"

#include "platform/log/LogCapture.h"
#include "services/remote/RemoteConfigDebug.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using services_tests::SmallRecord;

namespace {

struct RevertCase {
    std::string name;
    std::optional<std::string> goodFirst; // applied before the text under test
    std::string text;
    SmallRecord::Verdict verdict;
    bool applied;
    std::int32_t count; // what the record holds after the text
    std::string label;
    // True where Validate returns false, the one refusal in the table that writes a log line;
    // unreadable text and a throwing Validate stay silent.
    bool errorLine;
};

std::ostream& operator<<(std::ostream& out, const RevertCase& row) { return out << row.name; }

class RemoteConfigRevert : public testing::TestWithParam<RevertCase> {};

TEST_P(RemoteConfigRevert, AppliesAllOrFallsBackToTheCodeDefaults)
{
    const RevertCase& row = GetParam();
    LGF::RemoteConfigDebug registry;
    SmallRecord record;
    record.InitRemoteConfig(registry);
    // Taken before any text arrives, so it is the hash of the defaults that a refused text must
    // bring back.
    const std::int32_t defaultHash = record.GetHash();
    if (row.goodFirst) {
        record.OnUpdated(*row.goodFirst);
        ASSERT_EQ(record.m_label, "remote");
        ASSERT_TRUE(record.IsDifferentToDefault());
    }
    // Set after the good text, which has to get through whatever verdict the row wants for the
    // text under test.
    record.verdict = row.verdict;

    platform::LogCapture log;
    record.autoApply = false;
    record.OnUpdated(row.text);
    EXPECT_EQ(record.ApplyNewData(), row.applied);

    EXPECT_FALSE(record.HasFreshData()) << "the text is used up either way";
    EXPECT_EQ(record.m_count, row.count);
    EXPECT_EQ(record.m_label, row.label);
    if (!row.applied) {
        EXPECT_TRUE(record.IsAtCodeDefaults());
        EXPECT_EQ(record.GetHash(), defaultHash);
        EXPECT_FALSE(record.IsDifferentToDefault());
    } else {
        // The hash is that of the text as received, not of the resulting fields: the partial row
        // hashes its one-field text although the other fields keep their values.
        EXPECT_EQ(record.GetHash(), LGF::RemoteConfigData::HashText(row.text));
        EXPECT_TRUE(record.IsDifferentToDefault());
        EXPECT_EQ(record.appliedHooks, row.goodFirst ? 2 : 1);
    }
    EXPECT_EQ(log.Count("RemoteConfig data small_record failed Validate"), row.errorLine ? 1u : 0u);
    EXPECT_EQ(log.Lines().size(), row.errorLine ? 1u : 0u) << "no other line is logged";
}

using V = SmallRecord::Verdict;
const std::string kGood = R"({"m_count":9,"m_label":"remote"})";

// In wrong_type the count 7 is readable, yet the bad label refuses the whole text and the count
// ends at 3. 5000000000 is more than a signed 32-bit integer holds. After a good text with count
// 9, a bad one goes back to 3 and plain, not to 9 and remote, while a valid partial one sets the
// count to 4 and keeps remote.
INSTANTIATE_TEST_SUITE_P(
    Rows, RemoteConfigRevert,
    testing::Values(
        RevertCase{"partial", {}, R"({"m_count":7})", V::Accept, true, 7, "plain", false},
        RevertCase{"whole", {}, R"({"m_count":8,"m_speed":2.5,"m_enabled":false,"m_label":"x"})", V::Accept, true, 8, "x",
                   false},
        RevertCase{"empty", {}, "", V::Accept, false, 3, "plain", false},
        RevertCase{"not_json", {}, R"({"m_count":)", V::Accept, false, 3, "plain", false},
        RevertCase{"array", {}, "[1,2]", V::Accept, false, 3, "plain", false},
        RevertCase{"wrong_type", {}, R"({"m_count":7,"m_label":5})", V::Accept, false, 3, "plain", false},
        RevertCase{"out_of_range", {}, R"({"m_count":5000000000})", V::Accept, false, 3, "plain", false},
        RevertCase{"validate_false", {}, R"({"m_count":7})", V::Reject, false, 3, "plain", true},
        RevertCase{"validate_throws", {}, R"({"m_count":7})", V::Throw, false, 3, "plain", false},
        RevertCase{"bad_text_after_good", kGood, "nope", V::Accept, false, 3, "plain", false},
        RevertCase{"partial_after_good_keeps_the_good", kGood, R"({"m_count":4})", V::Accept, true, 4, "remote",
                   false}),
    [](const testing::TestParamInfo<RevertCase>& info) { return info.param.name; });

TEST(RemoteConfigData, RegistersItsCompactDefaultsUnderItsKey)
{
    LGF::RemoteConfigDebug registry;
    SmallRecord record;
    record.InitRemoteConfig(registry);
    const std::string expected = R"({"m_count":3,"m_speed":1.5,"m_enabled":true,"m_label":"plain"})";
    EXPECT_EQ(record.DefaultData(), expected) << "the base's own members are not fields";
    EXPECT_EQ(registry.Defaults().at("small_record"), expected);
    EXPECT_EQ(record.GetHash(), LGF::RemoteConfigData::HashText(expected));
    EXPECT_FALSE(record.IsDifferentToDefault());
}

TEST(RemoteConfigData, HashIsFnv1a)
{
    // Both expected values lie above the largest signed 32-bit number, so the casts turn them
    // negative to match the signed hash.
    EXPECT_EQ(LGF::RemoteConfigData::HashText(""), static_cast<std::int32_t>(0x811c9dc5u));
    EXPECT_EQ(LGF::RemoteConfigData::HashText("a"), static_cast<std::int32_t>(0xe40c292cu));
    EXPECT_NE(LGF::RemoteConfigData::HashText("{\"a\":1}"), LGF::RemoteConfigData::HashText("{\"a\":2}"));
}

TEST(RemoteConfigData, WithoutAutoApplyTheTextWaits)
{
    LGF::RemoteConfigDebug registry;
    SmallRecord record;
    record.autoApply = false;
    record.InitRemoteConfig(registry);
    record.OnUpdated(R"({"m_count":5})");
    EXPECT_TRUE(record.HasFreshData());
    EXPECT_EQ(record.m_count, 3);
    EXPECT_TRUE(record.ApplyNewData());
    EXPECT_EQ(record.m_count, 5);
    EXPECT_FALSE(record.ApplyNewData()) << "nothing waits any more";
}

TEST(RemoteConfigData, ACopyIsNotRegisteredAndAssignmentKeepsTheTargetsRegistration)
{
    LGF::RemoteConfigDebug registry;
    {
        SmallRecord record;
        record.InitRemoteConfig(registry);
        SmallRecord copy = record;
        EXPECT_EQ(copy.m_count, 3);
        // A copy that registered itself would make this 2; an assignment that dropped the target's
        // registration would make the count after it 0.
        EXPECT_EQ(registry.ConsumerCount(), 1u);
        copy.m_count = 11;
        record = copy;
        EXPECT_EQ(record.m_count, 11);
        EXPECT_EQ(registry.ConsumerCount(), 1u);
    }
    EXPECT_EQ(registry.ConsumerCount(), 0u) << "a destroyed record leaves the registry";
}

} // namespace
