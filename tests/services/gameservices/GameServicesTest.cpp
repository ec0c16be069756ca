/*
 * Checks signing in to the platform's game services and sending leaderboard scores through a
 * booted host. Each test picks the saved option and consent, boots a world, and then moves frames
 * or the clock by hand. Frames carry the delayed sign-in and the platform's answers, while the
 * clock decides when the wait after a sign-in is over. Scores are submitted under the Game Center
 * id and read back from the platform under the Play id.
 */
#include "../host/ServicesTestWorld.h"

#include "core/options/PlayerOptions.h"
#include "platform/log/LogCapture.h"
#include "platform/services/games/GameServicePlatform.h"
#include "services/consent/ConsentManager.h"
#include "services/gameservices/GameServices.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using LGF::GameServices;
using LGF::SimpleOptionState;
using services_tests::ServicesTestWorld;

namespace {

// The third record repeats the id best_score with another Play id, so a lookup that took the last
// match would send to play_duplicate.
constexpr const char* SETTINGS = R"({"m_leaderboards": [
    {"m_gamecenterId": "best_score", "m_playId": "play_best", "m_submissionComparison": 2},
    {"m_gamecenterId": "level", "m_playId": "play_level", "m_submissionComparison": 2},
    {"m_gamecenterId": "best_score", "m_playId": "play_duplicate", "m_submissionComparison": 4}]})";

// The saved options hold the state as its number, so this builds the smallest record with that one
// field.
std::string OptionsWith(SimpleOptionState gameServices)
{
    return R"({"gameServices":)" + std::to_string(static_cast<int>(gameServices)) + "}";
}

// The host's game services over the stand-in platform, with the game's two leaderboards.
class GameServicesTest : public testing::Test {
protected:
    std::unique_ptr<ServicesTestWorld> world;
    std::vector<std::string> loginErrors;

