/*
 * Translates between save keys and their text through two constant tables, one per key type. Both
 * Name overloads search by key through a shared template, and ParseKeyInt searches the integer
 * table the other way. A key added to an enumeration needs a row here too, or it has no text.
 */
#include "gameplay/root/SaveDefines.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<SaveDefines::KeyInt, std::string_view>, 8> KEY_INT_NAMES{{
    {SaveDefines::KeyInt::NETWORK_TIME_OFFSET, "NETWORK_TIME_OFFSET"},
    {SaveDefines::KeyInt::LAST_PLAYED_VERSION, "LAST_PLAYED_VERSION"},
    {SaveDefines::KeyInt::FIRST_PLAYED_VERSION, "FIRST_PLAYED_VERSION"},
    {SaveDefines::KeyInt::RATE_US_STATUS, "RATE_US_STATUS"},
    {SaveDefines::KeyInt::NEXT_RATE_US_PROMPT, "NEXT_RATE_US_PROMPT"},
    {SaveDefines::KeyInt::OPTION_ENABLED_GAME_SERVICES, "OPTION_ENABLED_GAME_SERVICES"},
    {SaveDefines::KeyInt::QUALITY, "QUALITY"},
    {SaveDefines::KeyInt::NEWS_SEQ, "NEWS_SEQ"},
}};

// The member values skip 5, so a row is found by comparing keys and not by using the value as an
// index.
constexpr std::array<std::pair<SaveDefines::KeyString, std::string_view>, 7> KEY_STRING_NAMES{{
    {SaveDefines::KeyString::PLAYER_PROGRESS, "PLAYER_PROGRESS"},
    {SaveDefines::KeyString::INVENTORY, "INVENTORY"},
    {SaveDefines::KeyString::ONBOARDING, "ONBOARDING"},
    {SaveDefines::KeyString::CONSENT, "CONSENT"},
    {SaveDefines::KeyString::STATS, "STATS"},
    {SaveDefines::KeyString::PRIZES, "PRIZES"},
    {SaveDefines::KeyString::CENTRAL_USER_INFO, "CENTRAL_USER_INFO"},
}};

template <typename Key, std::size_t N>
std::string_view Lookup(const std::array<std::pair<Key, std::string_view>, N>& table, Key key)
{
    for (const auto& [member, name] : table)
        if (member == key) return name;
    return {};
}

} // namespace

std::string_view SaveDefines::Name(KeyInt key) { return Lookup(KEY_INT_NAMES, key); }

std::string_view SaveDefines::Name(KeyString key) { return Lookup(KEY_STRING_NAMES, key); }

std::optional<SaveDefines::KeyInt> SaveDefines::ParseKeyInt(std::string_view name)
{
    // The match is exact and case-sensitive: "QUALITY" gives the key with value 6, "quality" gives
    // none.
    for (const auto& [member, memberName] : KEY_INT_NAMES)
        if (memberName == name) return member;
    return std::nullopt;
}
