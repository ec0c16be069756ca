#pragma once

#include <functional>
#include <string>

namespace platform {
class DeviceBridge;
class Texture;
struct PixelImage;
}

namespace LGF {

// What the game asks of the device: opening addresses, the follow links and a few device
// queries. Everything goes through the host's device bridge, which opens only http and https
// addresses and never through a shell.
class NativeUtils {
public:
    static void Init() {}
    // Opens `urlIfNotRegistered` when given, else `url`; false (logged) when refused.
    static bool OpenUrl(const std::string& url, const std::string& urlIfNotRegistered = {});
    static bool FollowTwitter(const std::string& user);
    static bool FollowFacebook(const std::string& user);
    static bool FollowInstagram(const std::string& user);
    // The service's own page; the account is not used.
    static bool FollowWeChat(const std::string& user);
    static bool LinkToStore();
    static void LinkToAppSettings();
    // No Android framework on this device.
    static int GetAndroidSDKLevel() { return 0; }
    static std::string GetAndroidDeviceLanguage();
    static std::string GetUserDataForFeedbackEmail();
    // The parts of an iOS version in the device's description; 0 for each part missing.
    static void iOSVersion(int& majorValue, int& mediumValue, int& minorValue);
    static void iOSVersion(const std::string& osDescription, int& majorValue, int& mediumValue, int& minorValue);
    // Reads the whole of `image` (a render target) into `tex`; nothing without an image.
    static void RenderTexToTex(const platform::Texture* image, platform::PixelImage& tex);
    static void ShareScreenie(const std::string& text, const std::string& textureName);
    // Only written to the log; `onOk` is never called.
    static void ShowMessage(const std::string& title, const std::string& message, const std::string& okString,
                            const std::function<void()>& onOk);
    static void OnNativeAlertClicked(const std::string& /*buttonClicked*/) {}

private:
    static platform::DeviceBridge* Device();
    static bool OpenPage(const std::string& site, const std::string& user);
};

} // namespace LGF
