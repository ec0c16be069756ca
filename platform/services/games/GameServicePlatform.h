#pragma once

#include "platform/services/ServiceClock.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class SignInStatus {
    Success,
    SignInRequired,
    DeveloperError,
    NetworkError,
    InternalError,
    Canceled,
    AlreadyInProgress,
    Failed,
    NotAuthenticated,
};

// The status's name as the game writes it in its log lines.
std::string_view SignInStatusName(SignInStatus status);

struct GameUser {
    std::string id;
    std::string name;
};

struct KeptScore {
    std::string leaderboardId;
    std::int64_t score = 0;
    double time = 0.0; // wall-clock seconds of the report
};

enum class GameServiceScreen { Leaderboards, Achievements };

enum class LeaderboardUserScope { Global, FriendsOnly };
enum class LeaderboardTimeScope { Today, Week, AllTime };

// One row of a loaded leaderboard.
struct LeaderboardEntry {
    std::string userId;
    std::int64_t value = 0;
    int rank = 0; // 1 for the best
};

// A leaderboard object of the platform: which board and scopes, and its rows once loaded.
struct PlatformLeaderboard {
    std::string id;
    LeaderboardUserScope userScope = LeaderboardUserScope::Global;
    LeaderboardTimeScope timeScope = LeaderboardTimeScope::AllTime;
    std::vector<LeaderboardEntry> scores;
    bool loading = false;
};

// A platform screen the desktop overlay draws: the leaderboards (all, or one default
// board) with the kept scores, or the achievements.
struct ShownGameScreen {
    GameServiceScreen screen = GameServiceScreen::Leaderboards;
    std::string leaderboardId; // empty: all boards
};

// A local stand-in for the platform's game service. Sign-in and score reports complete on
// the next Update() (the frame after the call), with scripted results. Scores reported
// while signed in are kept in "game_scores.json" in the data folder. Main thread only.
class GameServicePlatform {
public:
    static constexpr const char* kFileName = "game_scores.json";
    using SignInCallback = std::function<void(SignInStatus)>;
    using ReportCallback = std::function<void(bool)>;

    explicit GameServicePlatform(const std::filesystem::path& dataDir, SecondsClock clock);

    void Activate(bool debugLogging);
    bool IsActivated() const { return m_activated; }

    // The device's player; none means the platform has no local user to sign in.
    void SetLocalUser(std::optional<GameUser> user) { m_user = std::move(user); }
    bool HasLocalUser() const { return m_user.has_value(); }
    bool IsAuthenticated() const { return m_authenticated; }
    std::string UserName() const { return m_authenticated ? m_user->name : std::string(); }
    std::string UserId() const { return m_authenticated ? m_user->id : std::string(); }

    void SetSignInResult(SignInStatus status) { m_signInResult = status; }
    void Authenticate(SignInCallback onDone);
    void SignOut();

    void SetReportSucceeds(bool succeeds) { m_reportSucceeds = succeeds; }
    void ReportScore(std::int64_t score, const std::string& leaderboardId, ReportCallback onDone);
    // Kept scores, best first; all boards when leaderboardId is empty.
    std::vector<KeptScore> KeptScores(const std::string& leaderboardId = {}) const;

    void SetDefaultLeaderboard(std::string leaderboardId) { m_defaultBoard = std::move(leaderboardId); }
    void ShowLeaderboardUI();
    void ShowAchievementsUI();
    const std::optional<ShownGameScreen>& ShownScreen() const { return m_shown; }
    void CloseScreen() { m_shown.reset(); }

    // Leaderboard objects, ranked from the kept scores of their board (best first; the time
    // scope counts back from now: a day, a week, or everything). Loading completes on the
    // next Update(), failing while signed out or when scripted to fail.
    std::shared_ptr<PlatformLeaderboard> CreateLeaderboard(std::string leaderboardId, LeaderboardUserScope userScope,
                                                           LeaderboardTimeScope timeScope) const;
    void SetLoadScoresSucceeds(bool succeeds) { m_loadSucceeds = succeeds; }
    void LoadScores(std::shared_ptr<PlatformLeaderboard> board, std::size_t maxScores, ReportCallback onDone);
    // The profiles of the players with these ids, on the next Update(); unknown ids give none.
    using UsersCallback = std::function<void(std::vector<GameUser>)>;
    void LoadUsers(std::vector<std::string> userIds, UsersCallback onDone);

    // Runs the completions due this frame; returns how many ran.
    std::size_t Update();

private:
    void Load();
    void Save() const;

    std::filesystem::path m_file;
    SecondsClock m_clock;
    bool m_activated = false;
    bool m_authenticated = false;
    bool m_signingIn = false;
    bool m_reportSucceeds = true;
    bool m_loadSucceeds = true;
    SignInStatus m_signInResult = SignInStatus::Success;
    std::optional<GameUser> m_user = GameUser{"local-player", "Player"};
    std::vector<KeptScore> m_scores;
    std::string m_defaultBoard;
    std::optional<ShownGameScreen> m_shown;
    std::vector<std::function<void()>> m_nextFrame;
};

} // namespace platform
