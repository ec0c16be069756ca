#pragma once

#include "platform/storage/SettingsStore.h"

#include <map>
#include <variant>

namespace platform {

// The same rules as the stored settings, kept in memory only: for tests and for a run that
// cannot open its data folder.
class MemorySettingsStore final : public SettingsStore {
public:
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const override;
    bool SetInt(std::string_view key, std::int32_t value) override;
    std::int64_t GetInt64(std::string_view key, std::int64_t fallback = 0) const override;
    bool SetInt64(std::string_view key, std::int64_t value) override;
    float GetFloat(std::string_view key, float fallback = 0.0f) const override;
    bool SetFloat(std::string_view key, float value) override;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
    bool SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) const override;
    bool DeleteKey(std::string_view key) override;
    bool DeleteAll() override;
    void Flush() override {}

private:
    using Value = std::variant<std::int64_t, float, std::string>;

    template <typename T>
    const T* Find(std::string_view key) const;
    void Store(std::string_view key, Value value);

    std::map<std::string, Value, std::less<>> m_values;
};

} // namespace platform
