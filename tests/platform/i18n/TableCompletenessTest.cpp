/*
 * The shipped translation tables are loaded from the asset folder and compared with the English
 * one, so a forgotten term or a lost placeholder fails the build's tests. A small hand-made pair
 * of tables first checks the comparison itself.
 */
#include "platform/i18n/LanguageList.h"
#include "platform/i18n/TermTable.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

using namespace platform;

namespace {

const std::filesystem::path kAssetTables = std::filesystem::path(BOPPLE_ASSET_DIR) / "i18n";

// Placeholders ({0}, {1} ...) and "^" line breaks must survive translation.
std::multiset<std::string> Markers(const std::string& text)
{
    static const std::regex marker(R"(\{\d+\}|\^)");
    // A multiset ignores order but keeps counts: a translation may move {1} before {0}, but may
    // not drop or repeat either.
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), marker); it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

} // namespace

TEST(TableCompleteness, MissingTermsFindsAbsentAndEmptyTerms)
{
    TermTable english({{"GAME/NO", "No"}, {"GAME/OK", "OK"}, {"GAME/YES", "Yes"}});
    // "GAME/NO" is present but empty and "GAME/YES" is absent, so both are missing. The extra term
    // is not reported, because only the terms of the argument are looked up.
    TermTable partial({{"GAME/NO", ""}, {"GAME/OK", "D'accord"}, {"GAME/EXTRA", "x"}});
    EXPECT_EQ(partial.MissingTerms(english), (std::vector<std::string>{"GAME/NO", "GAME/YES"}));
    EXPECT_TRUE(english.MissingTerms(english).empty());
}

TEST(TableCompleteness, EveryShippedTableHasEveryEnglishTerm)
{
    auto languages = LanguageList::Load(kAssetTables / "languages.json");
    ASSERT_TRUE(languages.has_value());
    // The number is fixed, so adding or removing a language means changing it here too.
    ASSERT_EQ(languages->size(), 11u);
    auto english = TermTable::Load(kAssetTables / "en.json");
    ASSERT_TRUE(english.has_value());
    ASSERT_FALSE(english->Terms().empty());

    for (const auto& language : *languages) {
        SCOPED_TRACE(language.code);
        EXPECT_FALSE(language.rightToLeft);
        auto table = TermTable::Load(kAssetTables / (language.code + ".json"));
        ASSERT_TRUE(table.has_value());
        EXPECT_EQ(table->MissingTerms(*english), std::vector<std::string>{});
        // Together with the check above, this makes both tables hold the same terms.
        EXPECT_EQ(english->MissingTerms(*table), std::vector<std::string>{}) << "term without English text";
        for (const auto& [term, text] : english->Terms()) {
            auto translated = table->Find(term);
            // A term that is absent was already reported above, so it is skipped here.
            if (translated) {
                EXPECT_EQ(Markers(std::string(*translated)), Markers(text)) << term;
            }
        }
    }
}

TEST(TableCompleteness, TermsTheGameAsksForAreTranslated)
{
    auto english = TermTable::Load(kAssetTables / "en.json");
    ASSERT_TRUE(english.has_value());
    std::vector<std::string> asked = {"GAME/OK", "GAME/YES", "GAME/NO", "GAME/RATE_LATER", "GAME/BCE",
        "GAME/SOON", "GAME/FREE", "GAME/NOTIFY_PROMPT_1_COIN", "GAME/DAY_TAG", "GAME/SECOND_TAG",
        "CONSENT/CONSENT_ACCEPT", "CONSENT/AGE_CONSENT_DISCLAIMER", "SETS/ALL", "HEADS/NAME_TOVRIN"};
    // Numbered and suffixed terms are put together from parts. Both number ranges include their
    // ends: tutorial steps 0 to 3 and feedback 0 to 5.
    for (const char* powerup : {"REVIVE", "HIGHJUMP", "BIGGER"}) asked.push_back(std::string("GAME/POWERUP_") + powerup);
    for (int step = 0; step <= 3; ++step) asked.push_back("GAME/TUTORIAL_" + std::to_string(step));
    for (int runs = 0; runs <= 5; ++runs) asked.push_back("GAME/INITIAL_FEEDBACK_" + std::to_string(runs));
    for (const auto& term : asked) EXPECT_TRUE(english->Find(term).has_value()) << term;
}
