/*
 * Keeps one shared set of online settings, replaced only as a whole. Load reads the asset and
 * passes it to Use. Use stores the full set or, if one checked address fails, the defaults.
 */
#include "gameplay/root/MiscDefines.h"

#include "platform/data/AssetPaths.h"
#include "platform/log/Logger.h"

OnlineSettings& MiscDefines::Settings()
{
    // Built on first use, so accessors called before Load see the defaults.
    static OnlineSettings settings;
    return settings;
}

bool MiscDefines::IsSecureAddress(std::string_view address)
{
    constexpr std::string_view SCHEME = "https://";
    return address.size() > SCHEME.size() && address.substr(0, SCHEME.size()) == SCHEME;
}

void MiscDefines::Load(const platform::AssetPaths& assets)
{
    auto settings = assets.LoadSettings<OnlineSettings>(OnlineSettings::ASSET_NAME);
    if (!settings) {
        platform::Logger::Error("Game: online settings not found at onlineSettings, using the built-in addresses");
        Use(OnlineSettings{});
        return;
    }
    Use(*settings);
}

void MiscDefines::Use(const OnlineSettings& settings)
{
    for (const std::string* address : {&settings.webHost, &settings.gameLink, &settings.feedbackUrl,
                                       &settings.cloudSaveHelpUrl, &settings.twitterUrl, &settings.facebookUrl,
                                       &settings.instagramUrl, &settings.weChatUrl}) {
        if (!IsSecureAddress(*address)) {
            platform::Logger::Error("Game: online settings name an address that is not https: " + *address);
            Settings() = OnlineSettings{};
            return;
        }
    }
    Settings() = settings;
}
