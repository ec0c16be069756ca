#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Records use the ordered form: member order is part of the saved text.
using Json = nlohmann::ordered_json;

// Reading and writing JSON text without exceptions.
class JsonText {
public:
    // The value, or nullopt when the whole text is not one JSON value (nothing is logged:
    // callers decide). A NUL byte anywhere makes the text malformed.
    static std::optional<Json> Parse(std::string_view text);

    // The same checks, into the plain (sorted) form, for data whose member order is free.
    static std::optional<nlohmann::json> ParseUnordered(std::string_view text);

    // Compact text (no spaces or line breaks). Invalid UTF-8 in strings is replaced by U+FFFD
    // instead of throwing.
    static std::string Dump(const Json& value);
};

} // namespace platform
