/*
 * Carries the base service's sign-in queries, score reports and leaderboard loads over to the
 * platform object, and caches the profiles of players seen in loaded scores. Callbacks that use
 * the service hold a weak reference to m_alive and give up once it has expired. A finished load
 * informs its board, then lets the base start the next queued one, then fetches missing profiles.
 */
#include "services/gameservices/GameServicesSocial.h"

#include "core/debug/Logging.h"
#include "platform/services/games/GameServicePlatform.h"
#include "services/gameservices/LeaderboardSocial.h"

#include <fmt/format.h>

namespace LGF {

GameServicesSocial::GameServicesSocial(platform::GameServicePlatform& platform, const ITimeManager& time)
    : GameServices(time), m_platform(platform), m_alive(std::make_shared<GameServicesSocial*>(this))
{
}

GameServicesSocial::~GameServicesSocial() = default;

std::string GameServicesSocial::Username() const { return m_platform.UserName(); }

std::string GameServicesSocial::PlayerDisplayName() const { return m_platform.UserName(); }

std::string GameServicesSocial::PlayerId() const { return m_platform.UserId(); }

bool GameServicesSocial::IsLoggedIn() const { return m_platform.IsAuthenticated(); }

void GameServicesSocial::ShowNativeAchievementUI()
{
    if (IsLoggedIn()) m_platform.ShowAchievementsUI();
}

// True means the report was handed over, not that it was posted; the outcome is only logged. The
// callback captures just the score, so it needs no expiry check. An empty id can come from a
// record without a Google Play id.
bool GameServicesSocial::SubmitScoreInternal(std::int64_t score, const std::string& boardId, std::int64_t /*playerData*/)
{
    Logging::LogAlways(fmt::format("GameServicesSocial: Submitting score {} to {}", score, boardId));
    if (boardId.empty()) Logging::LogError("GameServicesSocial: no leaderboard id to submit to");
    if (boardId.empty() || !IsLoggedIn()) return false;
    m_platform.ReportScore(score, boardId, [score](bool posted) {
        if (posted) Logging::LogAlways(fmt::format("Posted Score!{}", score));
        else Logging::WarnIfDebug(fmt::format("GameServicesSocial: score {} was not posted", score));
    });
    return true;
}

GameServices::LeaderboardBase* GameServicesSocial::CreateLeaderboard(const LeaderboardRecord& id,
                                                                   platform::LeaderboardUserScope col,
                                                                   platform::LeaderboardTimeScope timeSpan)
{
    auto board = std::make_unique<LeaderboardSocial>(*this, m_platform);
    board->Init(id, col, timeSpan);
    // Boards are held by pointer, so growing the vector does not move them; the load queue, the
    // request register and pending callbacks keep their addresses.
    m_allocatedLeaderboards.push_back(std::move(board));
    return m_allocatedLeaderboards.back().get();
}

std::string GameServicesSocial::CachedUserName(const std::string& playerId) const
{
    auto found = m_userInfo.find(playerId);
    return found == m_userInfo.end() ? std::string() : found->second.name;
}

void GameServicesSocial::PlatformLoadScores(LeaderboardBase& leaderboard)
{
    // Boards made here are all social ones, kept for the service's life.
    auto& board = static_cast<LeaderboardSocial&>(leaderboard);
    std::weak_ptr<GameServicesSocial*> alive = m_alive;
    m_platform.LoadScores(board.PlatformBoard(), SCORES_TO_LOAD, [this, alive, &board](bool loaded) {
        if (alive.expired()) return;
        const std::string playerId = PlayerId();
        int playerIndex = -1;
        std::vector<std::string> unknown;
        const auto& scores = board.PlatformBoard()->scores;
        for (std::size_t i = 0; i < scores.size(); ++i) {
            // The index stays -1 when the player is not among the scores. The empty check keeps a
            // missing player id from matching a score whose user id is empty.
            if (!playerId.empty() && scores[i].userId == playerId) playerIndex = static_cast<int>(i);
            if (!m_userInfo.contains(scores[i].userId)) unknown.push_back(scores[i].userId);
        }
        // The board gets its result before the queue moves on and before new profiles are
        // requested, so CachedUserName can still be empty for its players at this point.
        board.OnScoresLoaded(loaded, playerIndex);
        LoadScoresComplete();
        if (!loaded || unknown.empty()) return;
        m_platform.LoadUsers(std::move(unknown), [this, alive](std::vector<platform::GameUser> users) {
            if (alive.expired()) return;
            // The map copies user.id as its key before the assignment moves the user.
            for (platform::GameUser& user : users) m_userInfo[user.id] = std::move(user);
        });
    });
}

} // namespace LGF
