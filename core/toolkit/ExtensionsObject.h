#pragma once

#include "platform/data/JsonText.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace LGF {

// Null tests and JSON text of plain records. Records convert through their own
// to_json / from_json (nlohmann::ordered_json, so member order is kept); from_json fills
// a default-built record, so members missing from the text keep their defaults.
class ExtensionsObject {
public:
    template <class P>
    static bool IsNull(const P& object) { return object == nullptr; }
    template <class P>
    static bool NotNull(const P& object) { return object != nullptr; }

    template <class T>
    static std::string ToJsonText(const T& object, bool pretty)
    {
        const nlohmann::ordered_json json = object;
        return json.dump(pretty ? 4 : -1);
    }

    // Text the reader cannot parse throws nlohmann::json::exception to the caller.
    template <class T>
    static T ToObjectFromJsonText(std::string_view text)
    {
        const auto json = platform::JsonText::Parse(text);
        if (!json) throw nlohmann::json::parse_error::create(101, 0, "the text is not one JSON value", nullptr);
        T record{};
        json->get_to(record);
        return record;
    }

    template <class T>
    static T CloneViaJson(const T& object)
    {
        return ToObjectFromJsonText<T>(ToJsonText(object, false));
    }
};

} // namespace LGF
