#pragma once

#include "core/save/StateSaveContainer.h"
#include "progress/record/PlayerProgress.h"

#include <string>

// Owns the player record under its key; a missing or unreadable text gives a fresh record.
class PlayerProgressContainer : public LGF::StateSaveContainer<PlayerProgress> {
public:
    PlayerProgressContainer(std::string key, LGF::IGameSave& gameSave) : StateSaveContainer(std::move(key), gameSave) {}

    // The record; loaded on first use when nothing loaded it yet.
    PlayerProgress& GetState()
    {
        if (!m_state) LoadState();
        return *m_state;
    }
};
