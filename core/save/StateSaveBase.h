#pragma once

#include "platform/data/JsonField.h"

namespace LGF {

// Base of every saved record. A record lists its saved fields once, in declaration order and
// under their declared names (m_ prefixes included), with `static constexpr auto Fields()`
// (platform/data/JsonField.h); it is written as one compact JSON object of those fields.
struct StateSaveBase {
    // Lets records compare field by field with a defaulted ==.
    bool operator==(const StateSaveBase&) const = default;
};

// A saved record type: derived from StateSaveBase and listing its fields.
template <typename T>
concept SavedRecord = std::is_base_of_v<StateSaveBase, T> && platform::JsonRecordType<T>;

} // namespace LGF
