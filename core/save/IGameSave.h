#pragma once

#include "core/save/StateSaveBase.h"
#include "platform/data/JsonRecord.h"

#include <optional>
#include <string>
#include <string_view>

namespace LGF {

// What a saved-record container needs from the store: a record by key, read or fresh, and a
// record written under its key. Stores override the text hooks below.
class IGameSave {
public:
    virtual ~IGameSave() = default;

    // The record stored under the key, or a fresh one when the text is absent, empty or
    // unreadable (nothing is logged).
    template <SavedRecord T>
    T LoadFromJsonOrNewString(std::string_view key)
    {
        const std::string text = GetRecordText(key);
        auto record = ReadRecord<T>(text);
        if (record) return std::move(*record);
        if (!text.empty()) OnUnreadableRecord(key, text);
        return T{};
    }

    // Replaces whatever is stored under the key with the record's JSON text.
    template <SavedRecord T>
    void SetJsonStringValue(std::string_view key, const T& jsonObj)
    {
        SetRecordText(key, platform::JsonRecord::Write(jsonObj));
    }

    // Fresh then fill: a default record with the members the text holds read over it; a fresh
    // record for an empty text or on any failure of the reader.
    template <SavedRecord T>
    static T LoadJsonOrNew(std::string_view json)
    {
        auto record = ReadRecord<T>(json);
        return record ? std::move(*record) : T{};
    }

protected:
    virtual std::string GetRecordText(std::string_view key) = 0;
    virtual void SetRecordText(std::string_view key, std::string_view text) = 0;
    // A non-empty stored text that could not be read as its record.
    virtual void OnUnreadableRecord(std::string_view key, std::string_view text) = 0;

private:
    template <SavedRecord T>
    static std::optional<T> ReadRecord(std::string_view json)
    {
        if (json.empty()) return std::nullopt;
        return platform::JsonRecord::Read<T>(json);
    }
};

} // namespace LGF
