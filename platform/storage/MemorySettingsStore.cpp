/*
 * Keeps settings in a map from key to a variant whose active alternative is the value's kind.
 * Getters go through Find, which yields a pointer only when both key and kind match; setters go
 * through Store, which replaces value and kind together. Both integer setters store 64 bits, so
 * either integer getter can read what the other wrote.
 */
#include "platform/storage/MemorySettingsStore.h"

#include <limits>

namespace platform {

// The pointer aims into m_values and lasts only until the key is stored again or erased, so the
// getters copy from it at once.
template <typename T>
const T* MemorySettingsStore::Find(std::string_view key) const
{
    auto found = m_values.find(key);
    if (found == m_values.end())
        return nullptr;
    return std::get_if<T>(&found->second);
}

void MemorySettingsStore::Store(std::string_view key, Value value)
{
    // std::less<> lets the map be searched with the view itself; a std::string is built only for a
    // new key.
    auto found = m_values.find(key);
    if (found == m_values.end())
        m_values.emplace(std::string(key), std::move(value));
    else
        found->second = std::move(value);
}

std::int32_t MemorySettingsStore::GetInt(std::string_view key, std::int32_t fallback) const
{
    const auto* value = Find<std::int64_t>(key);
    // A stored 3000000000 exceeds 2147483647 and gives the fallback, while GetInt64 still reads
    // it.
    if (!value || *value < std::numeric_limits<std::int32_t>::min()
        || *value > std::numeric_limits<std::int32_t>::max())
        return fallback;
    return static_cast<std::int32_t>(*value);
}

bool MemorySettingsStore::SetInt(std::string_view key, std::int32_t value)
{
    Store(key, std::int64_t{value});
    return true;
}

std::int64_t MemorySettingsStore::GetInt64(std::string_view key, std::int64_t fallback) const
{
    const auto* value = Find<std::int64_t>(key);
    return value ? *value : fallback;
}

bool MemorySettingsStore::SetInt64(std::string_view key, std::int64_t value)
{
    Store(key, value);
    return true;
}

float MemorySettingsStore::GetFloat(std::string_view key, float fallback) const
{
    const auto* value = Find<float>(key);
    return value ? *value : fallback;
}

bool MemorySettingsStore::SetFloat(std::string_view key, float value)
{
    Store(key, value);
    return true;
}

std::string MemorySettingsStore::GetString(std::string_view key, std::string_view fallback) const
{
    const auto* value = Find<std::string>(key);
    return value ? *value : std::string(fallback);
}

bool MemorySettingsStore::SetString(std::string_view key, std::string_view value)
{
    Store(key, std::string(value));
    return true;
}

bool MemorySettingsStore::HasKey(std::string_view key) const
{
    return m_values.find(key) != m_values.end();
}

bool MemorySettingsStore::DeleteKey(std::string_view key)
{
    auto found = m_values.find(key);
    if (found != m_values.end())
        m_values.erase(found);
    // An absent key counts as deleted.
    return true;
}

bool MemorySettingsStore::DeleteAll()
{
    m_values.clear();
    return true;
}

} // namespace platform
