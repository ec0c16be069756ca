/*
 * Drives the game host through its whole life inside a HostWorld, from boot through loading,
 * running, saving and losing focus to quitting. The recording host writes its hook calls to a
 * journal or to counters in the world's script, and it reads switches from the same script, such
 * as the one that holds loading back. A test sets the switches, calls Boot, advances frames and
 * compares the journal, the counters or the log. Stores, switches and templates that should affect
 * the start must be set before Boot.
 */
#include "TestHost.h"

#include "core/host/GameLGF.h"
#include "core/host/Main.h"
#include "platform/log/LogCapture.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using host_tests::HostWorld;

namespace {

// Keeps the lines in logged order. Calling rfind with position 0 can match only at the start of
// the text, so this is a prefix test.
std::vector<std::string> LinesStartingWith(const platform::LogCapture& log, const std::string& prefix)
{
    std::vector<std::string> found;
    for (const auto& text : log.Texts())
        if (text.rfind(prefix, 0) == 0) found.push_back(text);
    return found;
}

} // namespace

TEST(GameLGF, StartsInTheFixedOrderAndThenRunsItsLoops)
{
    HostWorld world("Test.RecordingHost");
    ASSERT_TRUE(world.Boot());
    // The first physics step is the last entry expected in the journal. Loop hooks are written
    // down only on their first call, so further frames would not make the journal longer.
    ASSERT_TRUE(world.RunUntil([&] { return world.Script().fixedUpdates > 0; }));

    const std::vector<std::string> expected = {
        // construction: the derived host's own members exist, the store and the instance too
        "constructed derived save=true instance=true",
        // start-up
        "OnGamePreInit", "Init", "PreInitAds", "InitNotifications", "InitAppRating", "InitAnalytics", "InitAds",
        "InitGameServices",
        // load routine
        "OnGameLoadBegin", "OnGameLoadUpdate 0", "CoLoadGame", "CoLoadGame end", "OnGameLoadUpdate 1",
        "OnGameLoadComplete",
        // loops: per frame, once a second, then each physics step
        "OnGameUpdate", "OnGameUpdateOnSecond", "OnGameUpdateFixed"};
    EXPECT_EQ(world.Script().journal, expected);
    EXPECT_TRUE(world.Script().initedAtLoadComplete);

    LGF::GameLGF* host = world.Host();
    ASSERT_NE(host, nullptr);
    // The template calls the object "Host", yet it is named "Game" once booted.
    EXPECT_EQ(host->GetSceneObject().Name(), "Game");
    EXPECT_EQ(host->Version(), 7);
    // The object that started the host is gone after boot, so the host's object is the only one
    // left in the scene.
    EXPECT_EQ(world.Engine().GetScene().Find("Main"), nullptr);
    EXPECT_EQ(world.Engine().GetScene().ObjectCount(), 1u);
}

TEST(GameLGF, StartsTheFrameworkServicesInTheirPlaces)
{
    HostWorld world("Test.RecordingHost");
    // Must come before Boot, or the first loads and the muting would be missing from the journal.
    world.JournalServices();
    // Stored before Boot so that the start-up reads it. The value 2 means off, as the check on the
    // options below shows.
    world.Store().Put("options", R"({"soundEffects":2})");
    ASSERT_TRUE(world.Boot());
    ASSERT_TRUE(world.RunUntil([&] { return world.Script().fixedUpdates > 0; }));

    const std::vector<std::string> expected = {
        "constructed derived save=true instance=true",
        // the user record before anything else starts
        "load userInfo", "OnGamePreInit", "Init",
        // clock, options, statistics
        "load timeManager", "load options", "load stats",
        "PreInitAds", "InitNotifications", "InitAppRating", "InitAnalytics", "InitAds", "InitGameServices",
        // sound last: sound effects are off, so the main bus is muted before any sound
        "mute bus:/general",
        "OnGameLoadBegin", "OnGameLoadUpdate 0", "CoLoadGame", "CoLoadGame end", "OnGameLoadUpdate 1",
        "OnGameLoadComplete", "OnGameUpdate", "OnGameUpdateOnSecond", "OnGameUpdateFixed"};
    EXPECT_EQ(world.Script().journal, expected);

    EXPECT_NE(LGF::GameLGF::UserInfo(), nullptr);
    // No user record was stored, so the first version is the current one, 7 from the host
    // template.
    EXPECT_EQ(LGF::GameLGF::UserInfo()->GetFirstVersion(), 7);
    EXPECT_TRUE(world.Host()->VersionJustUpdated()) << "a first start";
    EXPECT_FALSE(LGF::GameLGF::PlayerOptions()->SoundEffects());
    EXPECT_EQ(LGF::GameLGF::Stats()->GetStatPersistent("totalRuns"), 0);
    EXPECT_EQ(LGF::GameLGF::TimeManager()->GetTimeOffset(), 0);
}

