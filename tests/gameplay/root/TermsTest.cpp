/*
 * Checks the text keys in TermDefines against the JSON tables in the i18n folder. The first test
 * looks up each shown key in each table, and the second pins the exact strings of a few constants.
 * Both share no state, but a key that is changed in code must be changed in the tables too.
 */
#include "gameplay/root/TermDefines.h"
#include "platform/data/AssetPaths.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The terms the game shows; the rest of the constants are never read.
const std::vector<std::string_view> SHOWN_TERMS{
    TermDefines::OK, TermDefines::YES, TermDefines::NO, TermDefines::NOT_ENOUGH_COINS, TermDefines::FREE,
    TermDefines::NOTIFY_NEW_PRIZES_BODY, TermDefines::NOTIFY_NEW_PRIZES_ACTION, TermDefines::NOTIFY_NEW_COINS_BODY,
    TermDefines::NOTIFY_NEW_COINS_ACTION, TermDefines::RATE_TITLE, TermDefines::RATE_MSG, TermDefines::LATER,
    TermDefines::QUIT_TITLE, TermDefines::QUIT_MSG, TermDefines::GIFT_BODY, TermDefines::GIFT_TITLE, TermDefines::BCE,
    TermDefines::NOTIFY_PROMPT_TITLE_HEAD, TermDefines::NOTIFY_PROMPT_TITLE_COIN, TermDefines::NOTIFY_PROMPT_1_HEAD,
    TermDefines::NOTIFY_PROMPT_1_COIN, TermDefines::ALL, TermDefines::CONSENT_ACCEPT, TermDefines::CONSENT_TRACKING_TITLE,
    TermDefines::CONSENT_TRACKING_MESSAGE, TermDefines::CONSENT_TRACKING_QUESTION, TermDefines::CONSENT_AGE_TITLE,
    TermDefines::CONSENT_AGE_MESSAGE, TermDefines::AGE_CONSENT_DISCLAIMER, TermDefines::CONSENT_ADS_TITLE,
    TermDefines::CONSENT_ADS_MESSAGE, TermDefines::CONSENT_ADS_QUESTION};

TEST(TermDefines, EveryShownTermHasATextInEveryTable)
{
    const auto folder = platform::AssetPaths::DefaultRoot() / "i18n";
    int tables = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // This file sits in the same folder but is not checked as a table of terms.
        if (entry.path().filename() == "languages.json") continue;
        ++tables;
        const nlohmann::json table = nlohmann::json::parse(std::ifstream(entry.path()));
        for (std::string_view term : SHOWN_TERMS) {
            const auto found = table.find(std::string(term));
            // The order matters: get<std::string>() throws on a value that is not a string, so
            // is_string() has to come first. EXPECT keeps the loop going, so one run lists each
            // gap.
            EXPECT_TRUE(found != table.end() && found->is_string() && !found->get<std::string>().empty())
                << entry.path().filename() << " lacks " << term;
        }
    }
    // Without this, a folder holding no tables would pass.
    EXPECT_GT(tables, 0);
}

TEST(TermDefines, KeysFollowTheirAreaAndNameRule)
{
    EXPECT_EQ(TermDefines::OK, "GAME/OK");
    // The key's name can differ from the constant's.
    EXPECT_EQ(TermDefines::LATER, "GAME/RATE_LATER");
    EXPECT_EQ(TermDefines::CLOUDSAVE_RESTORE_OFFER, TermDefines::CLOUDSAVE_RESTORE_BODY);
    EXPECT_EQ(TermDefines::CONSENT_ADS_QUESTION, "CONSENT/CONSENT_ADS_QUESTION");
    // Joins the prefix to an item id, so the id's case carries over into the key.
    EXPECT_EQ(std::string(TermDefines::POWERUP_PREFIX) + "revive", "GAME/POWERUP_revive");
}

} // namespace
