#pragma once

#include "core/host/GameLGF.h"
#include "core/save/GameSave.h"
#include "platform/log/Logger.h"

#include <optional>
#include <string>
#include <utility>

namespace LGF {

// Owns one saved record of a settings asset, always through the host's store.
template <SavedRecord T>
class StateSaveContainerSO {
public:
    explicit StateSaveContainerSO(std::string key) : m_key(std::move(key)) {}
    virtual ~StateSaveContainerSO() = default;

    // Without a host there is no store: the record starts fresh and the line says why.
    void LoadState()
    {
        GameSave* save = GameLGF::Save();
        if (!save) {
            platform::Logger::Error("Save: no game to load \"" + m_key + "\" from, using a fresh record");
            m_state = T{};
            return;
        }
        m_state = save->template LoadFromJsonOrNewString<T>(m_key);
    }
    void SaveState()
    {
        GameSave* save = GameLGF::Save();
        if (!m_state) return;
        if (!save) {
            platform::Logger::Error("Save: no game to save \"" + m_key + "\" to");
            return;
        }
        save->SetJsonStringValue(m_key, *m_state);
    }

    // The live record; only valid after LoadState.
    T& State() { return *m_state; }
    const T& State() const { return *m_state; }
    bool HasState() const { return m_state.has_value(); }
    const std::string& Key() const { return m_key; }

protected:
    const std::string m_key;
    std::optional<T> m_state;
};

} // namespace LGF
