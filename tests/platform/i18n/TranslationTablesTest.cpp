/*
 * TranslationTables is tested for how it picks, switches and stores a language and for how it
 * falls back when something is missing. Some tests read the shipped tables, others write small
 * broken or special ones into a temporary folder. The stored choice goes through FakeSetting, so a
 * test can see both the value and how often it was written. Log messages are checked where a
 * fallback should be reported.
 */
#include "platform/i18n/TranslationTables.h"
#include "platform/log/LogCapture.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace platform;

namespace {

const std::filesystem::path kAssetTables = std::filesystem::path(BOPPLE_ASSET_DIR) / "i18n";

// The stored-settings value the package keeps its choice in.
struct FakeSetting {
    std::string value;
    int writes = 0;
    // Both functions capture this object, so it must outlive the tables that use them; the tests
    // therefore declare it first.
    LanguageSetting Access()
    {
        return {[this] { return value; }, [this](const std::string& v) { value = v; ++writes; }};
    }
};

void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    // Binary mode keeps line endings as given, and the stream closes at once, so the file is
    // complete when it is loaded.
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace

TEST(TranslationTables, UntranslatedTermComesBackAsItself)
{
    FakeSetting setting;
    TranslationTables tables(kAssetTables, setting.Access(), std::nullopt);
    EXPECT_EQ(tables.Translate("GAME/OK"), "OK");
    EXPECT_FALSE(tables.Find("GAME/NOT_A_TERM").has_value());
    EXPECT_EQ(tables.Translate("GAME/NOT_A_TERM"), "GAME/NOT_A_TERM");
}

TEST(TranslationTables, ListsEveryShippedLanguageInOrder)
{
    FakeSetting setting;
    TranslationTables tables(kAssetTables, setting.Access(), std::nullopt);
    // The order is part of the check, not just the set of codes.
    EXPECT_EQ(tables.Codes(), (std::vector<std::string>{"en", "ko", "zh", "es", "it", "ru", "fr", "de", "pt", "ja", "zh-TW"}));
}

TEST(TranslationTables, SwitchingLanguageStoresChoiceAndRaisesEventOnce)
{
    FakeSetting setting;
    TranslationTables tables(kAssetTables, setting.Access(), std::nullopt);
    std::vector<std::string> raised;
    auto token = tables.OnLocaliseAll().Subscribe([&](const std::string& code) { raised.push_back(code); });

    tables.SetLanguage("de");
    EXPECT_EQ(raised, std::vector<std::string>{"de"});
    EXPECT_EQ(tables.CurrentCode(), "de");
    EXPECT_EQ(tables.Translate("GAME/YES"), "Ja");
    // The setting holds the English name of the language and not its code.
    EXPECT_EQ(setting.value, "German");

    tables.OnLocaliseAll().Unsubscribe(token);
    tables.SetLanguage("fr");
    EXPECT_EQ(raised.size(), 1u);

    // The stored choice brings the language back at the next start, over the device's.
    TranslationTables restarted(kAssetTables, setting.Access(), DeviceLocale{"ko", "KR"});
    EXPECT_EQ(restarted.CurrentCode(), "fr");
}

TEST(TranslationTables, UnknownLanguageFallsBackToEnglishWithoutStoringIt)
{
    FakeSetting setting;
    TranslationTables tables(kAssetTables, setting.Access(), std::nullopt);
    tables.SetLanguage("ja");
    // Taken after the switch to Japanese, so the comparison below isolates the effect of the
    // unknown code.
    int writes = setting.writes;
    int raised = 0;
    tables.OnLocaliseAll().Subscribe([&](const std::string&) { ++raised; });

    LogCapture capture;
    // The fallback changes the current language and raises the event, but the stored choice stays
    // "Japanese".
    tables.SetLanguage("xx");
    EXPECT_EQ(tables.CurrentCode(), "en");
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(setting.writes, writes);
    EXPECT_EQ(setting.value, "Japanese");
    EXPECT_TRUE(capture.Contains("Localisation: no table for language \"xx\", using en"));
}

struct StartupCase {
    std::string stored;
    std::optional<DeviceLocale> device;
    std::string expected;
};

TEST(TranslationTables, StartupChoiceTable)
{
    FakeSetting setting;
    TranslationTables tables(kAssetTables, setting.Access(), std::nullopt);
    // A stored choice beats the device, and it may be a name or a code; case and outer spaces do
    // not matter. An unknown one such as "Klingon" is passed over for the device's language, and
    // then for English. For Chinese the region decides: TW and HK give "zh-TW", while CN, SG or no
    // region give "zh".
    const std::vector<StartupCase> cases = {
        {"", std::nullopt, "en"},
        {"", DeviceLocale{"ko", "KR"}, "ko"},
        {"", DeviceLocale{"zh", "TW"}, "zh-TW"},
        {"", DeviceLocale{"zh", "HK"}, "zh-TW"},
        {"", DeviceLocale{"zh", "CN"}, "zh"},
        {"", DeviceLocale{"zh", "SG"}, "zh"},
        {"", DeviceLocale{"zh", ""}, "zh"},
        {"", DeviceLocale{"pt", "BR"}, "pt"},
        {"", DeviceLocale{"ar", "EG"}, "en"},
        {"German", DeviceLocale{"ko", "KR"}, "de"},
        {"  chinese (traditional) ", std::nullopt, "zh-TW"},
        {"es", DeviceLocale{"fr", "FR"}, "es"},
        {"Klingon", DeviceLocale{"it", "IT"}, "it"},
        {"Klingon", std::nullopt, "en"},
    };
    for (const auto& c : cases) {
        LogCapture capture;
        EXPECT_EQ(TranslationTables::ChooseStartupLanguage(c.stored, c.device, tables.Languages()), c.expected)
            << "stored '" << c.stored << "' device " << (c.device ? c.device->Joined() : "none");
    }
}

TEST(TranslationTables, StartsInDeviceLanguageWhenNothingIsStored)
{
    FakeSetting setting;
    TranslationTables tables(kAssetTables, setting.Access(), DeviceLocale{"zh", "HK"});
    EXPECT_EQ(tables.CurrentCode(), "zh-TW");
    EXPECT_EQ(tables.Translate("GAME/YES"), "是");
    // A language taken from the device is not stored, so a later start can follow the device
    // again.
    EXPECT_EQ(setting.writes, 0);
}

TEST(TranslationTables, MissingOrCorruptTablesAreLeftOutAndEnglishIsUsed)
{
    testing_support::TempDir dir;
    // The list mixes good and bad entries: "fr" gets a broken file, "it" gets none, and "../x" has
    // a path for a code and no name. Only "en" and "de" remain.
    WriteFile(dir.Path() / "languages.json",
              R"({"languages": [{"code": "en", "name": "English"}, {"code": "fr", "name": "French"},
                  {"code": "it", "name": "Italian"}, {"code": "../x"}, {"code": "de", "name": "German"}]})");
    // The number is not a text, so this one term is left out while the rest of the table still
    // loads.
    WriteFile(dir.Path() / "en.json", R"({"GAME/OK": "OK", "GAME/NO": 7})");
    WriteFile(dir.Path() / "fr.json", R"({"GAME/OK": "OK",)");
    WriteFile(dir.Path() / "de.json", R"({"GAME/OK": "Gut"})");

    LogCapture capture;
    FakeSetting setting{"French"};
    // Both preferences fail here, the stored French and the device's Italian, so the choice ends
    // at English although German is available.
    TranslationTables tables(dir.Path(), setting.Access(), DeviceLocale{"it", "IT"});
    EXPECT_EQ(tables.Codes(), (std::vector<std::string>{"en", "de"}));
    EXPECT_EQ(tables.CurrentCode(), "en");
    EXPECT_EQ(tables.Translate("GAME/NO"), "GAME/NO");
    EXPECT_TRUE(capture.Contains("Localisation: language fr left out, its table did not load"));
    EXPECT_TRUE(capture.Contains("Localisation: language it left out, its table did not load"));
    EXPECT_TRUE(capture.Contains("Localisation: stored language \"French\" has no table, ignored"));
}

