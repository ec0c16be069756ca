#pragma once

#include "core/toolkit/ComparisonType.h"
#include "platform/data/JsonField.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace LGF {

struct GameServiceDefines {
    static constexpr std::int64_t SCORE_UNSET = -1;

    enum class Provider : std::int32_t { LARKNET = 0, GAME_CENTER = 1, GOOGLE_PLAY = 2, GAME_CIRCLE = 3, PLAYFAB = 4 };

    // One leaderboard: its id in the game (also its id on the GAME_CENTER provider), its id on
    // GOOGLE_PLAY, and when a new score beats a kept one.
    struct LeaderboardRecord {
        std::string m_gamecenterId;
        std::string m_playId;
        ComparisonType m_submissionComparison = ComparisonType::GREATER;

        const std::string& Id() const { return m_gamecenterId; }
        const std::string& GetPlatformId(Provider provider) const
        {
            return provider == Provider::GOOGLE_PLAY ? m_playId : m_gamecenterId;
        }

        static constexpr auto Fields()
        {
            return std::tuple(platform::Field("m_gamecenterId", &LeaderboardRecord::m_gamecenterId),
                              platform::Field("m_playId", &LeaderboardRecord::m_playId),
                              platform::Field("m_submissionComparison", &LeaderboardRecord::m_submissionComparison));
        }
    };
};

} // namespace LGF