TEST(GameLGF, SavingWritesTheUserStatisticsAndOptionsRecords)
{
    HostWorld world("Test.RecordingHost");
    ASSERT_TRUE(world.Boot());
    ASSERT_TRUE(world.RunUntil([&] { return world.Host()->IsInited(); }));
    EXPECT_TRUE(world.Store().GetString("userInfo", "").empty()) << "nothing saved while starting";
    // Gives the statistics record a known content: one key with the value 1, which is written as
    // 1.0.
    LGF::GameLGF::Stats()->AdjustStat("totalRuns", 1, true);
    world.Host()->SaveGame(false);
    EXPECT_NE(world.Store().GetString("userInfo", "").find(LGF::GameLGF::UserInfo()->GetUserId()), std::string::npos);
    EXPECT_EQ(world.Store().GetString("stats", ""), R"({"m_keys":["totalRuns"],"m_values":[1.0]})");
    EXPECT_FALSE(world.Store().GetString("options", "").empty());
}

TEST(GameLGF, LoopsKeepTheirPeriods)
{
    HostWorld world("Test.RecordingHost");
    ASSERT_TRUE(world.Boot());
    ASSERT_TRUE(world.RunUntil([&] { return world.Host()->IsInited(); }));
    auto& script = world.Script();
    // The loops have already run by the time the host is ready, so the counts are compared with
    // these starting values.
    const int updates = script.updates;
    const int seconds = script.onSeconds;
    const int steps = script.fixedUpdates;
    world.Frames(150); // 2.5 s at 60 frames a second, 125 physics steps of 0.02 s
    EXPECT_EQ(script.updates - updates, 150);
    // The first pass comes as the host becomes ready, so the next two fall 1 s and 2 s later and
    // the one after that lies beyond 2.5 s.
    EXPECT_EQ(script.onSeconds - seconds, 2);
    // One step either way is allowed, because the time left over from earlier frames decides where
    // the steps fall.
    EXPECT_NEAR(script.fixedUpdates - steps, 125, 1);
}

TEST(GameLGF, LogsEveryLoadProgressOfAHostThatKeepsTheFrameworkLine)
{
    HostWorld world("Test.LoadStepsHost");
    platform::LogCapture log;
    ASSERT_TRUE(world.Boot());
    ASSERT_TRUE(world.RunUntil([&] { return world.Host() && world.Host()->IsInited(); }));

    // The host itself reports 0.1 to 0.7, one step per frame. The framework adds 0 before and 1
    // after, which makes nine lines.
    const std::vector<std::string> expected = {"LGF OnLoadUpdate 0",   "LGF OnLoadUpdate 0.1", "LGF OnLoadUpdate 0.2",
                                               "LGF OnLoadUpdate 0.3", "LGF OnLoadUpdate 0.4", "LGF OnLoadUpdate 0.5",
                                               "LGF OnLoadUpdate 0.6", "LGF OnLoadUpdate 0.7", "LGF OnLoadUpdate 1"};
    // This host logs progress only; the begin and complete lines belong to LGF.StandInGame, as the
    // next test shows.
    EXPECT_EQ(LinesStartingWith(log, "LGF "), expected);
}

TEST(GameLGF, TheFrameworkHostLogsBeginUpdatesAndComplete)
{
    HostWorld world("LGF.StandInGame");
    // Starts after the world is built, so lines logged while the services are installed are not
    // part of the comparison.
    platform::LogCapture log;
    ASSERT_TRUE(world.Boot());
    ASSERT_TRUE(world.RunUntil([&] { return world.Host() && world.Host()->IsInited(); }));
    const std::vector<std::string> expected = {"LGF OnLoadBegin", "LGF OnLoadUpdate 0", "LGF OnLoadUpdate 1",
                                               "LGF OnLoadComplete"};
    EXPECT_EQ(log.Texts(), expected);
}

