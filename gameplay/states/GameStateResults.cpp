/*
 * Guards entry with a dynamic_cast, which gives null both for missing entry data and for another
 * type, so either one throws.
 */
#include "gameplay/states/GameStateResults.h"

#include <stdexcept>

void Game::GameStateResults::OnEnter(const EntryDataBase* entryData)
{
    if (!dynamic_cast<const EntryData*>(entryData))
        throw std::invalid_argument("Entry Data Required, must be GameStateResults.EntryData");
}

void Game::GameStateResults::OnExit() { m_currentSequence.Stop(); }