TEST(TranslationTables, WithoutAnyTablesEveryTermShowsAsItsKey)
{
    testing_support::TempDir dir;
    LogCapture capture;
    FakeSetting setting;
    TranslationTables tables(dir.Path(), setting.Access(), DeviceLocale{"de", "DE"});
    // English stays in the list even without a file, so there is still a current language.
    EXPECT_EQ(tables.Codes(), std::vector<std::string>{"en"});
    EXPECT_EQ(tables.Translate("GAME/OK"), "GAME/OK");
    EXPECT_TRUE(capture.Contains("Localisation: no English table, terms show as their keys"));
}

TEST(TranslationTables, RightToLeftLanguageIsFixedOnlyWhenAsked)
{
    testing_support::TempDir dir;
    WriteFile(dir.Path() / "languages.json",
              R"({"languages": [{"code": "en", "name": "English"}, {"code": "he", "name": "Hebrew", "rtl": true}]})");
    WriteFile(dir.Path() / "en.json", R"({"GAME/OK": "OK"})");
    WriteFile(dir.Path() / "he.json", R"({"GAME/OK": "אישור"})");
    FakeSetting setting;
    TranslationTables tables(dir.Path(), setting.Access(), DeviceLocale{"he", "IL"});
    ASSERT_EQ(tables.CurrentCode(), "he");
    EXPECT_TRUE(tables.IsCurrentRightToLeft());
    EXPECT_EQ(tables.Translate("GAME/OK"), "אישור");
    // The flag asks for visual order, which reverses the Hebrew letters. Without it the text comes
    // back as stored.
    EXPECT_EQ(tables.Translate("GAME/OK", true), "רושיא");
    // A missing term returns its key, and the Latin key passes through the reordering unchanged.
    EXPECT_EQ(tables.Translate("GAME/MISSING", true), "GAME/MISSING");

    tables.SetLanguage("en");
    EXPECT_FALSE(tables.IsCurrentRightToLeft());
}
