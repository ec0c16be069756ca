/*
 * Checks how the bridge derives locale, currency and model from its surroundings, and how it
 * filters and records outgoing actions. DeviceBridgeSettings carries an environment lookup and a
 * product name file, so most cases feed in their own inputs instead of reading the machine's; the
 * currency cases also need installed system locales. Opened addresses and other actions are
 * checked through the lists the bridge keeps.
 */
#include "platform/log/LogCapture.h"
#include "platform/services/device/DeviceBridge.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <clocale>
#include <fstream>
#include <map>

using namespace platform;

namespace {

TEST(DeviceBridge, ParsesLocaleTexts)
{
    // An encoding after the dot and a modifier after the @ are cut off, the language becomes lower
    // case and the country upper case. A dash separates like an underscore, and a three-digit
    // region is accepted. A bad country such as XYZW is dropped while the language is kept; a bad
    // language rejects the whole text.
    const std::vector<std::pair<std::string, std::optional<LocaleParts>>> cases{
        {"en_US.UTF-8", LocaleParts{"en", "US"}},
        {"de_DE@euro", LocaleParts{"de", "DE"}},
        {"pt_BR", LocaleParts{"pt", "BR"}},
        {"fr", LocaleParts{"fr", ""}},
        {"ZH_tw.utf8", LocaleParts{"zh", "TW"}},
        {"es-419", LocaleParts{"es", "419"}},
        {"ast_ES.UTF-8", LocaleParts{"ast", "ES"}},
        {"en_XYZW", LocaleParts{"en", ""}},
        {"C", std::nullopt},
        {"C.UTF-8", std::nullopt},
        {"POSIX", std::nullopt},
        {"", std::nullopt},
        {"12_34", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        auto parsed = DeviceBridge::ParseLocale(text);
        EXPECT_EQ(parsed.has_value(), expected.has_value()) << text;
        // A mismatch in presence is already reported above; this only keeps an empty optional from
        // being dereferenced.
        if (parsed && expected) {
            EXPECT_EQ(parsed->language, expected->language) << text;
            EXPECT_EQ(parsed->country, expected->country) << text;
        }
    }
}

TEST(DeviceBridge, LocaleComesFromLcAllThenLang)
{
    struct Case {
        std::map<std::string, std::string> env;
        LocaleParts expected;
    };
    // An empty LC_ALL counts as unset and lets LANG decide. LC_ALL set to C does decide: it gives
    // plain English without a country, and fr_FR in LANG is not consulted.
    const std::vector<Case> cases{
        {{{"LC_ALL", "de_AT.UTF-8"}, {"LANG", "en_US.UTF-8"}}, {"de", "AT"}},
        {{{"LC_ALL", ""}, {"LANG", "ja_JP.UTF-8"}}, {"ja", "JP"}},
        {{{"LANG", "ko_KR"}}, {"ko", "KR"}},
        {{{"LC_ALL", "C"}, {"LANG", "fr_FR"}}, {"en", ""}},
        {{}, {"en", ""}},
    };
    for (const auto& c : cases) {
        DeviceBridgeSettings settings;
        // Answers like getenv, with null for an unset name. The returned pointer refers to text
        // inside the case's map, which outlives the bridge.
        settings.environment = [&c](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(DeviceBridge(settings).Locale(), c.expected);
    }
}

// Reads the installed locales de_DE, ro_RO and en_US (scripts/lib.sh installs them).
TEST(DeviceBridge, CurrencyComesFromTheMonetaryLocaleTrimmed)
{
    struct Case {
        const char* what;
        std::map<std::string, std::string> env;
        std::optional<std::string> expected;
    };
    // The first variable that is set wins even if it names no currency, so C in LC_ALL hides the
    // euro of LANG. The compare is exact: the C library's international symbol carries a
    // separator, as in "EUR ", and would fail untrimmed.
    const std::vector<Case> cases{
        {"LC_ALL decides", {{"LC_ALL", "de_DE.UTF-8"}, {"LC_MONETARY", "en_US.UTF-8"}}, "EUR"},
        {"then LC_MONETARY", {{"LC_MONETARY", "ro_RO.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "RON"},
        {"then LANG", {{"LANG", "en_US.UTF-8"}}, "USD"},
        {"C locale", {{"LC_ALL", "C"}, {"LANG", "de_DE.UTF-8"}}, std::nullopt},
        {"POSIX", {{"LANG", "POSIX"}}, std::nullopt},
        {"uninstalled", {{"LANG", "xx_YY.UTF-8"}}, std::nullopt},
        {"unset", {}, std::nullopt},
    };
    // A null argument only queries the locale. The text is copied into a string because a later
    // setlocale call may overwrite the returned buffer.
    const std::string before = setlocale(LC_ALL, nullptr);
    for (const auto& c : cases) {
        DeviceBridgeSettings settings;
        settings.environment = [&c](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(DeviceBridge(settings).MonetaryCurrencyCode(), c.expected) << c.what;
    }
    EXPECT_EQ(setlocale(LC_ALL, nullptr), before) << "the process locale is left alone";
}

TEST(DeviceBridge, RefusesAnythingButHttpAndHttpsAddresses)
{
    LogCapture capture;
    DeviceBridge bridge; // records, never opens
    // The scheme is matched in full, ignoring case, so httpsx is refused. A host has to follow and
    // may not start with a dash, and a quote, space or line break refuses the address even within
    // the path.
    const std::vector<std::pair<std::string, bool>> cases{
        {"https://example.com/feedback?x=1", true},
        {"HTTP://example.com", true},
        {"http://example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"\"; rm -rf ~", false},
        {"https://example.com/\"; rm -rf ~", false},
        {"https://example.com/a b", false},
        {"https://example.com/a\nb", false},
        {"https://", false},
        {"https://-oProxyCommand=x", false},
        {"ftp://example.com", false},
        {"httpsx://example.com", false},
        {"", false},
    };
    for (const auto& [url, openable] : cases) EXPECT_EQ(bridge.OpenUrl(url), openable) << url;
    // Accepted addresses are kept in call order with their spelling unchanged, and refused ones
    // leave no entry.
    EXPECT_EQ(bridge.OpenedUrls(), (std::vector<std::string>{"https://example.com/feedback?x=1", "HTTP://example.com", "http://example.com"}));
    EXPECT_EQ(capture.Count("Device: refused to open 'file:///etc/passwd': only http and https addresses are opened"), 1u);
}

TEST(DeviceBridge, ModelFallsBackWhenTheProductNameIsMissingOrBlank)
{
    testing_support::TempDir dir;
    DeviceBridgeSettings settings;
    settings.productNameFile = dir.Path() / "product_name";
    // The file does not exist yet, which covers the missing case. Each step builds a new bridge
    // after changing the file.
    EXPECT_EQ(DeviceBridge(settings).DeviceModel(), DeviceBridge::kFallbackModel);
    std::ofstream(settings.productNameFile) << "  \n";
    EXPECT_EQ(DeviceBridge(settings).DeviceModel(), DeviceBridge::kFallbackModel);
    std::ofstream(settings.productNameFile) << "ThinkPad X1 Carbon\n";
    EXPECT_EQ(DeviceBridge(settings).DeviceModel(), "ThinkPad X1 Carbon");
    // The text depends on the machine, so only its presence is checked.
    EXPECT_FALSE(DeviceBridge().OsDescription().empty());
}

TEST(DeviceBridge, ShareAndSettingsPageAreRecorded)
{
    DeviceBridge bridge;
    bridge.Share("my score");
    bridge.OpenAppSettingsPage();
    EXPECT_EQ(bridge.RecordedActions(), (std::vector<std::string>{"share: my score", "app settings page"}));
}

} // namespace