    // Options, consent and settings have to be in place before Boot, because the service takes
    // them up during the start. The assertions here end this helper and not the calling test.
    void Start(SimpleOptionState option, const std::string& consent = ServicesTestWorld::ADULT_CONSENT, bool settings = true)
    {
        world = std::make_unique<ServicesTestWorld>(consent, std::vector<std::pair<std::string, std::string>>{
                                                                 {"options", OptionsWith(option)}});
        if (settings) world->WriteSettings("gameServicesSettings", SETTINGS);
        ASSERT_TRUE(world->Boot());
        ASSERT_NE(Services(), nullptr);
        Services()->OnLoginError.Subscribe([this](const std::string& error) { loginErrors.push_back(error); });
    }
    GameServices* Services() { return LGF::GameLGF::GameServices(); }
    platform::GameServicePlatform& Platform() { return world->StandIns().GameServices(); }
    // Counts 60 frames to the second. The added half rounds to the nearest frame, so 2.1 seconds
    // gives 126 frames even if the product lands slightly below.
    void Seconds(double seconds) { world->Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    // Moves the clock without running a frame, so the wait after a sign-in can pass with nothing
    // else happening.
    void AdvanceClock(double seconds)
    {
        world->Clock().Advance(std::chrono::milliseconds(static_cast<std::int64_t>(seconds * 1000.0)));
    }
    // Signed in, with the 10 s after the sign-in gone by.
    void SignedInAndSettled()
    {
        // Just past the two-second delay before the automatic sign-in.
        Seconds(2.1);
        ASSERT_TRUE(Services()->IsLoggedIn());
        AdvanceClock(10.0);
    }
    std::vector<std::int64_t> Sent(const std::string& board)
    {
        // One frame is run first so that a score submitted just before has reached the platform
        // when the list is read.
        world->Frames(1);
        std::vector<std::int64_t> scores;
        for (const auto& kept : Platform().KeptScores(board)) scores.push_back(kept.score);
        return scores;
    }
};

TEST_F(GameServicesTest, TheFirstScoreIsSentAndALowerOneResendsTheBest)
{
    Start(SimpleOptionState::ON);
    SignedInAndSettled();
    platform::LogCapture log;
    EXPECT_TRUE(GameServices::SubmitScoreCombined(50, "best_score"));
    EXPECT_EQ(Sent("play_best"), std::vector<std::int64_t>{50});
    EXPECT_TRUE(log.Contains("Posted Score!50"));
    // Still returns true, because something was sent: the best of 50 goes out a second time.
    EXPECT_TRUE(GameServices::SubmitScoreCombined(30, "best_score"));
    EXPECT_EQ(Sent("play_best"), (std::vector<std::int64_t>{50, 50})) << "the kept best, not the lower score";
    EXPECT_EQ(Services()->GetRecentScore("best_score")->m_score, 50);
    EXPECT_EQ(Services()->GetRecentScore("best_score")->m_id.m_playId, "play_best") << "the first record of an id wins";
}

TEST_F(GameServicesTest, WithinTenSecondsOfTheSignInScoresAreKept)
{
    Start(SimpleOptionState::ON);
    Seconds(2.1);
    ASSERT_TRUE(Services()->IsLoggedIn());
    // False means not sent, yet the 40 is remembered as the best.
    EXPECT_FALSE(GameServices::SubmitScoreCombined(40, "best_score"));
    // One millisecond short of the limit. The lower 35 neither goes out nor replaces the 40.
    AdvanceClock(9.999);
    EXPECT_FALSE(GameServices::SubmitScoreCombined(35, "best_score"));
    EXPECT_TRUE(Sent("play_best").empty());
    AdvanceClock(0.001);
    // The wait includes its end point. Submitting 20 is what triggers the send, and the score that
    // goes out is the kept 40.
    EXPECT_TRUE(GameServices::SubmitScoreCombined(20, "best_score")) << "at exactly ten seconds";
    EXPECT_EQ(Sent("play_best"), std::vector<std::int64_t>{40});
}

TEST_F(GameServicesTest, AScoreKeptWhileSignedOutIsSentAfterSignIn)
{
    Start(SimpleOptionState::OFF);
    Seconds(3.0);
    ASSERT_FALSE(Services()->IsLoggedIn()) << "with the option off nothing signs in";
    EXPECT_FALSE(GameServices::SubmitScoreCombined(70, "level"));
    LGF::GameLGF::PlayerOptions()->SetGameServices(SimpleOptionState::ON);
    // A single frame is enough, so the two-second delay belongs to the start and not to a change
    // of the option.
    world->Frames(1);
    ASSERT_TRUE(Services()->IsLoggedIn()) << "turning the option on signs in";
    // The ten seconds count from this later sign-in, so they have to pass before the kept 70 can
    // go out.
    AdvanceClock(10.0);
    EXPECT_TRUE(GameServices::SubmitScoreCombined(20, "level"));
    EXPECT_EQ(Sent("play_level"), std::vector<std::int64_t>{70});
}

TEST_F(GameServicesTest, AnUnknownLeaderboardIsLoggedAndNothingIsKept)
{
    Start(SimpleOptionState::ON);
    SignedInAndSettled();
    platform::LogCapture log;
    // The id matches no record in the settings, so the score is refused and no entry is made for
    // it.
    EXPECT_FALSE(GameServices::SubmitScoreCombined(5, "fastest"));
    EXPECT_TRUE(log.Contains("GameServices Submit Score, unknown leaderboard Id. Should match the game center Id"));
    EXPECT_FALSE(Services()->GetRecentScore("fastest").has_value());
}

TEST_F(GameServicesTest, WithoutSettingsTheServiceStaysInertAndQuiet)
{
    // Created before Start because the missing settings are reported during the boot.
    platform::LogCapture log;
    Start(SimpleOptionState::ON, ServicesTestWorld::ADULT_CONSENT, false);
    EXPECT_TRUE(log.Contains("GameServices: No Settings supplied."));
    Seconds(3.0);
    EXPECT_FALSE(Services()->IsLoggedIn());
    // Drops the boot messages so that the check below covers the submissions alone; repeated calls
    // must not fill the log.
    log.Clear();
    for (int run = 0; run < 3; ++run) EXPECT_FALSE(GameServices::SubmitScoreCombined(10, "best_score"));
    EXPECT_TRUE(log.Texts().empty());
    EXPECT_FALSE(Platform().IsActivated());
}

struct StartCase {
    std::string name;
    SimpleOptionState option;
    std::string consent;
    bool signedIn;
};

// Lets GoogleTest print the row's name in a failure message in place of the struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const StartCase& row) { return out << row.name; }

class GameServicesStart : public GameServicesTest, public testing::WithParamInterface<StartCase> {};

TEST_P(GameServicesStart, SignsInTwoSecondsAfterStartWhenTheOptionAndConsentAllow)
{
    const StartCase& row = GetParam();
    Start(row.option, row.consent);
    EXPECT_TRUE(Platform().IsActivated());
    // 114 frames, still inside the delay; the 12 that follow bring it to 126, just past two
    // seconds.
    Seconds(1.9);
    EXPECT_FALSE(Services()->IsLoggedIn()) << "not before the delay";
    Seconds(0.2);
    EXPECT_EQ(Services()->IsLoggedIn(), row.signedIn);
}

const std::string CHILD = R"({"age":9,"tracking":0,"targettedAds":0,"specialRegions":1})";
// An explicit ON signs in even a child, and OFF keeps out even an adult. UNSET leaves it to
// consent, which needs a known age that is not a child's, so the empty record stays signed out.
INSTANTIATE_TEST_SUITE_P(Rows, GameServicesStart,
                         testing::Values(StartCase{"OptionOn", SimpleOptionState::ON, CHILD, true},
                                         StartCase{"UnsetAdult", SimpleOptionState::UNSET, ServicesTestWorld::ADULT_CONSENT, true},
                                         StartCase{"UnsetChild", SimpleOptionState::UNSET, CHILD, false},
                                         StartCase{"UnsetNoAge", SimpleOptionState::UNSET, "", false},
                                         StartCase{"OptionOff", SimpleOptionState::OFF, ServicesTestWorld::ADULT_CONSENT, false}),
                         [](const testing::TestParamInfo<StartCase>& info) { return info.param.name; });

TEST_F(GameServicesTest, TurningTheOptionOffWithinTheDelayKeepsThePlayerOut)
{
    Start(SimpleOptionState::ON);
    Seconds(1.0);
    // Changed one second into the delay. The frames that follow run well past its end, so a
    // sign-in decided at the start and not checked again would show up here.
    LGF::GameLGF::PlayerOptions()->SetGameServices(SimpleOptionState::OFF);
    Seconds(2.0);
    EXPECT_FALSE(Services()->IsLoggedIn());
}

TEST_F(GameServicesTest, TheOptionSignsInAndOutOnlyWhenItDiffers)
{
    Start(SimpleOptionState::ON);
    Seconds(2.1);
    ASSERT_TRUE(Services()->IsLoggedIn());
    platform::LogCapture log;
    // Setting the same value again must not start another sign-in, which the missing log line
    // shows. The switch to OFF below takes effect within the call, with no frame in between.
    LGF::GameLGF::PlayerOptions()->SetGameServices(SimpleOptionState::ON);
    EXPECT_FALSE(log.Contains("GameServicesAndroid: Calling Authenticate")) << "already signed in";
    LGF::GameLGF::PlayerOptions()->SetGameServices(SimpleOptionState::OFF);
    EXPECT_FALSE(Services()->IsLoggedIn());
}

TEST_F(GameServicesTest, AnAgeGivenLaterSignsInAtOnceWhenNotAChild)
{
    // UNSET with no stored age blocks the automatic sign-in. Once the age arrives, one frame is
    // enough and the delay is not repeated.
    Start(SimpleOptionState::UNSET, "");
    Seconds(2.1);
    ASSERT_FALSE(Services()->IsLoggedIn());
    LGF::GameLGF::ConsentManager()->SetAge(30);
    world->Frames(1);
    EXPECT_TRUE(Services()->IsLoggedIn());
}

TEST_F(GameServicesTest, WithoutALocalUserTheSignInFails)
{
    // With the option off no automatic attempt is made, so the single error comes from the direct
    // LogIn below.
    Start(SimpleOptionState::OFF);
    Platform().SetLocalUser(std::nullopt);
    platform::LogCapture log;
    Services()->LogIn();
    EXPECT_EQ(loginErrors, std::vector<std::string>{"failed"});
    EXPECT_TRUE(log.Contains("GameServicesAndroid: Sign in failed, there is no local user"));
    // The failure is reported within the call, and the service must not stay busy, or it would
    // look as if an attempt were still running.
    EXPECT_FALSE(Services()->IsBusy());
}

// A platform answer, whether the network is reachable, and whether the player is expected to see
// an error.
struct FailureCase {
    platform::SignInStatus status;
    bool online;
    bool raised;
};

// Status and network together make the name unique, such as NetworkError_Offline, as GoogleTest
// requires within a suite.
std::string FailureName(const testing::TestParamInfo<FailureCase>& info)
{
    return std::string(platform::SignInStatusName(info.param.status)) + (info.param.online ? "_Online" : "_Offline");
}

class GameServicesFailure : public GameServicesTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(GameServicesFailure, ARealFailureOnlineRaisesTheErrorAndTurnsTheOptionOff)
{
    const FailureCase& row = GetParam();
    Start(SimpleOptionState::ON);
    // Set after the boot but before the delay ends, so the automatic sign-in is the attempt that
    // meets these conditions.
    world->reachable = row.online;
    Platform().SetSignInResult(row.status);
    Seconds(2.1);
    const bool success = row.status == platform::SignInStatus::Success;
    EXPECT_EQ(Services()->IsLoggedIn(), success);
    EXPECT_EQ(loginErrors.size(), row.raised ? 1u : 0u);
    if (row.raised) {
        EXPECT_EQ(loginErrors[0], std::string(platform::SignInStatusName(row.status)));
    }
    // A raised error also switches the option off, whereas a quiet failure leaves it on.
    EXPECT_EQ(LGF::GameLGF::PlayerOptions()->GameServices(), row.raised ? SimpleOptionState::OFF : SimpleOptionState::ON);
}

using S = platform::SignInStatus;
// Nine statuses, each online and offline. Six raise an error online; Success, SignInRequired and
// AlreadyInProgress do not. Offline none does, and Success still signs in.
INSTANTIATE_TEST_SUITE_P(
    Statuses, GameServicesFailure,
    testing::Values(FailureCase{S::Success, true, false}, FailureCase{S::SignInRequired, true, false},
                    FailureCase{S::AlreadyInProgress, true, false}, FailureCase{S::DeveloperError, true, true},
                    FailureCase{S::NetworkError, true, true}, FailureCase{S::InternalError, true, true},
                    FailureCase{S::Canceled, true, true}, FailureCase{S::Failed, true, true},
                    FailureCase{S::NotAuthenticated, true, true}, FailureCase{S::Success, false, false},
                    FailureCase{S::SignInRequired, false, false}, FailureCase{S::AlreadyInProgress, false, false},
                    FailureCase{S::DeveloperError, false, false}, FailureCase{S::NetworkError, false, false},
                    FailureCase{S::InternalError, false, false}, FailureCase{S::Canceled, false, false},
                    FailureCase{S::Failed, false, false}, FailureCase{S::NotAuthenticated, false, false}),
    FailureName);

TEST_F(GameServicesTest, TheLeaderboardScreenShowsOnlyWhenSignedIn)
{
    Start(SimpleOptionState::OFF);
    Services()->ShowNativeLeaderboardUI();
    EXPECT_FALSE(Platform().ShownScreen().has_value());
    Services()->LogIn();
    // The sign-in completes on the next frame; asking for the screen before that would still count
    // as signed out.
    world->Frames(1);
    Services()->ShowNativeLeaderboardUI();
    ASSERT_TRUE(Platform().ShownScreen().has_value());
    EXPECT_EQ(Platform().ShownScreen()->leaderboardId, "") << "all boards";
    // Closed first so that the next check sees the newly opened screen and not the old one.
    Platform().CloseScreen();
    Services()->ShowNativeLeaderboardUI("play_level");
    EXPECT_EQ(Platform().ShownScreen()->leaderboardId, "play_level");
}

TEST_F(GameServicesTest, KeptScoresAreValidatedByTheServersScore)
{
    Start(SimpleOptionState::OFF);
    // Signed out, so the score is not sent but is kept as the value to compare with the server's.
    EXPECT_FALSE(GameServices::SubmitScoreCombined(60, "best_score"));
    // 40 is below the kept 60, so the server has not caught up and the entry stays unvalidated.
    EXPECT_FALSE(Services()->ValidateRecentScore("best_score", 40, false)) << "the server is behind";
    EXPECT_FALSE(Services()->GetRecentScore("best_score")->m_isServerValidated);
    EXPECT_TRUE(Services()->ValidateRecentScore("best_score", 60, false)) << "equal: fine, though not validated";
    // 80 is above the kept 60, so the entry takes over the server's score and is marked as
    // validated.
    EXPECT_TRUE(Services()->ValidateRecentScore("best_score", 80, false));
    EXPECT_TRUE(Services()->GetRecentScore("best_score")->m_isServerValidated);
    EXPECT_EQ(Services()->GetRecentScore("best_score")->m_score, 80);
}

} // namespace
