/*
 * Formats a number by rounding it, printing plain digits and then inserting the separators of the
 * language. Only the part before the first hyphen or underscore counts, so "pt-BR" is treated as
 * "pt"; the match is case-sensitive, and other languages get comma groups and a decimal point.
 */
#include "platform/ui/NumberFormat.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace platform {
namespace {

constexpr const char* NO_BREAK_SPACE = "\u00A0";

} // namespace

NumberFormat::Separators NumberFormat::ForLanguage(std::string_view language)
{
    const std::string_view base = language.substr(0, language.find_first_of("-_"));
    if (base == "de" || base == "es" || base == "it" || base == "pt" || base == "nl" || base == "tr" || base == "id")
        return {".", ","};
    if (base == "fr" || base == "ru" || base == "pl" || base == "cs" || base == "sv" || base == "uk" || base == "fi")
        return {NO_BREAK_SPACE, ","};
    return {",", "."};
}

std::string NumberFormat::Format(double value, int decimals, std::string_view language)
{
    decimals = std::clamp(decimals, 0, 9);
    const Separators separators = ForLanguage(language);
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value < 0 ? "-\u221E" : "\u221E");
    const double scale = std::pow(10.0, decimals);
    // Rounds halves away from zero before printing, so 2.5 without decimals becomes 3.
    const double rounded = std::round(std::fabs(value) * scale) / scale;
    const std::string digits = fmt::format("{:.{}f}", rounded, decimals);
    const std::size_t point = digits.find('.');
    const std::string whole = digits.substr(0, point);
    std::string out;
    // Testing the rounded value keeps -0.001 at two decimals from printing as "-0.00".
    if (value < 0.0 && rounded != 0.0) out += '-';
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A separator goes in when the digits left are a multiple of three: 1234567 breaks after 1
        // and 4.
        if (i > 0 && (whole.size() - i) % 3 == 0) out += separators.group;
        out += whole[i];
    }
    if (point != std::string::npos) out += separators.decimal + digits.substr(point + 1);
    return out;
}

} // namespace platform
