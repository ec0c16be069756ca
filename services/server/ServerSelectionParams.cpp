/*
 * Edits the server's criteria and tests a client against them. Each key is tied to its
 * comma-joined values by position in `keys` and `val`, so reads and edits by key start from
 * GetIndex. MatchAllCriteria splits the stored text again on each check, while the date window is
 * tested separately by IsDateValid.
 */
#include "services/server/ServerSelectionParams.h"

#include <algorithm>

namespace LarkGameServerShared {

// With duplicate keys the first one wins; -1 means the key is absent.
int ServerSelectionParams::GetIndex(std::string_view key) const
{
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key) return static_cast<int>(i);
    return -1;
}

std::optional<std::string> ServerSelectionParams::GetValuesCSV(std::string_view key) const
{
    const int index = GetIndex(key);
    // `val` can be shorter than `keys`, as both are public lists; a key without a value slot reads
    // as having none.
    if (index < 0 || static_cast<std::size_t>(index) >= val.size()) return std::nullopt;
    return val[static_cast<std::size_t>(index)];
}

std::vector<std::string> ServerSelectionParams::Split(std::string_view csv)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = csv.find(VALUE_SEPARATOR, start);
        // Empty parts are kept: "a,,b" gives "a", "" and "b", and an empty text gives one empty
        // part.
        parts.emplace_back(csv.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

std::optional<std::vector<std::string>> ServerSelectionParams::GetValues(std::string_view key) const
{
    auto csv = GetValuesCSV(key);
    if (!csv) return std::nullopt;
    return Split(*csv);
}

ServerSelectionParams& ServerSelectionParams::SetValues(std::string_view key, std::string values)
{
    const int index = GetIndex(key);
    if (index < 0) return AddNewCriteria(std::string(key), std::move(values));
    const auto at = static_cast<std::size_t>(index);
    // Fills the gap up to the key's position with empty texts: at index 2 with one value stored,
    // `val` grows to three.
    if (val.size() <= at) val.resize(at + 1);
    val[at] = std::move(values);
    return *this;
}

// Appends without looking for the key; SetValues comes here only after GetIndex found none.
ServerSelectionParams& ServerSelectionParams::AddNewCriteria(std::string key, std::string value)
{
    keys.push_back(std::move(key));
    val.push_back(std::move(value));
    return *this;
}

ServerSelectionParams& ServerSelectionParams::AddValue(std::string_view key, std::string_view value)
{
    auto csv = GetValuesCSV(key);
    if (!csv) return SetValues(key, std::string(value));
    // Joins onto the stored text without checking for repeats: "a" plus "b" becomes "a,b".
    return SetValues(key, *csv + VALUE_SEPARATOR + std::string(value));
}

ServerSelectionParams& ServerSelectionParams::SetStartDate(std::int64_t ms)
{
    dateStart = ms;
    return *this;
}

ServerSelectionParams& ServerSelectionParams::SetEndDate(std::int64_t ms)
{
    dateEnd = ms;
    return *this;
}

bool ServerSelectionParams::IsDateValid(std::int64_t currentTime) const
{
    // The start belongs to the window and the end does not: from 1000 to 2000, the times 1000 and
    // 1999 pass but 2000 fails.
    if (dateStart != 0 && currentTime < dateStart) return false;
    return dateEnd == 0 || currentTime < dateEnd;
}

bool ServerSelectionParams::HasStringInCSV(std::string_view searched, std::string_view csv)
{
    // Compares whole parts, so "en" is found in "de,en" but not in "eng,de"; case and spaces
    // count.
    const auto parts = Split(csv);
    return std::ranges::find(parts, searched) != parts.end();
}

bool ServerSelectionParams::MatchAllCriteria(const ClientSelectionParams& otherSelector) const
{
    // Every key must pass, so a selection without keys matches any client; a missing or empty
    // client value fails its key.
    for (const std::string& key : keys) {
        auto accepted = GetValuesCSV(key);
        if (!accepted) return false;
        auto value = otherSelector.GetValue(key);
        if (!value || value->empty()) return false;
        if (!HasStringInCSV(*value, *accepted)) return false;
    }
    return true;
}

} // namespace LarkGameServerShared
