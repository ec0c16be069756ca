/*
 * Tests term lookup, language choice and the small built-in table against translation files
 * written to a temporary folder. Package() loads those files and hands the tables to Localisation,
 * whose state is static and shared between tests, so TearDown() resets it. The saved language
 * lives in a string of the fixture, which lets a test set an earlier choice before start-up and
 * read what was saved afterwards.
 */
#include "core/localisation/Localisation.h"

#include "platform/i18n/RightToLeftFix.h"
#include "platform/i18n/TranslationTables.h"
#include "platform/log/LogCapture.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using LGF::Localisation;
using platform::TranslationTables;

void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    // The stream is a temporary, so the file is flushed and closed by the end of this statement
    // and can be read at once.
    std::ofstream(path) << text;
}

// Three small tables: English, Arabic (right to left) and Chinese.
class LocalisationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteFile(dir.Path() / "languages.json", R"({"languages":[
            {"code":"en","name":"English"},
            {"code":"ar","name":"Arabic","rtl":true},
            {"code":"zh","name":"Chinese"}]})");
        // The tables differ on purpose: GAME/MISSING is in none of them, and GAME/BROKEN asks for
        // a second argument that its test does not pass.
        WriteFile(dir.Path() / "en.json", R"({"GAME/OK":"OK","GAME/TWO_LINES":"One^Two^Three",
            "GAME/COINS":"You won {0} coins in {1}!","GAME/BROKEN":"Only {1}"})");
        WriteFile(dir.Path() / "ar.json", R"({"GAME/OK":"حسنا OK","GAME/COINS":"ربحت {0} قطعة"})");
        WriteFile(dir.Path() / "zh.json", R"({"GAME/OK":"好"})");
    }
    // Runs before the fixture's members are destroyed, so Localisation lets go of the tables while
    // they still exist.
    void TearDown() override { Localisation::Reset(); }

    // Builds new tables that read and write the saved language through `stored`, so a test wanting
    // an earlier choice sets that string first. The fixture keeps ownership; Localisation gets
    // only a raw pointer, which has to be replaced whenever the tables are.
    TranslationTables& Package(std::optional<platform::DeviceLocale> device = std::nullopt)
    {
        platform::LanguageSetting setting{[this] { return stored; }, [this](const std::string& v) { stored = v; }};
        tables = std::make_unique<TranslationTables>(dir.Path(), setting, device);
        Localisation::SetPackage(tables.get());
        return *tables;
    }

    testing_support::TempDir dir;
    std::string stored;
    std::unique_ptr<TranslationTables> tables;
};

// A null or empty term gives empty text, while an unknown term gives back its key. The
// right-to-left fix applies to Arabic unless the caller turns it off.
TEST_F(LocalisationTest, LocaliseTable)
{
    TranslationTables& package = Package();
    const std::string arabicOk = "حسنا OK";
    const std::string arabicFixed = platform::RightToLeftFix::Apply(arabicOk);
    ASSERT_NE(arabicFixed, arabicOk) << "the fix must change this text for the table to mean anything";

    struct Case {
        const char* language;
        const char* term;
        bool ignoreRtlFix;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"en", nullptr, false, ""},
        {"en", "", false, ""},
        {"en", "GAME/MISSING", false, "GAME/MISSING"},
        {"en", "GAME/OK", false, "OK"},
        {"ar", "GAME/OK", false, arabicFixed},
        {"ar", "GAME/OK", true, arabicOk},
        {"ar", "GAME/MISSING", false, "GAME/MISSING"},
        {"zh", "GAME/OK", false, "好"},
    };
    for (const Case& c : cases) {
        package.SetLanguage(c.language);
        EXPECT_EQ(Localisation::Localise(c.term, c.ignoreRtlFix), c.text)
            << c.language << " " << (c.term ? c.term : "(null)") << " " << c.ignoreRtlFix;
    }
}

