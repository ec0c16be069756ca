#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// A string-keyed store of integers, floats and texts that survives restarts.
//
// Each key holds one value of one kind: integer (32- and 64-bit share it), float or text.
// Kinds are kept apart: reading a key with a getter of another kind gives the caller's
// default, never a converted value. GetInt of an integer outside the 32-bit range also gives
// the default rather than a truncated number. Setting a key replaces its value and its kind.
//
// Setters return true once the value is stored (for a file-backed store: committed to disk);
// false means the write failed, was logged and the previous value is still in place.
// Used on the main thread only.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const = 0;
    virtual bool SetInt(std::string_view key, std::int32_t value) = 0;
    virtual std::int64_t GetInt64(std::string_view key, std::int64_t fallback = 0) const = 0;
    virtual bool SetInt64(std::string_view key, std::int64_t value) = 0;
    virtual float GetFloat(std::string_view key, float fallback = 0.0f) const = 0;
    virtual bool SetFloat(std::string_view key, float value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;
    virtual bool SetString(std::string_view key, std::string_view value) = 0;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual bool DeleteKey(std::string_view key) = 0;
    virtual bool DeleteAll() = 0;

    // Every write is already durable when it returns; this only folds the journal into the
    // main file so the next start opens faster. Safe to call at any time.
    virtual void Flush() = 0;
};

} // namespace platform
