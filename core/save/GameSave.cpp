/*
 * Forwards typed reads and writes to the settings store and guards records that failed to load. A
 * load that meets unreadable text passes it to OnUnreadableRecord, which holds it in m_unreadable.
 * The next SetRecordText for that key first stores the held text under the suffixed key, then
 * overwrites the record; the plain setters skip that step.
 */
#include "core/save/GameSave.h"

#include "platform/log/Logger.h"

#include <fmt/format.h>

namespace LGF {

int GameSave::GetIntValue(std::string_view key) const { return m_store.GetInt(key, 0); }

void GameSave::SetIntValue(std::string_view key, int val) { m_store.SetInt(key, val); }

void GameSave::AdjustIntValue(std::string_view key, int delta)
{
    // Wraps on overflow rather than being undefined.
    const auto sum = static_cast<std::uint32_t>(GetIntValue(key)) + static_cast<std::uint32_t>(delta);
    // Unsigned sums wrap modulo 2^32, so 2147483647 plus 1 is stored as -2147483648. An absent key
    // counts as 0.
    SetIntValue(key, static_cast<int>(sum));
}

float GameSave::GetFloatValue(std::string_view key) const { return m_store.GetFloat(key, 0.0f); }

void GameSave::SetFloatValue(std::string_view key, float val) { m_store.SetFloat(key, val); }

std::string GameSave::GetStringValue(std::string_view key) const { return m_store.GetString(key, {}); }

void GameSave::SetStringValue(std::string_view key, std::string_view val) { m_store.SetString(key, val); }

bool GameSave::HasKey(std::string_view key) const { return m_store.HasKey(key); }

void GameSave::ForceWrite() { m_store.Flush(); }

void GameSave::ClearSave()
{
    m_store.DeleteAll();
    // Held texts go too, or a later save would bring a deleted record back as a copy.
    m_unreadable.clear();
}

std::string GameSave::GetRecordText(std::string_view key) { return m_store.GetString(key, {}); }

void GameSave::SetRecordText(std::string_view key, std::string_view text)
{
    KeepUnreadableCopy(key);
    m_store.SetString(key, text);
}

void GameSave::OnUnreadableRecord(std::string_view key, std::string_view text)
{
    // Both views are copied because the text belongs to the loading call; loading the same key
    // again replaces the held text.
    m_unreadable.insert_or_assign(std::string(key), std::string(text));
}

void GameSave::KeepUnreadableCopy(std::string_view key)
{
    auto it = m_unreadable.find(key);
    if (it == m_unreadable.end()) return;
    const std::string copyKey = std::string(key) + std::string(UNREADABLE_SUFFIX);
    // On a failed copy the entry stays, so the next save tries again.
    if (!m_store.SetString(copyKey, it->second)) return;
    platform::Logger::Warning(fmt::format("Save: the unreadable record under \"{}\" was kept as \"{}\"", key, copyKey));
    m_unreadable.erase(it);
}

} // namespace LGF
