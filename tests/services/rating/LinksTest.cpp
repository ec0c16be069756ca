#include "../host/ServicesTestWorld.h"

#include "platform/log/LogCapture.h"
#include "services/rating/DeepLinkHelper.h"
#include "services/rating/NativeUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using LGF::NativeUtils;
using services_tests::ServicesTestWorld;

namespace {

class Links : public testing::Test {
protected:
    ServicesTestWorld world;
    void SetUp() override { ASSERT_TRUE(world.Boot()); }
    const std::vector<std::string>& Opened() { return world.StandIns().Device().OpenedUrls(); }
};

// An empty second address counts as not given, and the first is opened instead. The recorded order
// follows the two calls.
TEST_F(Links, OpenUrlPrefersTheSecondAddressWhenGiven)
{
    EXPECT_TRUE(NativeUtils::OpenUrl("https://a.example/", "https://b.example/"));
    EXPECT_TRUE(NativeUtils::OpenUrl("https://a.example/", ""));
    EXPECT_EQ(Opened(), (std::vector<std::string>{"https://b.example/", "https://a.example/"}));
}

// Other schemes, an empty text and a web address with a space in it are refused before they reach
// the device, so its list stays empty.
TEST_F(Links, OnlyWebAddressesAreOpened)
{
    platform::LogCapture log;
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "https://a.example/x y", "", "ftp://a.example/"})
        EXPECT_FALSE(NativeUtils::OpenUrl(url)) << url;
    EXPECT_TRUE(Opened().empty());
    EXPECT_FALSE(log.Texts().empty()) << "each refusal is logged";
}

TEST_F(Links, FollowButtonsOpenTheAccountsPage)
{
    EXPECT_TRUE(NativeUtils::FollowTwitter("bopplegame"));
    EXPECT_TRUE(NativeUtils::FollowFacebook("bopplegame"));
    EXPECT_TRUE(NativeUtils::FollowInstagram("bopplegame"));
    // The account is not used here: a fixed address is opened, as the last entry of the list below
    // shows.
    EXPECT_TRUE(NativeUtils::FollowWeChat("ignored"));
    EXPECT_FALSE(NativeUtils::FollowTwitter("two words")) << "an account with a space makes no address";
    EXPECT_EQ(Opened(), (std::vector<std::string>{"https://twitter.com/bopplegame", "https://www.facebook.com/bopplegame",
                                                  "https://www.instagram.com/bopplegame", "https://www.wechat.com"}));
}

TEST_F(Links, DeviceQueriesAndTheLinesOfShareAndMessage)
{
    platform::LogCapture log;
    EXPECT_EQ(NativeUtils::GetAndroidSDKLevel(), 0);
    const std::string feedback = NativeUtils::GetUserDataForFeedbackEmail();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The language and device values depend on the machine and are left out of both checks.
    EXPECT_EQ(feedback.rfind("title=bopple<br>sku=google<br>lang=", 0), 0u) << feedback;
    EXPECT_NE(feedback.find("<br>version=7<br>device="), std::string::npos) << feedback;
    NativeUtils::ShareScreenie("my best", "screenshot");
    bool called = false;
    NativeUtils::ShowMessage("Hello", "World", "OK", [&] { called = true; });
    EXPECT_TRUE(log.Contains("Share Screenie! my best screenshot"));
    EXPECT_TRUE(log.Contains("ShowMessage: Title Hello Message World "));
    // Showing the message only logs it here; the callback for the button is not run.
    EXPECT_FALSE(called);
    NativeUtils::LinkToAppSettings();
    EXPECT_EQ(world.StandIns().Device().RecordedActions().size(), 2u);
}

struct VersionCase {
    std::string name, description;
    int major, medium, minor;
};

class IosVersion : public testing::TestWithParam<VersionCase> {};

TEST_P(IosVersion, ReadsUpToThreeParts)
{
    const VersionCase& row = GetParam();
    // Starting from -1 proves that the three outputs are written in each row, including the one
    // where no version is found.
    int major = -1, medium = -1, minor = -1;
    NativeUtils::iOSVersion(row.description, major, medium, minor);
    EXPECT_EQ(std::vector<int>({major, medium, minor}), std::vector<int>({row.major, row.medium, row.minor}));
}

// A missing part counts as 0, so 16.2 gives 16, 2, 0. A part that is not a number is also 0 but
// does not stop the reading: 15.x.3 still yields its 3. Text that does not name an iOS system
// gives zeros even though it contains a number.
INSTANTIATE_TEST_SUITE_P(Rows, IosVersion,
                         testing::Values(VersionCase{"IPhone", "iPhone OS 17.4.1", 17, 4, 1},
                                         VersionCase{"Ios", "iOS 16.2", 16, 2, 0},
                                         VersionCase{"BadPart", "iOS 15.x.3", 15, 0, 3},
                                         VersionCase{"NotIos", "Linux 6.1 x86_64", 0, 0, 0}),
                         [](const testing::TestParamInfo<VersionCase>& info) { return info.param.name; });

using Pairs = std::vector<std::pair<std::string, std::string>>;

// The expected result is a list of pairs and not a map, so the order of the keys is compared too.
struct DeepLinkCase {
    std::string name, link;
    Pairs expected;
};

class DeepLink : public testing::TestWithParam<DeepLinkCase> {};

TEST_P(DeepLink, DecodesTheQuery)
{
    EXPECT_EQ(LGF::DeepLinkHelper::DecodeQueryParameters(GetParam().link, '?'), GetParam().expected);
}

// Entries lie between the first question mark and the next, separated by an ampersand or a
// semicolon. A repeated key joins its values with a comma at its first place, so a=1&b=2;a=3 gives
// a as 1,3 and then b. Only the first equals sign splits an entry, and percent codes stay as
// written. Empty entries are skipped, but one with an equals sign and no key empties the whole
// result, dropping the good a=1 before it.
INSTANTIATE_TEST_SUITE_P(
    Rows, DeepLink,
    testing::Values(DeepLinkCase{"RepeatedKeysJoin", "bopple://open?a=1&b=2;a=3", {{"a", "1,3"}, {"b", "2"}}},
                    DeepLinkCase{"ValueWithEquals", "bopple://open?x=1=2", {{"x", "1=2"}}},
                    DeepLinkCase{"KeyAlone", "bopple://open?solo&k=v", {{"solo", ""}, {"k", "v"}}},
                    DeepLinkCase{"NoSplit", "bopple://open", {}},
                    DeepLinkCase{"Empty", "", {}},
                    DeepLinkCase{"OnlyTheFirstQuery", "bopple://open?a=1?b=2", {{"a", "1"}}},
                    DeepLinkCase{"EmptyEntriesDropped", "bopple://open?&&a=%20;;", {{"a", "%20"}}},
                    DeepLinkCase{"EqualsAlone", "bopple://open?a=1&=", {}}),
    [](const testing::TestParamInfo<DeepLinkCase>& info) { return info.param.name; });

TEST(DeepLinkLine, AnEntryWithoutAKeyIsLogged)
{
    platform::LogCapture log;
    EXPECT_TRUE(LGF::DeepLinkHelper::DecodeQueryParameters("x?=", '?').empty());
    EXPECT_TRUE(log.Contains("Invalid Deeplink entry without a key"));
}

} // namespace