TEST(GameLGF, MissingHostTemplateLogsOneLineAndStartsNothing)
{
    struct Case {
        const char* what;
        const char* pathToGame;
        const char* hostTemplate; // written under "TestGame"
    };
    const Case cases[] = {
        {"no such template", "NoSuchGame", nullptr},
        {"a template without a host", "TestGame", R"({"name": "NotAHost"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HostWorld world("Test.RecordingHost", c.pathToGame);
        // Replaces the working host template that the constructor wrote. The new one loads but has
        // no components.
        if (c.hostTemplate) world.WriteTemplate("TestGame", c.hostTemplate);
        platform::LogCapture log;
        ASSERT_TRUE(world.Boot());
        world.Frames(3);
        // Both cases give the same single line, so a template without a host counts as not found.
        EXPECT_EQ(log.Texts(), std::vector<std::string>{std::string("LGF Main: Did not find game resource at ") + c.pathToGame});
        EXPECT_EQ(world.Host(), nullptr);
        EXPECT_TRUE(world.Script().journal.empty());
        // Neither the boot object nor the object made from the unusable template stays behind.
        EXPECT_EQ(world.Engine().GetScene().ObjectCount(), 0u);
        // Loading the scene does not end the application by itself. GameBoot::Run is what turns a
        // missing host into a failed exit status.
        EXPECT_FALSE(world.Engine().IsQuitting());
    }
}

TEST(GameLGF, FocusChangesSaveOnlyWhenReadyAndNotQuitting)
{
    enum class Phase { Loading, Ready, Quitting };
    struct Case {
        Phase phase;
        bool focus;
        int saves, notifications, leaving, returning;
    };
    // Only a ready host reacts. Losing focus saves, sets up notifications and reports leaving,
    // while gaining it only reports returning.
    const Case cases[] = {
        {Phase::Loading, false, 0, 0, 0, 0}, {Phase::Loading, true, 0, 0, 0, 0},
        {Phase::Ready, false, 1, 1, 1, 0},   {Phase::Ready, true, 0, 0, 0, 1},
        {Phase::Quitting, false, 0, 0, 0, 0}, {Phase::Quitting, true, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << static_cast<int>(c.phase) << " focus " << c.focus);
        HostWorld world("Test.RecordingHost");
        auto& script = world.Script();
        // Keeps the load routine waiting, so the host is still loading after the five frames
        // below. Without the hold those frames are enough to finish.
        script.holdLoading = c.phase == Phase::Loading;
        ASSERT_TRUE(world.Boot());
        world.Frames(5);
        ASSERT_EQ(world.Host()->IsInited(), c.phase != Phase::Loading);
        if (c.phase == Phase::Quitting) world.Host()->Quit();
        // Quit has just saved and loading may have counted too, so the counters are cleared to
        // show the effect of the focus change alone.
        script.saves = script.notifications = script.leaving = script.returning = 0;

        world.Engine().FocusChanged.Raise(c.focus);

        EXPECT_EQ(script.saves, c.saves);
        EXPECT_EQ(script.notifications, c.notifications);
        EXPECT_EQ(script.leaving, c.leaving);
        EXPECT_EQ(script.returning, c.returning);
    }
}

TEST(GameLGF, QuitSavesOnceAndQuitsATenthOfASecondLater)
{
    HostWorld world("Test.RecordingHost");
    ASSERT_TRUE(world.Boot());
    ASSERT_TRUE(world.RunUntil([&] { return world.Host()->IsInited(); }));
    auto& script = world.Script();
    script.saves = 0;

    world.Host()->Quit();
    EXPECT_EQ(script.saves, 1);
    EXPECT_TRUE(world.Host()->IsQuitting());
    world.Frames(3); // 0.05 s
    // A focus loss between Quit and the actual end must not save a second time.
    world.Engine().FocusChanged.Raise(false);
    EXPECT_EQ(script.saves, 1);
    EXPECT_FALSE(world.Engine().IsQuitting());
    // The wait before quitting has to run on unscaled time, or it would never end at time scale 0.
    world.Engine().GetTime().SetTimeScale(0.0f); // a paused game still quits
    // Seven frames in all are about 0.117 s, just past the tenth of a second.
    world.Frames(4);
    EXPECT_TRUE(world.Engine().IsQuitting());
    EXPECT_EQ(script.saves, 1);
}

TEST(GameLGF, ClosingTheWindowSavesThenQuits)
{
    HostWorld world("Test.RecordingHost");
    ASSERT_TRUE(world.Boot());
    ASSERT_TRUE(world.RunUntil([&] { return world.Host()->IsInited(); }));
    auto& script = world.Script();
    script.saves = 0;

    // Closing raises the focus loss first and then calls Quit. The host is not quitting yet at the
    // focus loss, so both of them save.
    world.Engine().RequestClose();
    EXPECT_EQ(script.leaving, 1); // the focus loss
    EXPECT_EQ(script.notifications, 1);
    EXPECT_EQ(script.saves, 2); // the focus loss, then Quit
    EXPECT_TRUE(world.Host()->IsQuitting());
    EXPECT_FALSE(world.Engine().IsQuitting());
    world.Frames(7);
    EXPECT_TRUE(world.Engine().IsQuitting());
}

TEST(GameLGF, ClosingTheWindowWhileLoadingQuitsWithoutSaving)
{
    HostWorld world("Test.RecordingHost");
    world.Script().holdLoading = true;
    ASSERT_TRUE(world.Boot());
    world.Frames(3);
    // Nothing is loaded that could be saved, so the engine quits at once, without the delay of a
    // normal quit.
    world.Engine().RequestClose();
    EXPECT_EQ(world.Script().saves, 0);
    EXPECT_TRUE(world.Engine().IsQuitting());
}

TEST(GameLGF, SaveGameWritesThroughOnlyWhenForced)
{
    HostWorld world("Test.RecordingHost");
    ASSERT_TRUE(world.Boot());
    ASSERT_TRUE(world.RunUntil([&] { return world.Host()->IsInited(); }));
    auto& script = world.Script();
    script.saves = 0;
    world.Host()->SaveGame(false);
    EXPECT_EQ(script.saves, 1);
    // The record has been handed to the store, but the store has not been told to flush it.
    EXPECT_EQ(world.Store().flushes, 0);
    world.Host()->SaveGame(true);
    EXPECT_EQ(script.saves, 2);
    EXPECT_EQ(world.Store().flushes, 1);
}

TEST(GameLGF, IsOnlineStaysTrueUntilTheFirstOnceASecondPass)
{
    HostWorld world("Test.RecordingHost");
    // Set before Boot to show that the starting value is assumed and not measured.
    world.reachable = false;
    ASSERT_TRUE(world.Boot());
    EXPECT_TRUE(LGF::GameLGF::IsOnline());
    ASSERT_TRUE(world.RunUntil([&] { return world.Host()->IsInited(); }));
    EXPECT_TRUE(world.Script().onlineAtLoadComplete);
    // The first pass runs in the frame in which loading completes, after OnGameLoadComplete has
    // noted the old value.
    EXPECT_FALSE(LGF::GameLGF::IsOnline());

    world.reachable = true;
    world.Frames(30);
    EXPECT_FALSE(LGF::GameLGF::IsOnline()); // the next pass is a second after the first
    // 30 and 31 frames together are about 1.017 s, which is just past the second pass.
    world.Frames(31);
    EXPECT_TRUE(LGF::GameLGF::IsOnline());
}

TEST(GameLGF, AStartUpThatThrowsIsLoggedAndStopsTheApplicationWithAFailure)
{
    struct Case {
        const char* what;
        bool inPreInit;
        const char* line;
    };
    // The two failures take different paths: one is thrown straight from a start-up hook, the
    // other from the load coroutine after it has been resumed.
    const Case cases[] = {
        {"pre-initialisation", true, "LGF Main: Start-up failed: pre-initialisation broke"},
        {"a load step", false, "LGF Main: Start-up failed: a load step broke"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HostWorld world("Test.RecordingHost");
        world.Script().throwInPreInit = c.inPreInit;
        world.Script().throwInLoadStep = !c.inPreInit;
        platform::LogCapture log;
        // Boot still reports success, because the scene did load. The failure shows in the log and
        // the exit status.
        ASSERT_TRUE(world.Boot());
        world.Frames(5);
        ASSERT_EQ(log.Lines().empty(), false);
        bool found = false;
        for (const auto& line : log.Lines())
            if (line.text == c.line) found = line.level == platform::LogLevel::Error;
        EXPECT_TRUE(found);
        EXPECT_TRUE(world.Engine().IsQuitting());
        // The engine is already quitting, so Run only hands back the status that the failed start
        // left.
        EXPECT_EQ(world.Engine().Run(), LGF::Main::STARTUP_FAILURE_EXIT_CODE);
        EXPECT_FALSE(world.Host()->IsInited());
        EXPECT_EQ(world.Script().updates, 0);
    }
}

TEST(LarkBuildGame, CompleteVersionIdJoinsTextNumberAndBuild)
{
    HostWorld world("Test.RecordingHost");
    // Replaces the default host template, so it has to be written before Boot reads it. The result
    // joins the three fields as text, a space, version, a hyphen and build.
    world.WriteTemplate("TestGame", R"({"components": [{"type": "Test.RecordingHost",
        "fields": {"m_version": 12, "m_versionString": "2.3.1", "m_buildNumber": 456}}]})");
    ASSERT_TRUE(world.Boot());
    EXPECT_EQ(world.Host()->CompleteVersionId(), "2.3.1 12-456");
    EXPECT_EQ(world.Host()->VersionString(), "2.3.1");
    EXPECT_EQ(world.Host()->Build(), 456);
}
