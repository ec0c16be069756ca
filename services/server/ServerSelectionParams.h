/*
 * Describes which clients an entry is meant for, as criteria plus a date window. Callers build it
 * through setters that return the same object and so can be chained, then ask MatchAllCriteria and
 * IsDateValid; neither calls the other, so both are needed for a full answer.
 */
#pragma once

#include "platform/data/JsonField.h"
#include "services/server/ClientSelectionParams.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace LarkGameServerShared {

// The server's side of a selection: per key the accepted values joined by ",", and an
// optional date window (milliseconds since 1970, 0 = open).
struct ServerSelectionParams {
    // AddValue joins with this and Split cuts at it, without escaping, so a value that contains a
    // comma is read back as two.
    static constexpr char VALUE_SEPARATOR = ',';

    // Runs parallel to `val`: the values for keys[i] are in val[i], so reordering or erasing must
    // be done to both.
    std::vector<std::string> keys;
    std::vector<std::string> val;
    std::int64_t dateStart = 0;
    std::int64_t dateEnd = 0;

    int GetIndex(std::string_view key) const;
    std::optional<std::string> GetValuesCSV(std::string_view key) const;
    std::optional<std::vector<std::string>> GetValues(std::string_view key) const;
    // Replaces the whole joined text of a key, adding the key if absent; AddValue extends it
    // instead.
    ServerSelectionParams& SetValues(std::string_view key, std::string values);
    ServerSelectionParams& AddNewCriteria(std::string key, std::string value);
    ServerSelectionParams& AddValue(std::string_view key, std::string_view value);
    ServerSelectionParams& SetStartDate(std::int64_t ms);
    ServerSelectionParams& SetEndDate(std::int64_t ms);
    bool IsDateValid(std::int64_t currentTime) const;
    bool MatchAllCriteria(const ClientSelectionParams& otherSelector) const;
    static bool HasStringInCSV(std::string_view searched, std::string_view csv);
    static std::vector<std::string> Split(std::string_view csv);

    static constexpr auto Fields()
    {
        return std::tuple(platform::Field("keys", &ServerSelectionParams::keys),
                          platform::Field("val", &ServerSelectionParams::val),
                          platform::Field("dateStart", &ServerSelectionParams::dateStart),
                          platform::Field("dateEnd", &ServerSelectionParams::dateEnd));
    }
};

} // namespace LarkGameServerShared
