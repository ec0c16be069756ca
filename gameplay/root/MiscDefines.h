#pragma once

#include "gameplay/root/OnlineSettings.h"

#include <string>
#include <string_view>

namespace platform {
class AssetPaths;
}

// Small identifiers and the game's addresses. The addresses are deployment settings read
// once from "onlineSettings"; until then, and when that asset is missing or bad, they are
// the built-in placeholders.
class MiscDefines {
public:
    static constexpr char COMMA = ',';
    static constexpr char ITEM_ID_SEPARATOR = '.';
    static constexpr int RATE_GAME_INTERVAL_INITIAL = 200;
    static constexpr int RATE_GAME_INTERVAL = 400;
    static constexpr std::string_view GAME_ID = "bopple";
    static constexpr std::string_view SUPPORT_PATH = "/supportbopple/";
    static constexpr std::string_view PRIVACY_PATH = "/privacy-policy/";

    // Reads "onlineSettings"; a missing asset, or one naming an address that is not https,
    // keeps the placeholders after an error line.
    static void Load(const platform::AssetPaths& assets);
    static void Use(const OnlineSettings& settings);

    static const std::string& GAME_LINK() { return Settings().gameLink; }
    static std::string SUPPORT_URL() { return Settings().webHost + std::string(SUPPORT_PATH); }
    static std::string PRIVACY_URL() { return Settings().webHost + std::string(PRIVACY_PATH); }
    static const std::string& FEEDBACK_URL() { return Settings().feedbackUrl; }
    static const std::string& APP_ID_IOS() { return Settings().appIdIos; }
    static const std::string& FEEDBACK_MAIL() { return Settings().feedbackMail; }
    static const std::string& CLOUD_SAVE_HELP_URL() { return Settings().cloudSaveHelpUrl; }
    static const std::string& TWITTER_URL() { return Settings().twitterUrl; }
    static const std::string& FACEBOOK_URL() { return Settings().facebookUrl; }
    static const std::string& INSTAGRAM_URL() { return Settings().instagramUrl; }
    static const std::string& WECHAT_URL() { return Settings().weChatUrl; }
    static const OnlineSettings& ONLINE() { return Settings(); }

private:
    static OnlineSettings& Settings();
    static bool IsSecureAddress(std::string_view address);
};
