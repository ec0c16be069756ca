#include "services/gameservices/GameServicesSocial.h"

#include "core/debug/Logging.h"
#include "platform/services/games/GameServicePlatform.h"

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

} // namespace LGF
