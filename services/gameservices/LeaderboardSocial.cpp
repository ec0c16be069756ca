/*
 * Feeds the shared leaderboard logic from a platform board object: Init creates the board for one
 * id, scope and time span, and the row methods read its scores live. Player names come from the
 * parent service's cache, not from the board.
 */
#include "services/gameservices/LeaderboardSocial.h"

namespace LGF {

GameServicesSocial::LeaderboardSocial::LeaderboardSocial(GameServicesSocial& parent, platform::GameServicePlatform& platform)
    : LeaderboardInternal(parent), m_social(parent), m_platform(platform)
{
}

void GameServicesSocial::LeaderboardSocial::Init(const LeaderboardRecord& id, UserScope col, TimeScope timeSpan)
{
    LeaderboardInternal::Init(id, col, timeSpan);
    m_lb = m_platform.CreateLeaderboard(id.m_playId, col, timeSpan);
}

GameServices::LeaderboardBase::GameServicesLeaderboardRow GameServicesSocial::LeaderboardSocial::GetRowInternal(int index) const
{
    // Before Init, or for an index outside the scores, callers get a row of rank 0 marked "Error"
    // instead of an out-of-range read.
    if (!m_lb || index < 0 || index >= static_cast<int>(m_lb->scores.size()))
        return {0, STRING_ERROR, STRING_ERROR, 0};
    const platform::LeaderboardEntry& entry = m_lb->scores[static_cast<std::size_t>(index)];
    // A profile not loaded yet shows no name.
    return {entry.rank, m_social.CachedUserName(entry.userId), entry.userId, entry.value};
}

int GameServicesSocial::LeaderboardSocial::GetNumRowsInternal() const
{
    return m_lb ? static_cast<int>(m_lb->scores.size()) : 0;
}

} // namespace LGF
