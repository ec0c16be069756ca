/*
 * Locale names are parsed into language and region, and the environment lookup runs through a
 * reader function, so the tests never touch the real environment.
 */
#include "platform/i18n/DeviceLocale.h"

#include <gtest/gtest.h>

#include <map>

using namespace platform;

TEST(DeviceLocale, ParsesPosixLocaleNames)
{
    struct Case {
        const char* name;
        std::optional<std::string> joined;
    };
    // The encoding and the "@" suffix are cut off, case is normalised and "-" becomes "_", so
    // "EN_us.utf8" gives "en_US". Names without a usable language give no locale.
    const Case cases[] = {
        {"ko_KR.UTF-8", "ko_KR"}, {"zh_TW", "zh_TW"}, {"de_DE@euro", "de_DE"}, {"EN_us.utf8", "en_US"},
        {"pt", "pt"}, {"fr-CA", "fr_CA"}, {"C", std::nullopt}, {"POSIX", std::nullopt}, {"C.UTF-8", std::nullopt},
        {"", std::nullopt}, {"12_34", std::nullopt}, {"../etc", std::nullopt},
    };
    for (const auto& c : cases) {
        auto locale = DeviceLocale::Parse(c.name);
        EXPECT_EQ(locale ? std::optional<std::string>(locale->Joined()) : std::nullopt, c.joined) << c.name;
    }
}

TEST(DeviceLocale, LcAllComesBeforeLang)
{
    std::map<std::string, std::string> env;
    auto reader = [&](const char* name) -> std::optional<std::string> {
        auto it = env.find(name);
        return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    EXPECT_FALSE(DeviceLocale::FromEnvironment(reader).has_value());
    env["LANG"] = "ja_JP.UTF-8";
    EXPECT_EQ(DeviceLocale::FromEnvironment(reader)->Joined(), "ja_JP");
    // An empty LC_ALL counts as unset, so LANG still decides.
    env["LC_ALL"] = "";
    EXPECT_EQ(DeviceLocale::FromEnvironment(reader)->Joined(), "ja_JP");
    env["LC_ALL"] = "es_MX.UTF-8";
    EXPECT_EQ(DeviceLocale::FromEnvironment(reader)->Joined(), "es_MX");
}
