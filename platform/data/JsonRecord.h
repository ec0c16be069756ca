#pragma once

#include "platform/data/JsonValue.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A saved record as one compact JSON text: its fields (JsonField.h) as members, in order.
// Reading never logs; a failure is the caller's to report or to hide.
class JsonRecord {
public:
    template <JsonRecordType T>
    static std::string Write(const T& record)
    {
        return JsonText::Dump(JsonValue::Write(record));
    }

    // Fresh then fill: a default-constructed T with each member the text holds read over it.
    // nullopt on any failure (not JSON, not an object, a member of the wrong type or range),
    // so no caller ever gets a half-filled record.
    template <JsonRecordType T>
    static std::optional<T> Read(std::string_view text)
    {
        T record {};
        if (!Fill(text, record))
            return std::nullopt;
        return record;
    }

    // Read, or a fresh default record when the text is empty or unreadable.
    template <JsonRecordType T>
    static T ReadOrNew(std::string_view text)
    {
        auto record = Read<T>(text);
        return record ? std::move(*record) : T {};
    }

    // Reads the members the text holds onto a live record, keeping its other members (and
    // anything it does not save). All or nothing: on failure `live` is unchanged and the
    // result is false.
    template <JsonRecordType T>
    static bool Overwrite(std::string_view text, T& live)
    {
        T updated = live;
        if (!Fill(text, updated))
            return false;
        live = std::move(updated);
        return true;
    }

private:
    template <JsonRecordType T>
    static bool Fill(std::string_view text, T& record)
    {
        auto json = JsonText::Parse(text);
        if (!json)
            return false;
        try {
            return JsonValue::Read(*json, record);
        } catch (const Json::exception&) {
            return false;
        }
    }
};

} // namespace platform
