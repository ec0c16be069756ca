#pragma once

#include "core/options/SimpleOptionState.h"
#include "platform/events/Event.h"
#include "platform/services/games/GameServicePlatform.h"
#include "platform/time/DateTime.h"
#include "services/gameservices/GameServiceDefines.h"
#include "services/gameservices/GameServicesSettings.h"

#include <array>
#include <cstdint>
#include <deque>
#include <vector>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace LGF {

class ConsentManager;
class ITimeManager;
class PlayerOptions;

// How the load of an in-game leaderboard stands; GameServices::LeaderboardBase names it as its
// own (LeaderboardBase::LoadResult).
enum class LeaderboardLoadResult : std::int32_t {
    NONE = 0,
    LOADING = 1,
    LOADED = 2,
    LOADED_CACHED = 3,
    FAILED = 4,
    EMPTY = 5,
    OFFLINE = 6,
    UNAUTHORISED = 7,
};

// The platform's game service as the game sees it: sign-in, the best scores kept this process
// with their resend rule, score submission and the platform's leaderboard screen.
class GameServices {
public:
    static constexpr int UserScopeTotal = 2;
    static constexpr int TimeScopeTotal = 3;

    using LeaderboardRecord = GameServiceDefines::LeaderboardRecord;
    using Provider = GameServiceDefines::Provider;
    using OnlineCheck = std::function<bool()>;
    using RealtimeClock = std::function<double()>;

    class LeaderboardBase;
    class LeaderboardInternal;

    // The best score kept for one leaderboard.
    struct RecentScoreRecord {
        LeaderboardRecord m_id;
        std::int64_t m_score = GameServiceDefines::SCORE_UNSET;
        bool m_isServerValidated = false;

        bool IsSet() const { return m_score != GameServiceDefines::SCORE_UNSET; }
        // True when `score` replaces the kept one (which is then not validated).
        bool SetScore(std::int64_t score, ComparisonType comparison);
        bool ValidateScoreFromServer(std::int64_t serverScore, ComparisonType comparison);
    };

    // When each scope of one board was last asked for, in seconds of real time since start-up.
    struct RequestRecord {
        std::array<float, 6> m_lastRequestTime{};

        static int Slot(int userScope, int timeScope) { return userScope * TimeScopeTotal + timeScope; }
    };

    static constexpr double MIN_TIME_LOGIN_SECONDS = 10.0;
    static constexpr float LOGIN_STATUS_INTERVAL = 5.0f;

    explicit GameServices(const ITimeManager& time);
    virtual ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    virtual std::string Username() const = 0;
    virtual std::string PlayerDisplayName() const = 0;
    virtual std::string PlayerId() const = 0;
    virtual float GetMinRequestInterval() const { return 300.0f; }
    virtual bool SupportsLeaderboardChallenges() const { return false; }
    virtual void IssueLeaderboardChallenge(const std::string& leaderboardId, const std::string& message,
                                           const std::string& friendId);
    // No settings: logged, and the service stays inert.
    virtual void Init(OnlineCheck isOnlineCheckDelegate, const GameServicesSettings* settings, PlayerOptions& options,
                      ConsentManager& consent);
    virtual void OnAgeChanged(int /*age*/) {}
    virtual void LogIn() = 0;
    virtual void LogOut() = 0;
    // Advances the status poll by `deltaSeconds`.
    virtual void UpdateService(bool inGame, float deltaSeconds);
    virtual void ShowNativeLeaderboardUI(const std::string& boardId);
    virtual void ShowNativeLeaderboardUI();
    virtual void ShowNativeAchievementUI();
    virtual bool IsLoggedIn() const = 0;
    virtual void ReportAchievement(const std::string& achievementId);
    virtual void ReportAchievementProgress(const std::string& achievementId, double percantageComplete);
    virtual void RequestAvatar(const std::string& /*playerId*/) {}
    virtual bool IsBusy() const { return false; }

