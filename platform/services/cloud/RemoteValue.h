#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class RemoteValueSource {
    Static,  // the key has neither a remote value nor an in-app default
    Default, // the in-app default
    Remote,  // an activated fetched value
};

struct RemoteValue {
    std::string text;
    RemoteValueSource source = RemoteValueSource::Static;

    // "1", "true", "t", "yes", "y", "on" are true; "0", "false", "f", "no", "n", "off" and
    // the empty text false (any case); anything else cannot be read as a boolean.
    std::optional<bool> AsBool() const;
};

std::string_view RemoteValueSourceName(RemoteValueSource source);

} // namespace platform
