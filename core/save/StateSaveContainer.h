#pragma once

#include "core/save/IGameSave.h"

#include <optional>
#include <string>
#include <utility>

namespace LGF {

// Owns one saved record under one key of a store. Holds no record until LoadState; from then
// on always one (stored or fresh), which derived owners read and change.
template <SavedRecord T>
class StateSaveContainer {
public:
    // An empty key is no key: such a container never writes.
    StateSaveContainer(std::string key, IGameSave& gameSave) : m_gameSave(gameSave), m_key(std::move(key)) {}
    virtual ~StateSaveContainer() = default;

    // Replaces the live record with the stored one, or a fresh one.
    void LoadState() { m_state = m_gameSave.template LoadFromJsonOrNewString<T>(m_key); }
    // Nothing to write before a record was loaded.
    void SaveState()
    {
        if (m_key.empty() || !m_state) return;
        m_gameSave.SetJsonStringValue(m_key, *m_state);
    }

    const std::string& Key() const { return m_key; }
    bool HasState() const { return m_state.has_value(); }

protected:
    IGameSave& m_gameSave;
    const std::string m_key;
    std::optional<T> m_state;
};

} // namespace LGF
