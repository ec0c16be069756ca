/*
 * Simulates a game service's sign-in, leaderboards and player profiles inside the process. Calls
 * that take a callback queue a completion in m_nextFrame, and Update() runs that queue, so no
 * callback runs inside the call that asked for it. Activation and a local user must be in place
 * before Authenticate() can sign anyone in, and m_authenticated then gates score reports, score
 * loading and both screens. Reported scores live in m_scores, which is read from the JSON file at
 * construction and written back after each accepted report.
 */
#include "platform/services/games/GameServicePlatform.h"

#include "platform/log/Logger.h"
#include "platform/services/JsonFile.h"

#include <fmt/format.h>

#include <algorithm>

namespace platform {

std::string_view SignInStatusName(SignInStatus status)
{
    switch (status) {
    case SignInStatus::Success: return "Success";
    case SignInStatus::SignInRequired: return "SignInRequired";
    case SignInStatus::DeveloperError: return "DeveloperError";
    case SignInStatus::NetworkError: return "NetworkError";
    case SignInStatus::InternalError: return "InternalError";
    case SignInStatus::Canceled: return "Canceled";
    case SignInStatus::AlreadyInProgress: return "AlreadyInProgress";
    case SignInStatus::Failed: return "Failed";
    case SignInStatus::NotAuthenticated: return "NotAuthenticated";
    }
    return "Unknown";
}

GameServicePlatform::GameServicePlatform(const std::filesystem::path& dataDir, SecondsClock clock)
    : m_file(dataDir / kFileName), m_clock(std::move(clock))
{
    Load();
}

void GameServicePlatform::Activate(bool debugLogging)
{
    m_activated = true;
    if (debugLogging) Logger::Info("Game service simulator: activated with debug logging");
}

void GameServicePlatform::Authenticate(SignInCallback onDone)
{
    auto finish = [onDone = std::move(onDone)](SignInStatus status) {
        if (onDone) onDone(status);
    };
    // A second call while one is pending gets its own AlreadyInProgress answer and leaves the
    // first attempt's completion untouched.
    if (m_signingIn) {
        m_nextFrame.push_back([finish] { finish(SignInStatus::AlreadyInProgress); });
        return;
    }
    if (!m_activated || !m_user) {
        Logger::Warning(m_activated ? "Game service simulator: no local user to sign in"
                                    : "Game service simulator: sign-in before activation");
        // The status is picked now, not in Update(). Missing activation wins over a missing user,
        // so with neither in place the answer is DeveloperError.
        m_nextFrame.push_back([finish, status = m_activated ? SignInStatus::NotAuthenticated : SignInStatus::DeveloperError] {
            finish(status);
        });
        return;
    }
    m_signingIn = true;
    m_nextFrame.push_back([this, finish] {
        // Cleared before the callback runs, so the callback may start another sign-in without
        // getting AlreadyInProgress.
        m_signingIn = false;
        // The scripted result is read here, so one set after the call still counts. A player who
        // is already signed in gets Success whatever is scripted.
        const auto status = m_authenticated ? SignInStatus::Success : m_signInResult;
        m_authenticated = status == SignInStatus::Success;
        finish(status);
    });
}

void GameServicePlatform::SignOut()
{
    m_authenticated = false;
    m_shown.reset();
}

// Acceptance is settled and the score saved at once; only the callback waits for Update(). Signing
// out in between neither withdraws the score nor changes the answer. An empty id, which
// KeptScores() takes to mean all boards, is refused.
void GameServicePlatform::ReportScore(std::int64_t score, const std::string& leaderboardId, ReportCallback onDone)
{
    const bool accepted = m_authenticated && m_reportSucceeds && !leaderboardId.empty();
    if (accepted) {
        m_scores.push_back({leaderboardId, score, m_clock()});
        Save();
    }
    m_nextFrame.push_back([accepted, onDone = std::move(onDone)] {
        if (onDone) onDone(accepted);
    });
}

std::vector<KeptScore> GameServicePlatform::KeptScores(const std::string& leaderboardId) const
{
    std::vector<KeptScore> scores;
    std::copy_if(m_scores.begin(), m_scores.end(), std::back_inserter(scores),
                 [&](const KeptScore& s) { return leaderboardId.empty() || s.leaderboardId == leaderboardId; });
    // The stable sort keeps equal scores in report order: 50, 80, 50 comes out as 80, the first
    // 50, the second 50.
    std::stable_sort(scores.begin(), scores.end(), [](const KeptScore& a, const KeptScore& b) { return a.score > b.score; });
    return scores;
}

void GameServicePlatform::ShowLeaderboardUI()
{
    if (!m_authenticated) {
        Logger::Info("Game service simulator: leaderboards need a signed-in player");
        return;
    }
    m_shown = ShownGameScreen{GameServiceScreen::Leaderboards, m_defaultBoard};
}

void GameServicePlatform::ShowAchievementsUI()
{
    if (!m_authenticated) {
        Logger::Info("Game service simulator: achievements need a signed-in player");
        return;
    }
    m_shown = ShownGameScreen{GameServiceScreen::Achievements, {}};
}

std::size_t GameServicePlatform::Update()
{
    // The queue is taken out first because a callback may append to m_nextFrame, which would
    // invalidate a loop running over the member itself. Such additions wait for the next Update().
    auto due = std::move(m_nextFrame);
    m_nextFrame.clear();
    for (auto& completion : due) completion();
    return due.size();
}

void GameServicePlatform::Load()
{
    auto document = JsonFile::Read(m_file);
    if (!document) return;
    const auto& scores = (*document)["scores"];
    if (!scores.is_array()) {
        Logger::Error(fmt::format("Game service simulator: {} has no score list; starting empty", m_file.string()));
        return;
    }
    for (const auto& entry : scores) {
        // The null default turns a missing key into a failed type check, so a bad entry is dropped
        // alone and the rest still load.
        if (!entry.is_object() || !entry.value("leaderboard", nlohmann::ordered_json()).is_string() ||
            !entry.value("score", nlohmann::ordered_json()).is_number_integer()) {
            Logger::Warning("Game service simulator: unreadable kept score skipped");
            continue;
        }
        const auto& time = entry.value("time", nlohmann::ordered_json());
        m_scores.push_back({entry["leaderboard"].get<std::string>(), entry["score"].get<std::int64_t>(),
                            time.is_number() ? time.get<double>() : 0.0});
    }
}

void GameServicePlatform::Save() const
{
    nlohmann::ordered_json document;
    auto& scores = document["scores"] = nlohmann::ordered_json::array();
    for (const auto& score : m_scores)
        scores.push_back({{"leaderboard", score.leaderboardId}, {"score", score.score}, {"time", score.time}});
    JsonFile::Write(m_file, document);
}

std::shared_ptr<PlatformLeaderboard> GameServicePlatform::CreateLeaderboard(std::string leaderboardId,
                                                                        LeaderboardUserScope userScope,
                                                                        LeaderboardTimeScope timeScope) const
{
    auto board = std::make_shared<PlatformLeaderboard>();
    board->id = std::move(leaderboardId);
    board->userScope = userScope;
    board->timeScope = timeScope;
    return board;
}

void GameServicePlatform::LoadScores(std::shared_ptr<PlatformLeaderboard> board, std::size_t maxScores,
                                     ReportCallback onDone)
{
    if (!board) return;
    board->loading = true;
    // The captured pointer keeps the board alive until the completion runs. Unlike in
    // ReportScore(), success is judged at that point, and on failure the rows of an earlier load
    // stay.
    m_nextFrame.push_back([this, board, maxScores, onDone = std::move(onDone)] {
        board->loading = false;
        const bool ok = m_authenticated && m_loadSucceeds;
        if (ok) {
            constexpr double DAY = 24.0 * 60.0 * 60.0;
            const double now = m_clock();
            // A window in seconds rolling back from now, not a calendar day: 86400 for Today,
            // 604800 for Week. The -1 means no limit.
            const double window = board->timeScope == LeaderboardTimeScope::Today  ? DAY
                                  : board->timeScope == LeaderboardTimeScope::Week ? 7.0 * DAY
                                                                                   : -1.0;
            board->scores.clear();
            for (const KeptScore& kept : KeptScores(board->id)) {
                // Skips instead of stopping, because the list is ordered by score and a recent
                // report may follow an old one.
                if (window >= 0.0 && now - kept.time > window) continue;
                if (board->scores.size() >= maxScores) break;
                // The rank is the row count before this push plus one, so ties get different
                // ranks: 80, 50, 50 become 1, 2, 3.
                board->scores.push_back({m_user ? m_user->id : std::string(), kept.score,
                                         static_cast<int>(board->scores.size()) + 1});
            }
        }
        if (onDone) onDone(ok);
    });
}

void GameServicePlatform::LoadUsers(std::vector<std::string> userIds, UsersCallback onDone)
{
    m_nextFrame.push_back([this, userIds = std::move(userIds), onDone = std::move(onDone)] {
        std::vector<GameUser> users;
        for (const std::string& id : userIds)
            if (m_user && m_user->id == id) users.push_back(*m_user);
        if (onDone) onDone(std::move(users));
    });
}

} // namespace platform
