#pragma once

#include "platform/data/JsonField.h"

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace LarkGameServerShared {

// Who is asking: parallel lists, val[i] the value of keys[i]. Lists read from JSON may differ
// in length; a key without a value reads as none.
struct ClientSelectionParams {
    std::vector<std::string> keys;
    std::vector<std::string> val;

    int GetIndex(std::string_view key) const;
    std::optional<std::string> GetValue(std::string_view key) const;
    ClientSelectionParams& AddCriteria(std::string key, std::string value);
    // Replaces the value of an existing key in its place, else appends.
    ClientSelectionParams& SetValue(std::string_view key, std::string value);

    static constexpr auto Fields()
    {
        return std::tuple(platform::Field("keys", &ClientSelectionParams::keys),
                          platform::Field("val", &ClientSelectionParams::val));
    }
};

} // namespace LarkGameServerShared
