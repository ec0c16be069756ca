/*
 * Boots the game world and steps it frame by frame until home is ready, giving up after a bounded
 * number of frames. Callers must check Loaded or StartRun's result, since running out of frames
 * raises no error.
 */
#include "LoadedGame.h"

#include "gameplay/root/Game.h"
#include "gameplay/states/GameStateHome.h"

namespace bench {

LoadedGame::LoadedGame(const Seed& seed) : m_world(seed)
{
    if (!m_world.Boot()) return;
    for (int i = 0; i < 400 && !(Game::Instance() && Game::Instance()->IsInited() && HomeReady()); ++i) Frame();
    m_loaded = HomeReady();
}

bool LoadedGame::HomeReady() { return Game::StateCurrentId() == "home" && Game::StateHome().ReadyToStart(); }

bool LoadedGame::IsPlaying() { return Game::StateCurrentId() == "playing"; }

bool LoadedGame::StartRun(int limit)
{
    for (int i = 0; i < limit && !HomeReady(); ++i) Frame();
    if (Game::StateCurrentId() == "home") Game::StateHome().StartGame();
    return IsPlaying();
}

} // namespace bench
