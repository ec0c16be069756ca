#pragma once

#include "core/save/IGameSave.h"
#include "platform/storage/SettingsStore.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace LGF {

// The one key-value store over the stored settings: integers, floats, texts and records as
// JSON text. An absent key reads as 0 or the empty text; nothing here logs except the copy of
// an unreadable record below.
//
// A stored record that could not be read loads as a fresh record; before the first save
// replaces it, its text is kept once under the key followed by ".unreadable", so a damaged
// record never destroys the only copy of a player's progress.
class GameSave : public IGameSave {
public:
    static constexpr std::string_view UNREADABLE_SUFFIX = ".unreadable";

    explicit GameSave(platform::SettingsStore& store) : m_store(store) {}

    void Init() {}

    int GetIntValue(std::string_view key) const;
    void SetIntValue(std::string_view key, int val);
    void AdjustIntValue(std::string_view key, int delta);
    float GetFloatValue(std::string_view key) const;
    void SetFloatValue(std::string_view key, float val);
    std::string GetStringValue(std::string_view key) const;
    void SetStringValue(std::string_view key, std::string_view val);
    bool HasKey(std::string_view key) const;

    // Folds the store's journal into its file now; every write is already durable.
    void ForceWrite();
    // Deletes every key.
    void ClearSave();

    platform::SettingsStore& Store() { return m_store; }

protected:
    std::string GetRecordText(std::string_view key) override;
    void SetRecordText(std::string_view key, std::string_view text) override;
    void OnUnreadableRecord(std::string_view key, std::string_view text) override;

private:
    void KeepUnreadableCopy(std::string_view key);

    platform::SettingsStore& m_store;
    // Unreadable texts met at load, by key, until their first overwrite.
    std::map<std::string, std::string, std::less<>> m_unreadable;
};

} // namespace LGF
