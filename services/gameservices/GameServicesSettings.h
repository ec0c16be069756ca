#pragma once

#include "services/gameservices/GameServiceDefines.h"

#include <tuple>
#include <vector>

namespace LGF {

// The game's leaderboards and their ids on the platforms.
struct GameServicesSettings {
    static constexpr const char* RESOURCE_PATH = "gameServicesSettings";

    std::vector<GameServiceDefines::LeaderboardRecord> m_leaderboards;

    static constexpr auto Fields() { return std::tuple(platform::Field("m_leaderboards", &GameServicesSettings::m_leaderboards)); }
};

} // namespace LGF
