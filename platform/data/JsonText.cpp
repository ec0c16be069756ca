#include "platform/data/JsonText.h"

namespace platform {

std::optional<Json> JsonText::Parse(std::string_view text)
{
    // The parser takes a NUL for the end of the text and would ignore whatever follows it;
    // JSON allows none outside strings (and none raw inside them).
    if (text.find('\0') != std::string_view::npos)
        return std::nullopt;
    Json value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded())
        return std::nullopt;
    return value;
}

std::string JsonText::Dump(const Json& value)
{
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace platform
