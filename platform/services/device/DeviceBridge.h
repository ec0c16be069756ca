#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct LocaleParts {
    std::string language; // lower case, "en"
    std::string country;  // upper case, "US"; may be empty
    bool operator==(const LocaleParts&) const = default;
};

enum class UrlOpenMode {
    Open,   // hand the address to the desktop through SDL_OpenURL
    Record, // keep it in OpenedUrls() only (headless runs and tests)
};

struct DeviceBridgeSettings {
    UrlOpenMode urlMode = UrlOpenMode::Record;
    // Reads one environment variable (null when unset); getenv when empty.
    std::function<const char*(const char*)> environment;
    std::filesystem::path productNameFile = "/sys/class/dmi/id/product_name";
};

// The device facts and hand-offs the game asks of the phone, on a desktop: language and
// country from the environment, OS and model texts, opening web addresses. Share and the
// app's settings page have no desktop form and are only recorded.
class DeviceBridge {
public:
    static constexpr const char* kDefaultLanguage = "en";
    static constexpr const char* kFallbackModel = "Linux desktop";

    explicit DeviceBridge(DeviceBridgeSettings settings = {});

    // "en_US.UTF-8" -> en, US; "de_DE@euro" -> de, DE; "fr" -> fr; none for "C", "POSIX",
    // the empty text or anything that is not a language code.
    static std::optional<LocaleParts> ParseLocale(std::string_view text);
    // Only http and https addresses with a host and no spaces, quotes or control characters.
    static bool IsOpenableUrl(std::string_view url);

    // From LC_ALL, then LANG; the default language when neither names one.
    LocaleParts Locale() const;
    // The ISO code of the locale's money ("EUR"), from LC_ALL, then LC_MONETARY, then LANG,
    // read without touching the process locale; none for C, POSIX, an unset or an
    // uninstalled locale.
    std::optional<std::string> MonetaryCurrencyCode() const;
    std::string OsDescription() const;
    std::string DeviceModel() const;

    // Refuses (with a log line) anything IsOpenableUrl refuses; never runs a shell.
    bool OpenUrl(const std::string& url);
    void Share(const std::string& text);
    void OpenAppSettingsPage();

    const std::vector<std::string>& OpenedUrls() const { return m_openedUrls; }
    const std::vector<std::string>& RecordedActions() const { return m_actions; }

private:
    const char* Env(const char* name) const;

    DeviceBridgeSettings m_settings;
    std::vector<std::string> m_openedUrls;
    std::vector<std::string> m_actions;
};

} // namespace platform
