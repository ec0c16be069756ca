/*
 * Keeps the best score per leaderboard in memory, picks the score that goes to the platform, and
 * queues leaderboard loads behind one another. A submitted score passes through SubmitRecentScore,
 * which records it even while signed out, and reaches the subclass's SubmitScoreInternal only when
 * signed in and past the login wait. Init has to run first with settings, since lookups by id and
 * the online check use what it stores. UpdateService polls the sign-in state and leads to
 * OnLoginChanged.
 */
#include "services/gameservices/GameServices.h"

#include "core/debug/Logging.h"
#include "core/host/GameLGF.h"
#include "core/options/PlayerOptions.h"
#include "core/time/ITimeManager.h"
#include "core/toolkit/ExtensionsInt.h"
#include "services/consent/ConsentManager.h"
#include "services/gameservices/LeaderboardBase.h"

#include <algorithm>

#include <fmt/format.h>

namespace LGF {

// An unset record takes the first score whatever its value; later ones must win the comparison.
// With GREATER and 100 kept, 90 is refused, while 120 replaces it and drops the validation that
// belonged to 100.
bool GameServices::RecentScoreRecord::SetScore(std::int64_t score, ComparisonType comparison)
{
    if (IsSet() && !ExtensionsInt::Comparison(score, m_score, comparison)) return false;
    m_score = score;
    m_isServerValidated = false;
    return true;
}

// False means the server is behind the kept score. With GREATER and an unvalidated 100 kept, a
// server score of 120 is adopted as validated, 100 passes as equal, and 80 gives false.
bool GameServices::RecentScoreRecord::ValidateScoreFromServer(std::int64_t serverScore, ComparisonType comparison)
{
    if (SetScore(serverScore, comparison)) {
        m_isServerValidated = true;
        return true;
    }
    if (m_isServerValidated) return true;
    if (serverScore == m_score) return true;
    m_isServerValidated = false;
    return false;
}

GameServices::GameServices(const ITimeManager& time) : m_time(time)
{
    OnLoginError.Subscribe([](const std::string&) {});
}

GameServices::~GameServices() = default;

platform::DateTime GameServices::LocalNow() const { return m_time.NowSystem(); }

void GameServices::IssueLeaderboardChallenge(const std::string& /*leaderboardId*/, const std::string& /*message*/,
                                             const std::string& /*friendId*/)
{
    Logging::LogAlways("IssueLeaderboardChallenge not supported");
}

void GameServices::Init(OnlineCheck isOnlineCheckDelegate, const GameServicesSettings* settings, PlayerOptions& options,
                        ConsentManager& consent)
{
    if (!settings) {
        Logging::LogError("GameServices: No Settings supplied.");
        return;
    }
    m_settings = *settings;
    m_options = &options;
    m_consent = &consent;
    // Options and consent live as long as the host that owns this service; nothing raises
    // their events while it goes away, so the subscriptions are never ended.
    options.OnSetOptionGameServices.Subscribe([this](bool on) { OnOptionChanged(on); });
    consent.OnAgeChanged.Subscribe([this](int age) { OnAgeChanged(age); });
    m_delegateOnlineCheck = std::move(isOnlineCheckDelegate);
    m_recentScores.clear();
    // Runs last because a platform's start-up may read what was stored above, as
    // GameServicesAndroid does with the options and consent.
    InitPlatform();
}

void GameServices::OnOptionChanged(bool on)
{
    // An option that already matches the sign-in state needs no call, so switching it off while
    // signed out does nothing.
    if (on == IsLoggedIn()) return;
    if (on) LogIn();
    else LogOut();
}

// Matches the Game Center id whatever the provider. The pointer leads into m_settings, so a later
// Init with settings can invalidate it.
const GameServices::LeaderboardRecord* GameServices::FindLeaderboard(std::string_view id) const
{
    if (!m_settings) return nullptr;
    for (const LeaderboardRecord& record : m_settings->m_leaderboards)
        if (record.m_gamecenterId == id) return &record;
    return nullptr;
}

bool GameServices::SubmitScoreCombined(std::int64_t score, std::string_view leaderboardId)
{
    GameServices* services = GameLGF::GameServices();
    return services && services->SubmitScore(score, leaderboardId);
}

bool GameServices::SubmitScore(std::int64_t score, std::string_view lbId, const std::string& customTargetId,
                               std::int64_t playerData)
{
    // Without settings there are no leaderboards: nothing to look up, nothing to say each run.
    if (!m_settings) return false;
    const LeaderboardRecord* record = FindLeaderboard(lbId);
    if (!record) {
        Logging::LogError("GameServices Submit Score, unknown leaderboard Id. Should match the game center Id");
        return false;
    }
    return SubmitScore(score, *record, customTargetId, playerData);
}

bool GameServices::SubmitScore(std::int64_t score, const LeaderboardRecord& record, const std::string& customTargetId,
                               std::int64_t playerData)
{
    std::int64_t toSend = score;
    // Signed out or too soon after sign-in, the score is still recorded, so a later submit can
    // send it if it remains the best.
    if (!IsLoggedIn() || !CanSubmitScores()) {
        SubmitRecentScore(record, score, toSend);
        return false;
    }
    // This may swap in the kept score: with GREATER, 120 recorded while signed out and 90
    // submitted now, 120 is sent.
    if (!SubmitRecentScore(record, score, toSend)) return false;
    const std::string& target = customTargetId.empty() ? record.GetPlatformId(m_provider) : customTargetId;
    return SubmitScoreInternal(toSend, target, playerData);
}

// The wait is inclusive: after a sign-in at 12:00:00, scores pass from 12:00:10 on.
bool GameServices::CanSubmitScores() const
{
    const auto wait = platform::TimeSpan::FromSeconds(MIN_TIME_LOGIN_SECONDS);
    return m_lastSuccessfulLogInTime + wait <= LocalNow();
}

bool GameServices::SubmitRecentScore(const LeaderboardRecord& record, std::int64_t score, std::int64_t& betterLocal)
{
    Logging::LogAlways("Game Services Base - Submitting score");
    betterLocal = score;
    // The first record under an id wins.
    auto [entry, added] = m_recentScores.try_emplace(record.Id(), RecentScoreRecord{record});
    RecentScoreRecord& kept = entry->second;
    if (kept.SetScore(score, kept.m_id.m_submissionComparison)) return true;
    // The kept score stands. If validated, the server needs nothing; if not, it goes out in place
    // of the new one, and does so again on later losing scores until a server score validates it.
    if (kept.m_isServerValidated) return false;
    betterLocal = kept.m_score;
    return true;
}

std::optional<GameServices::RecentScoreRecord> GameServices::GetRecentScore(std::string_view leaderboardId) const
{
    auto found = m_recentScores.find(leaderboardId);
    if (found == m_recentScores.end()) return std::nullopt;
    return found->second;
}

// A board with no recorded score gives false. The result speaks of the server score alone, so it
// stays false even when the resubmit succeeds.
bool GameServices::ValidateRecentScore(std::string_view leaderboardId, std::optional<std::int64_t> serverScore,
                                       bool attemptResubmit)
{
    auto found = m_recentScores.find(leaderboardId);
    if (found == m_recentScores.end()) return false;
    RecentScoreRecord& kept = found->second;
    if (serverScore) {
        const bool valid = kept.ValidateScoreFromServer(*serverScore, kept.m_id.m_submissionComparison);
        // Submitting the kept score against itself still sends it, because an unvalidated record
        // is sent even when the new score does not replace it.
        if (!valid && attemptResubmit) SubmitScore(kept.m_score, kept.m_id);
        return valid;
    }
    if (attemptResubmit && kept.IsSet()) SubmitScore(kept.m_score, kept.m_id);
    return false;
}

void GameServices::UpdateService(bool inGame, float deltaSeconds)
{
    m_loginStatusTimer += deltaSeconds;
    // The timer also runs during play, so after more than five seconds in game the first call
    // outside it polls at once.
    if (inGame || m_loginStatusTimer <= LOGIN_STATUS_INTERVAL) return;
    m_loginStatusTimer = 0.0f;
    const bool loggedIn = IsLoggedIn();
    const bool online = IsOnline();
    const std::string id = PlayerId();
    if (loggedIn == m_loggedIn && online == m_isOnline && id == m_lastLoginId) return;
    // The new state is stored before the event is raised, so the next poll compares against it and
    // does not report the same change twice.
    m_loggedIn = loggedIn;
    m_isOnline = online;
    m_lastLoginId = id;
    LoginStatusChanged();
}

void GameServices::LoginStatusChanged()
{
    // Once signed out, the kept scores are gone: GetRecentScore finds nothing and
    // ValidateRecentScore returns false until a new score is submitted.
    if (!IsLoggedIn()) m_recentScores.clear();
    OnLoginChanged.Raise(*this);
}

float GameServices::Realtime() const { return m_realtime ? static_cast<float>(m_realtime()) : 0.0f; }

LeaderboardLoadResult GameServices::LoadLeaderboard(LeaderboardBase& board)
{
    Logging::LogAlways("LoadLeaderboard " + board.PlatformLeaderboardId());
    if (!IsOnline()) return LeaderboardLoadResult::OFFLINE;
    if (!IsLoggedIn()) return LeaderboardLoadResult::UNAUTHORISED;
    if (!HasRequestIntervalPassed(board)) return LeaderboardLoadResult::NONE;
    if (std::find(m_currentLeaderBoardRequest.begin(), m_currentLeaderBoardRequest.end(), &board) ==
        m_currentLeaderBoardRequest.end())
        m_currentLeaderBoardRequest.push_back(&board);
    // A lone entry starts now; any other waits for LoadScoresComplete. The head stays queued while
    // it loads, which is what holds the later boards back.
    if (m_currentLeaderBoardRequest.size() == 1) {
        PlatformLoadScores(board);
        RegisterRequest(board);
    }
    return LeaderboardLoadResult::LOADING;
}

bool GameServices::HasRequestIntervalPassed(const LeaderboardBase& board) const
{
    auto found = m_requestRegister.find(&board);
    if (found == m_requestRegister.end()) return true;
    // User scope 1 with time scope 2 gives 1 * 3 + 2 = 5, the last of the six slots. The scopes
    // must stay within 0 to 1 and 0 to 2 to fit the array.
    const int slot = RequestRecord::Slot(static_cast<int>(board.CollectionType()), static_cast<int>(board.TimeSpan()));
    return Realtime() - found->second.m_lastRequestTime[static_cast<std::size_t>(slot)] > GetMinRequestInterval();
}

// Stamped when a load starts, not when it is queued or ends, so a load that fails uses up the
// interval too.
void GameServices::RegisterRequest(const LeaderboardBase& board)
{
    const int slot = RequestRecord::Slot(static_cast<int>(board.CollectionType()), static_cast<int>(board.TimeSpan()));
    m_requestRegister[&board].m_lastRequestTime[static_cast<std::size_t>(slot)] = Realtime();
}

// Subclasses must call this once per finished load, failed ones included, or the boards behind the
// head never start.
void GameServices::LoadScoresComplete()
{
    if (m_currentLeaderBoardRequest.empty()) {
        // Split so the compiler reads no trigraph in the line.
        Logging::LogError("LoadScoresComplete No Leaderboards in request list???" "!");
        return;
    }
    // The finished board leaves before the next load starts, so that the front is always the board
    // being loaded.
    m_currentLeaderBoardRequest.pop_front();
    if (m_currentLeaderBoardRequest.empty()) return;
    LeaderboardBase& next = *m_currentLeaderBoardRequest.front();
    PlatformLoadScores(next);
    RegisterRequest(next);
}

void GameServices::ShowNativeLeaderboardUI(const std::string& /*boardId*/)
{
    Logging::LogAlways("ShowNativeLeaderboardUI Not Implemented");
}

void GameServices::ShowNativeLeaderboardUI() { Logging::LogAlways("ShowNativeLeaderboardUI Not Implemented"); }

void GameServices::ShowNativeAchievementUI() { Logging::LogAlways("ShowNativeAchievementUI Not Implemented"); }

// The log line is all this base version does; GameServicesSocial replaces it with an empty body,
// but leaves ReportAchievementProgress as it is.
void GameServices::ReportAchievement(const std::string& achievementId)
{
    Logging::LogAlways("Game Services Base : Reporting Achievement " + achievementId);
}

void GameServices::ReportAchievementProgress(const std::string& achievementId, double percantageComplete)
{
    Logging::LogAlways(fmt::format("Game Services Base : Reporting Achievement Progress{}{}", achievementId, percantageComplete));
}

} // namespace LGF