    // With the host's game services, sends `score` to the game's leaderboard `leaderboardId`.
    static bool SubmitScoreCombined(std::int64_t score, std::string_view leaderboardId);
    // True when a score was sent; a score that cannot be sent yet is kept for the next one.
    bool SubmitScore(std::int64_t score, std::string_view lbId, const std::string& customTargetId = {},
                     std::int64_t playerData = 0);
    bool SubmitScore(std::int64_t score, const LeaderboardRecord& record, const std::string& customTargetId = {},
                     std::int64_t playerData = 0);
    bool ValidateRecentScore(std::string_view leaderboardId, std::optional<std::int64_t> serverScore, bool attemptResubmit);
    std::optional<RecentScoreRecord> GetRecentScore(std::string_view leaderboardId) const;
    bool CanSubmitScores() const;
    void SetLastSuccessfulLogInTime(platform::DateTime time) { m_lastSuccessfulLogInTime = time; }
    Provider GetProvider() const { return m_provider; }
    bool HasSettings() const { return m_settings.has_value(); }

    // In-game leaderboards: made and kept by the service; loaded one at a time, each scope
    // of a board at most once per GetMinRequestInterval seconds.
    virtual LeaderboardBase* CreateLeaderboard(const LeaderboardRecord& id, platform::LeaderboardUserScope col,
                                               platform::LeaderboardTimeScope timeSpan) = 0;
    // NONE (asked too recently), LOADING, OFFLINE or UNAUTHORISED.
    LeaderboardLoadResult LoadLeaderboard(LeaderboardBase& board);
    bool HasRequestIntervalPassed(const LeaderboardBase& board) const;
    std::size_t QueuedLeaderboards() const { return m_currentLeaderBoardRequest.size(); }
    void SetRealtimeClock(RealtimeClock clock) { m_realtime = std::move(clock); }

    // Raised by the status poll when sign-in, online state or player changed.
    platform::Event<GameServices&> OnLoginChanged;
    // Starts with a callback that does nothing.
    platform::Event<const std::string&> OnLoginError;
    platform::Event<> OnReconcileAchievements;

protected:
    virtual void InitPlatform() = 0;
    virtual bool SubmitScoreInternal(std::int64_t score, const std::string& boardId, std::int64_t playerData) = 0;
    virtual void PlatformLoadScores(LeaderboardBase& leaderboard) = 0;
    // The platform's load of the queue's head ended: the next one starts.
    void LoadScoresComplete();

    const LeaderboardRecord* FindLeaderboard(std::string_view id) const;
    bool IsOnline() const { return m_delegateOnlineCheck && m_delegateOnlineCheck(); }
    platform::DateTime LocalNow() const;

    Provider m_provider = Provider::GOOGLE_PLAY;
    std::optional<GameServicesSettings> m_settings;
    PlayerOptions* m_options = nullptr;
    ConsentManager* m_consent = nullptr;
    OnlineCheck m_delegateOnlineCheck;
    std::vector<std::unique_ptr<LeaderboardBase>> m_allocatedLeaderboards;

private:
    void RegisterRequest(const LeaderboardBase& board);
    float Realtime() const;

    void OnOptionChanged(bool on);
    // False when nothing needs sending; `betterLocal` is the score to send.
    bool SubmitRecentScore(const LeaderboardRecord& record, std::int64_t score, std::int64_t& betterLocal);
    void LoginStatusChanged();

    const ITimeManager& m_time;
    // Keyed by the leaderboard's id in the game.
    std::map<std::string, RecentScoreRecord, std::less<>> m_recentScores;
    platform::DateTime m_lastSuccessfulLogInTime;
    bool m_loggedIn = false;
    bool m_isOnline = false;
    std::string m_lastLoginId;
    float m_loginStatusTimer = 0.0f;
    std::deque<LeaderboardBase*> m_currentLeaderBoardRequest;
    std::map<const LeaderboardBase*, RequestRecord> m_requestRegister;
    RealtimeClock m_realtime;
};

} // namespace LGF
