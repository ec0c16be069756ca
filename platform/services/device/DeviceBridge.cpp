/*
 * Answers questions about the device from environment variables, system calls and a product name
 * file, and passes checked web addresses to the desktop. Locale and currency lookups share one
 * parser, which decides whether a variable names a language at all. Facts are read afresh on each
 * call, while opened addresses and unsupported actions accumulate in lists. Where a language, OS
 * or model text cannot be had, a fixed fallback is returned; a missing currency is reported as no
 * value.
 */
#include "platform/services/device/DeviceBridge.h"

#include "platform/log/Logger.h"

#include <SDL.h>
#include <fmt/format.h>
#include <langinfo.h>
#include <locale.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>

namespace platform {

namespace {

bool AllLetters(std::string_view text)
{
    // True for an empty text too, so callers check the length themselves.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c); });
}

bool AllDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

std::string Cased(std::string_view text, int (*convert)(int))
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [convert](unsigned char c) { return static_cast<char>(convert(c)); });
    return out;
}

std::string Trimmed(std::string text)
{
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    // The reverse search stops at the last non-space character, and base() points just past it,
    // which is where the erasing must start.
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    return text;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    // The length test must come first, since the comparison reads as many characters from the text
    // as the prefix has.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
}

} // namespace

DeviceBridge::DeviceBridge(DeviceBridgeSettings settings)
    : m_settings(std::move(settings))
{
}

std::optional<LocaleParts> DeviceBridge::ParseLocale(std::string_view text)
{
    // language[_territory][.codeset][@modifier]
    text = text.substr(0, text.find_first_of(".@"));
    const auto separator = text.find_first_of("_-");
    const std::string_view language = text.substr(0, separator);
    // Everything after the first separator counts as the country: "zh_Hans_CN" yields "Hans_CN".
    const std::string_view country = separator == std::string_view::npos ? std::string_view() : text.substr(separator + 1);
    if (language.size() < 2 || language.size() > 3 || !AllLetters(language)) return std::nullopt;
    if (text == "C" || text == "POSIX") return std::nullopt;
    LocaleParts parts{Cased(language, ::tolower), {}};
    // Accepts two letters or a three-digit region, so "es-419" gives es and 419. Any other country
    // is dropped while the language is kept, so "zh_Hans_CN" gives just zh.
    const bool countryCode = (country.size() == 2 && AllLetters(country)) || (country.size() == 3 && AllDigits(country));
    if (countryCode) parts.country = Cased(country, ::toupper);
    return parts;
}

bool DeviceBridge::IsOpenableUrl(std::string_view url)
{
    std::string_view rest;
    if (StartsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    const auto hostEnd = rest.find_first_of("/?#");
    const std::string_view host = rest.substr(0, hostEnd);
    if (host.empty() || host.front() == '-') return false;
    static constexpr std::string_view refused = "\"'<>\\^`{|}";
    // Checks the whole address, not just the host. Non-ASCII characters fail, so they must arrive
    // already encoded.
    return std::all_of(url.begin(), url.end(), [](unsigned char c) {
        return c > 0x20 && c < 0x7f && refused.find(static_cast<char>(c)) == std::string_view::npos;
    });
}

const char* DeviceBridge::Env(const char* name) const
{
    return m_settings.environment ? m_settings.environment(name) : std::getenv(name);
}

LocaleParts DeviceBridge::Locale() const
{
    for (const char* name : {"LC_ALL", "LANG"}) {
        const char* value = Env(name);
        // An empty variable counts as unset and the next one is tried. With LC_ALL=C and
        // LANG=de_DE the result is still the default language, because the search ends at LC_ALL.
        if (!value || !*value) continue;
        if (auto parts = ParseLocale(value)) return *parts;
        break; // a set LC_ALL decides, even when it names no language ("C")
    }
    return {kDefaultLanguage, ""};
}

std::optional<std::string> DeviceBridge::MonetaryCurrencyCode() const
{
    const char* name = nullptr;
    for (const char* variable : {"LC_ALL", "LC_MONETARY", "LANG"}) {
        const char* value = Env(variable);
        if (value && *value) {
            name = value;
            break;
        }
    }
    // Only the first non-empty variable is considered; if it names no language, the later ones are
    // not consulted.
    if (!name || !ParseLocale(name)) return std::nullopt;
    // Builds a separate locale object for the monetary category alone; it must be freed on every
    // path after this succeeds.
    locale_t locale = newlocale(LC_MONETARY_MASK, name, static_cast<locale_t>(0));
    if (!locale) return std::nullopt;
    // Copied into a string before the locale is freed, because the returned text may belong to it.
    std::string code = nl_langinfo_l(INT_CURR_SYMBOL, locale);
    freelocale(locale);
    // The international symbol carries its separator: "EUR ".
    while (!code.empty() && !std::isalpha(static_cast<unsigned char>(code.back()))) code.pop_back();
    if (code.empty()) return std::nullopt;
    return code;
}

std::string DeviceBridge::OsDescription() const
{
    utsname name{};
    if (uname(&name) != 0) return "Linux";
    return fmt::format("{} {} {}", name.sysname, name.release, name.machine);
}

std::string DeviceBridge::DeviceModel() const
{
    std::ifstream in(m_settings.productNameFile);
    // An unreadable file leaves the text empty, which leads to the fallback below.
    std::string model;
    std::getline(in, model);
    model = Trimmed(model);
    // Rejects control characters but lets bytes above 0x7f through, so UTF-8 names survive.
    const bool printable = std::all_of(model.begin(), model.end(), [](unsigned char c) { return c >= 0x20 && c != 0x7f; });
    return model.empty() || !printable ? kFallbackModel : model;
}

bool DeviceBridge::OpenUrl(const std::string& url)
{
    if (!IsOpenableUrl(url)) {
        Logger::Warning(fmt::format("Device: refused to open '{}': only http and https addresses are opened", url));
        return false;
    }
    // Recorded before the attempt, so an address the desktop fails to open is listed too; refused
    // ones are not.
    m_openedUrls.push_back(url);
    if (m_settings.urlMode == UrlOpenMode::Record) {
        Logger::Info(fmt::format("Device: would open {}", url));
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Logger::Warning(fmt::format("Device: could not open {}: {}", url, SDL_GetError()));
        return false;
    }
    return true;
}

void DeviceBridge::Share(const std::string& text)
{
    // Recorded with a prefix so that shares can be told from other actions in the same list.
    m_actions.push_back("share: " + text);
    Logger::Info(fmt::format("Device: share is not available here: {}", text));
}

void DeviceBridge::OpenAppSettingsPage()
{
    m_actions.push_back("app settings page");
    Logger::Info("Device: the app settings page is not available here");
}

} // namespace platform
