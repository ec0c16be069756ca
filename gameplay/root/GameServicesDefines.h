#pragma once

#include <string_view>

// The game's own leaderboard ids; the game-services settings map them to the platform's.
struct GameServicesDefines {
    static constexpr std::string_view LEADERBOARD_BEST_SCORE = "best_score";
    static constexpr std::string_view LEADERBOARD_LEVEL = "level";
};
