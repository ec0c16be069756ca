#pragma once

#include "platform/engine/EngineSystem.h"
#include "platform/engine/InputBlock.h"

#include <string>
#include <vector>

namespace platform {

class Engine;
class GameServicePlatform;
class Input;
class Renderer;

// The desktop stand-in for the platform's leaderboard and achievement screens: while the
// game service shows one, a full-window list of the kept scores. Escape (the Back key)
// closes it; like the real screen it covers the game, which sees no input meanwhile. Add it
// after every other drawing system. The platform must outlive it.
// One line of the list as it is printed.
struct ScoreRow {
    std::string board;
    std::string score;
    std::string when; // the report's time, UTC to the minute; "-" when it is no time
    bool operator==(const ScoreRow&) const = default;
};

class ScoresOverlay final : public EngineSystem {
public:
    ScoresOverlay(Engine& engine, GameServicePlatform& games);
    ScoresOverlay(const ScoresOverlay&) = delete;
    ScoresOverlay& operator=(const ScoresOverlay&) = delete;

    void FrameUpdate(float scaledDelta, float unscaledDelta) override;
    void Draw() override;
    bool IsShowing() const { return m_block.IsHeld(); }

    // The kept scores of the shown screen (its board, or all boards), best first; none while
    // no screen is shown.
    std::vector<ScoreRow> Rows() const;

private:
    void FollowShownScreen();

    InputBlock m_block; // held while a screen was up since the last frame
    Renderer& m_renderer;
    GameServicePlatform& m_games;
};

} // namespace platform
