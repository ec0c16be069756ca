#pragma once

#include "platform/data/JsonField.h"

#include <string>
#include <tuple>

// The addresses the game opens or talks to: deployment settings, the settings asset
// "onlineSettings".
struct OnlineSettings {
    static constexpr const char* ASSET_NAME = "onlineSettings";

    // The maker's web host; the support and privacy pages live below it.
    std::string webHost = "https://www.larkspire-games.example";
    std::string gameLink = "https://lnk.example/bopple";
    std::string feedbackUrl = "https://forms.example/bopple-feedback";
    std::string appIdIos = "0000000000";
    std::string feedbackMail = "feedback@larkspire-games.example";
    std::string cloudSaveHelpUrl = "https://www.larkspire-games.example/cloud-save-help/";
    // The social networks' web sites; a follow button opens "<site>/<account>".
    std::string twitterUrl = "https://twitter.com";
    std::string facebookUrl = "https://www.facebook.com";
    std::string instagramUrl = "https://www.instagram.com";
    std::string weChatUrl = "https://www.wechat.com";
    // The game server's scheme and host. The placeholder never resolves, so the client gives up
    // at once.
    std::string gameServer = "https://bopple.larkspire-games.invalid";
    // Certificates to trust instead of the system store; empty uses the system store.
    std::string gameServerCaFile;
    // Plain http to a loopback game server (a developer's local server only).
    bool gameServerPlainHttpToLoopback = false;

    static constexpr auto Fields()
    {
        return std::tuple(platform::Field("webHost", &OnlineSettings::webHost),
                          platform::Field("gameLink", &OnlineSettings::gameLink),
                          platform::Field("feedbackUrl", &OnlineSettings::feedbackUrl),
                          platform::Field("appIdIos", &OnlineSettings::appIdIos),
                          platform::Field("feedbackMail", &OnlineSettings::feedbackMail),
                          platform::Field("cloudSaveHelpUrl", &OnlineSettings::cloudSaveHelpUrl),
                          platform::Field("twitterUrl", &OnlineSettings::twitterUrl),
                          platform::Field("facebookUrl", &OnlineSettings::facebookUrl),
                          platform::Field("instagramUrl", &OnlineSettings::instagramUrl),
                          platform::Field("weChatUrl", &OnlineSettings::weChatUrl),
                          platform::Field("gameServer", &OnlineSettings::gameServer),
                          platform::Field("gameServerCaFile", &OnlineSettings::gameServerCaFile),
                          platform::Field("gameServerPlainHttpToLoopback",
                                          &OnlineSettings::gameServerPlainHttpToLoopback));
    }
};