TEST_F(LocalisationTest, WithoutAPackageTermsShowAsTheirKeys)
{
    EXPECT_EQ(Localisation::Localise("GAME/OK"), "GAME/OK");
    EXPECT_EQ(Localisation::GetLanguageCode(), "en");
    EXPECT_EQ(Localisation::GetAllLanguageCodes(), std::vector<std::string>{"en"});
}

TEST_F(LocalisationTest, InsertionsAreFormattedAndNeverRightToLeftFixed)
{
    TranslationTables& package = Package();
    EXPECT_EQ(Localisation::LocaliseWithInsertions("GAME/COINS", 5, "the machine"), "You won 5 coins in the machine!");

    package.SetLanguage("ar");
    // The expected text is the raw Arabic with the number put in, in contrast to Localise(), which
    // would return it fixed.
    EXPECT_EQ(Localisation::LocaliseWithInsertions("GAME/COINS", 5), "ربحت 5 قطعة");

    package.SetLanguage("en");
    platform::LogCapture log;
    // The text needs argument 1 but only argument 0 is passed, so it comes back unformatted and
    // one line is logged.
    EXPECT_EQ(Localisation::LocaliseWithInsertions("GAME/BROKEN", 5), "Only {1}") << "too few arguments";
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(LocalisationTest, CaretsBecomeLineBreaks)
{
    Package();
    EXPECT_EQ(Localisation::ReplaceNewLineInString(Localisation::Localise("GAME/TWO_LINES")), "One\nTwo\nThree");
    EXPECT_EQ(Localisation::ReplaceNewLineInString("a^b^"), "a\nb\n");
    EXPECT_EQ(Localisation::ReplaceNewLineInString("no breaks"), "no breaks");
    EXPECT_EQ(Localisation::ReplaceNewLineInString(""), "");
}

TEST_F(LocalisationTest, SetLanguageMakesItCurrentThenAnnouncesIt)
{
    Package();
    std::vector<std::string> heard;
    // Records the announced code beside the current one. "zh/zh" can only appear if the language
    // was already switched when the listener ran.
    Localisation::OnSetLanguage().Subscribe([&](const std::string& code) {
        heard.push_back(code + "/" + Localisation::GetLanguageCode());
    });
    Localisation::SetLanguage("zh");
    EXPECT_EQ(heard, std::vector<std::string>{"zh/zh"});
    // The language is saved by its name from languages.json, not by its code.
    EXPECT_EQ(stored, "Chinese");
    EXPECT_EQ(Localisation::GetAllLanguageCodes(), (std::vector<std::string>{"en", "ar", "zh"}));
}

TEST_F(LocalisationTest, StartUpPicksTheStoredChoiceElseTheDeviceLanguageElseEnglish)
{
    struct Case {
        std::string stored;
        std::optional<platform::DeviceLocale> device;
        const char* code;
    };
    // A stored Arabic wins over a Chinese device. Korean is not among the three languages, so it
    // ends at English, as does having no device locale.
    const std::vector<Case> cases = {
        {"Arabic", platform::DeviceLocale{"zh", "CN"}, "ar"},
        {"", platform::DeviceLocale{"zh", "CN"}, "zh"},
        {"", platform::DeviceLocale{"ko", "KR"}, "en"},
        {"", std::nullopt, "en"},
    };
    for (const Case& c : cases) {
        stored = c.stored;
        Package(c.device);
        Localisation::Init(c.device);
        EXPECT_EQ(Localisation::GetLanguageCode(), c.code) << "stored '" << c.stored << "'";
    }
}

// The old name is stored with stray spaces around it and must be rewritten as "Chinese". The
// English device locale is only recorded, joined as "en_US"; it does not override the stored
// choice. Listeners hear of the language once.
TEST_F(LocalisationTest, InitMigratesTheOldChineseNameAndRecordsTheDeviceLocale)
{
    stored = "  Chinese(Simplified) ";
    Package();
    std::vector<std::string> heard;
    Localisation::OnSetLanguage().Subscribe([&](const std::string& code) { heard.push_back(code); });
    platform::LogCapture log;
    Localisation::Init(platform::DeviceLocale{"en", "US"});
    EXPECT_EQ(stored, "Chinese");
    EXPECT_EQ(Localisation::GetLanguageCode(), "zh");
    EXPECT_EQ(heard, std::vector<std::string>{"zh"});
    EXPECT_EQ(Localisation::SystemLocale(), std::optional<std::string>("en_US"));
    EXPECT_TRUE(log.Contains("Android lang: en_US"));
}

TEST_F(LocalisationTest, InitWithoutALocaleFallsBackToEnglish)
{
    Package();
    platform::LogCapture log;
    Localisation::Init(std::nullopt);
    EXPECT_EQ(Localisation::SystemLocale(), std::optional<std::string>("en"));
    EXPECT_TRUE(log.Contains("locale null"));
}

TEST_F(LocalisationTest, MiniTableLooksUpByKeyAndLanguage)
{
    TranslationTables& package = Package();
    LGF::MiniTable table;
    // The first column holds the key, and each later cell belongs to the code at the same index. A
    // row may be shorter than the header, as ONLY_KEY is, and then has no translation.
    table.codes.cols = {"key", "EN", "zh", "xx"};
    table.strings = {{{"TITLE", "Title", "标题", ""}}, {{"BYE", "Bye", "", "Ciao"}}, {{"ONLY_KEY"}}};

    EXPECT_EQ(table.GetTranslation("en", "TITLE"), std::optional<std::string>("Title")) << "codes ignore case";
    EXPECT_EQ(table.GetTranslation("zh", "TITLE"), std::optional<std::string>("标题"));
    EXPECT_FALSE(table.GetTranslation("de", "TITLE").has_value());
    EXPECT_FALSE(table.GetTranslation("en", "NOPE").has_value());
    EXPECT_FALSE(table.GetTranslation("en", "ONLY_KEY").has_value());
    // The arguments are the other way round from GetTranslation(): key first, then language. Both
    // are strings, so a swap would compile.
    EXPECT_TRUE(table.HasTranslation("BYE", "en"));
    EXPECT_FALSE(table.HasTranslation("BYE", "zh")) << "empty";
    // TITLE has an empty cell under "xx", and one empty cell is enough to fail; filling it further
    // down turns the answer to true.
    EXPECT_FALSE(table.HasAllTranslations("TITLE"));
    EXPECT_FALSE(table.HasAllTranslations("NOPE"));

    package.SetLanguage("zh");
    EXPECT_EQ(table.GetTranslation("TITLE"), "标题");
    package.SetLanguage("ar");
    // Without a language argument the current language is used. The table has no Arabic column, so
    // a visible marker appears instead of an empty text.
    EXPECT_EQ(table.GetTranslation("TITLE"), "[MISSING: TITLE]");

    LGF::MiniTable empty;
    EXPECT_FALSE(empty.GetTranslation("en", "TITLE").has_value());

    table.codes.cols = {"key", "en", "zh", "xx"};
    table.strings[0].cols[3] = "T";
    EXPECT_TRUE(table.HasAllTranslations("TITLE"));
    // Columns whose code the package does not know are left out, and the tables stay in the same
    // order as the codes: index 0 is English, index 1 Chinese.
    LGF::MiniTable::LanguageSource source = table.CreateLanguageSource(package);
    EXPECT_EQ(source.codes, (std::vector<std::string>{"en", "zh"})) << "the package knows no \"xx\"";
    ASSERT_EQ(source.tables.size(), 2u);
    EXPECT_EQ(source.tables[0].Find("BYE"), std::optional<std::string_view>("Bye"));
    EXPECT_EQ(source.tables[1].Find("TITLE"), std::optional<std::string_view>("标题"));
}

} // namespace
