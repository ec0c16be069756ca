/*
 * Finds the device's language and country from environment variables. FromEnvironment picks the
 * variable and hands its text to Parse, which cuts off codeset and modifier, checks the parts and
 * fixes their case. The overload that takes a reader holds the logic, so it can run without the
 * real environment.
 */
#include "platform/i18n/DeviceLocale.h"

#include <cctype>
#include <cstdlib>

namespace platform {

namespace {

bool IsAsciiLetters(std::string_view text)
{
    if (text.empty()) return false;
    for (char c : text)
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string Cased(std::string_view text, bool upper)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c))
                                    : std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

std::string DeviceLocale::Joined() const
{
    return country.empty() ? language : language + "_" + country;
}

std::optional<DeviceLocale> DeviceLocale::Parse(std::string_view localeName)
{
    // language[_territory][.codeset][@modifier]
    std::string_view name = localeName.substr(0, localeName.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") return std::nullopt;

    // Splits at the first separator only: "zh-Hant_TW" gives "zh" and "Hant_TW".
    std::size_t separator = name.find_first_of("_-");
    std::string_view language = name.substr(0, separator);
    std::string_view country = separator == std::string_view::npos ? std::string_view{} : name.substr(separator + 1);
    if (!IsAsciiLetters(language) || language.size() > 3) return std::nullopt;
    // An unusable country is dropped but the language is kept, so "es_419" gives just "es".
    if (!country.empty() && !IsAsciiLetters(country)) country = {};

    return DeviceLocale{Cased(language, false), Cased(country, true)};
}

std::optional<DeviceLocale> DeviceLocale::FromEnvironment(const EnvironmentReader& getenv)
{
    for (const char* variable : {"LC_ALL", "LANG"}) {
        std::optional<std::string> value = getenv(variable);
        // The first non-empty variable decides, even when Parse gives none: LC_ALL=C hides
        // LANG=ko_KR.UTF-8.
        if (value && !value->empty()) return Parse(*value);
    }
    return std::nullopt;
}

std::optional<DeviceLocale> DeviceLocale::FromEnvironment()
{
    return FromEnvironment([](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        // A std::string cannot be built from a null pointer, so an unset variable returns here.
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    });
}

} // namespace platform

