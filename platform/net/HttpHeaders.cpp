/*
 * Stores response fields in a list and looks them up by scanning it, so repeated names are kept
 * and the earliest wins. SplitLine turns a raw line into the pair that Add takes.
 */
#include "platform/net/HttpHeaders.h"

#include <algorithm>
#include <cctype>

namespace platform {
namespace {

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    // The size check comes first because std::equal reads as many characters from b as a has.
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

std::string_view Trim(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\n";
    auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

} // namespace

void HttpHeaders::Add(std::string name, std::string value)
{
    m_fields.emplace_back(std::move(name), std::move(value));
}

void HttpHeaders::Clear() { m_fields.clear(); }

std::optional<std::string> HttpHeaders::Find(std::string_view name) const
{
    for (const auto& [fieldName, value] : m_fields) {
        if (EqualIgnoringCase(fieldName, name)) return value;
    }
    return std::nullopt;
}

bool HttpHeaders::SplitLine(std::string_view line, std::string& name, std::string& value)
{
    auto colon = line.find(':');
    // The first colon splits the line, so later ones, as in a time of day, stay in the value.
    if (colon == std::string_view::npos || colon == 0) return false;
    auto rawName = line.substr(0, colon);
    // A blank before the colon marks a line that is not a field.
    if (rawName.find_first_of(" \t") != std::string_view::npos) return false;
    name = std::string(rawName);
    value = std::string(Trim(line.substr(colon + 1)));
    return true;
}

} // namespace platform
