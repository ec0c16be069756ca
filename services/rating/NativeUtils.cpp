/*
 * Passes the game's requests on to the host's device bridge, looked up afresh for each call and
 * never stored. Device() is the one way to it; where it finds none, its callers answer with false,
 * an empty string or no action. The follow and store links all end in OpenUrl. Reading the version
 * works on text alone, and copying a render target goes through the host's renderer instead of the
 * bridge.
 */
#include "services/rating/NativeUtils.h"

#include "core/debug/Logging.h"
#include "core/host/GameLGF.h"
#include "core/host/ServiceStandIns.h"
#include "core/localisation/Localisation.h"
#include "gameplay/root/MiscDefines.h"
#include "platform/engine/Engine.h"
#include "platform/services/device/DeviceBridge.h"
#include "platform/video/Renderer.h"

#include <fmt/format.h>

#include <charconv>
#include <string_view>
#include <vector>

namespace LGF {

// Goes from the running host to its engine and on to the system that holds the bridge. Either the
// host or that system may be absent, which is logged here, so callers only have to test for null.
// The pointer is borrowed and must not be deleted.
platform::DeviceBridge* NativeUtils::Device()
{
    GameLGF* host = GameLGF::InstanceLGF();
    ServiceStandIns* standIns = host ? host->GetEngine().FindSystem<ServiceStandIns>() : nullptr;
    if (!standIns) Logging::LogError("NativeUtils: no device to ask");
    return standIns ? &standIns->Device() : nullptr;
}

bool NativeUtils::OpenUrl(const std::string& url, const std::string& urlIfNotRegistered)
{
    platform::DeviceBridge* device = Device();
    return device && device->OpenUrl(urlIfNotRegistered.empty() ? url : urlIfNotRegistered);
}

bool NativeUtils::OpenPage(const std::string& site, const std::string& user)
{
    const std::string page = site + "/" + user;
    return OpenUrl(page, page);
}

bool NativeUtils::FollowTwitter(const std::string& user) { return OpenPage(MiscDefines::TWITTER_URL(), user); }

bool NativeUtils::FollowFacebook(const std::string& user) { return OpenPage(MiscDefines::FACEBOOK_URL(), user); }

bool NativeUtils::FollowInstagram(const std::string& user) { return OpenPage(MiscDefines::INSTAGRAM_URL(), user); }

bool NativeUtils::FollowWeChat(const std::string& /*user*/) { return OpenUrl(MiscDefines::WECHAT_URL()); }

bool NativeUtils::LinkToStore() { return OpenUrl(MiscDefines::GAME_LINK()); }

void NativeUtils::LinkToAppSettings()
{
    if (platform::DeviceBridge* device = Device()) device->OpenAppSettingsPage();
}

std::string NativeUtils::GetAndroidDeviceLanguage()
{
    platform::DeviceBridge* device = Device();
    return device ? device->Locale().language : std::string();
}

std::string NativeUtils::GetUserDataForFeedbackEmail()
{
    platform::DeviceBridge* device = Device();
    const GameLGF* host = GameLGF::InstanceLGF();
    // Each missing source has its own filler, so the text keeps its six fields in the same order:
    // version is 0 without a host, and device and os are empty without a bridge. The "<br>" marks
    // are line breaks for an HTML mail body.
    return fmt::format("title={}<br>sku={}<br>lang={}<br>version={}<br>device={}<br>os={}", MiscDefines::GAME_ID,
                       GameLGF::Sku, Localisation::GetLanguageCode(), host ? host->Version() : 0,
                       device ? device->DeviceModel() : std::string(), device ? device->OsDescription() : std::string());
}

void NativeUtils::iOSVersion(int& majorValue, int& mediumValue, int& minorValue)
{
    platform::DeviceBridge* device = Device();
    iOSVersion(device ? device->OsDescription() : std::string(), majorValue, mediumValue, minorValue);
}

void NativeUtils::iOSVersion(const std::string& osDescription, int& majorValue, int& mediumValue, int& minorValue)
{
    // Cleared first, so the caller gets 0.0.0 when the description names neither system.
    majorValue = mediumValue = minorValue = 0;
    Logging::LogAlways("iOSVersion: " + osDescription);
    // Removes the first occurrence of the prefix and leaves a text without it unchanged.
    auto without = [&](std::string_view prefix) {
        std::string text = osDescription;
        if (auto at = text.find(prefix); at != std::string::npos) text.erase(at, prefix.size());
        return text;
    };
    std::string version;
    // "iPhone" is tested before "iOS", as the two forms carry different prefixes: "iPhone OS
    // 17.2.1" and "iOS 17.2.1" both leave "17.2.1".
    if (osDescription.find("iPhone") != std::string::npos) version = without("iPhone OS ");
    else if (osDescription.find("iOS") != std::string::npos) version = without("iOS ");
    if (!version.empty()) {
        int* outputs[] = {&majorValue, &mediumValue, &minorValue};
        std::size_t start = 0;
        for (int* output : outputs) {
            // After the last part, start lies one past the end, so the outputs still to come keep
            // their 0. "9.3" fills two parts and gives 9.3.0; this test also keeps the view below
            // inside the string.
            if (start > version.size()) break;
            const std::size_t end = std::min(version.find('.', start), version.size());
            const std::string_view part(version.data() + start, end - start);
            int value = 0;
            // A part counts only if all of it is a number that fits an int: "2" gives 2, while
            // "2b" or an empty part gives 0.
            const auto [rest, error] = std::from_chars(part.data(), part.data() + part.size(), value);
            *output = error == std::errc() && rest == part.data() + part.size() ? value : 0;
            start = end + 1;
        }
    }
    Logging::LogAlways(fmt::format("iOSVersion: {}.{}.{}", majorValue, mediumValue, minorValue));
}

void NativeUtils::RenderTexToTex(const platform::Texture* image, platform::PixelImage& tex)
{
    GameLGF* host = GameLGF::InstanceLGF();
    // The caller's `tex` keeps its old content on this return.
    if (!image || !host) return;
    tex = host->GetEngine().Renderer().ReadPixels(*image);
}

void NativeUtils::ShareScreenie(const std::string& text, const std::string& textureName)
{
    Logging::LogAlways("Share Screenie! " + text + " " + textureName);
    // Only the text is handed to the device; the texture name goes no further than the log line.
    if (platform::DeviceBridge* device = Device()) device->Share(text);
}

void NativeUtils::ShowMessage(const std::string& title, const std::string& message, const std::string& /*okString*/,
                              const std::function<void()>& /*onOk*/)
{
    Logging::LogAlways(fmt::format("ShowMessage: Title {} Message {} ", title, message));
}

} // namespace LGF
