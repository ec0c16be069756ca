/*
 * Plays the results screen as a routine and checks its timing, portraits, tips and answers. A case
 * first sets the run count and the stored champion, then Start launches CoShowResults with a
 * callback that fills answers, and Timeline steps frames until tap to continue shows. A click on a
 * button is picked up by the routine on a following frame, so cases run at least one frame before
 * they read the answer. Hide comes before a second showing in the same world.
 */
#include "ui/support/UiWorld.h"

#include "core/host/GameLGF.h"
#include "core/localisation/Localisation.h"
#include "core/stats/Stats.h"
#include "gameplay/character/Player.h"
#include "gameplay/root/Game.h"
#include "gameplay/states/GameStateHome.h"
#include "platform/log/LogCapture.h"
#include "platform/routine/RoutineHandle.h"
#include "platform/routine/Scheduler.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/RawImage.h"
#include "progress/inventory/InventoryBopple.h"
#include "progress/record/PlayerProgress.h"
#include "ui/controls/UIButton.h"
#include "ui/root/UI.h"
#include "ui/screens/UIResults.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

namespace {

// A term as a label shows it, line breaks and all.
std::string Shown(const std::string& term)
{
    // Label texts have their line breaks replaced, so an expected term needs the same step or a
    // term with a break would never match.
    return LGF::Localisation::ReplaceNewLineInString(LGF::Localisation::Localise(term));
}

using Completion = UIResults::ResultsCompletion;

class ResultsScreenTest : public ::testing::Test {
protected:
    ResultsScreenTest() : world(ui_tests::UiWorld::WholeGame{}) {}
    // The language is static and outlives the world, so it is put back for the tests that follow.
    ~ResultsScreenTest() override { LGF::Localisation::SetLanguage("en"); }

    UIResults& Results() { return *world.Ui().Results(); }
    static void SetRuns(int runs) { LGF::GameLGF::Stats()->SetStat("totalRuns", static_cast<float>(runs), true); }
    // An empty id with a best of 0 stands for no champion yet.
    static void SetChampion(const std::string& id, int best)
    {
        Game::PlayerProgress()->highScoreId = id;
        Game::PlayerProgress()->highScore = best;
    }
    // Both bests are the values from before the run: headBestPrev for the head that was played,
    // prevBest for the whole game. The head is "tovrin" throughout, so a champion with another id
    // can be told apart from the run's own head.
    static UIResults::ResultsSetup Setup(int score, int headBestPrev, int prevBest, bool allowRevive = false)
    {
        UIResults::ResultsSetup setup;
        setup.score = score;
        setup.headBestPrev = headBestPrev;
        setup.prevBest = prevBest;
        setup.head = Game::Inventory()->GetCatalogItemById("tovrin");
        setup.allowRevive = allowRevive;
        return setup;
    }
    void Start(const UIResults::ResultsSetup& setup)
    {
        // Cleared so that a second Start in one test is judged by its own answers.
        answers.clear();
        routine = world.Engine().GetScheduler().Start(
            Results().CoShowResults(setup, [this](Completion result) { answers.push_back(result); }));
    }
    bool TapShows() { return Results().TapToContinue()->GetSceneObject().ActiveSelf(); }
    // Runs until tap to continue shows; the first time (in seconds from the start) each
    // watched sound played.
    std::map<std::string, float> Timeline(int maxFrames = 400)
    {
        std::map<std::string, float> times;
        // Sounds played before this call, those of Start included, are left out of the search.
        const std::size_t before = world.Sound().played.size();
        // The cap ends the loop when the tap never shows: 400 frames are about 6.7 s at 60 frames
        // a second.
        for (int frame = 1; frame <= maxFrames && !TapShows(); ++frame) {
            world.Frames(1);
            const auto& played = world.Sound().played;
            // The tail is searched again each frame, and the count check keeps the first time
            // found. Names are compared by prefix, so a played entry may carry more text after the
            // event name.
            for (std::size_t i = before; i < played.size(); ++i)
                for (const char* sound : {"event:/General/highScore0", "event:/General/highScore1"})
                    if (played[i].rfind(sound, 0) == 0 && !times.count(sound)) times[sound] = static_cast<float>(frame) / 60.0f;
        }
        // Unlike the sound entries this is the engine's absolute frame number, not seconds, and -1
        // when the tap never showed. The caller has to subtract its own start frame.
        times["tap"] = TapShows() ? static_cast<float>(world.Engine().GetTime().FrameCount()) : -1.0f;
        return times;
    }

    ui_tests::UiWorld world;
    platform::RoutineHandle routine;
    std::vector<Completion> answers;
};

// Times are in seconds from Start. The 0.5 s pause belongs to the game best even when the head's
// best stands: 0.25 + 0.5 + 0.7 gives 1.45, and the tap follows at 1.7. A head best alone has no
// such pause, so its burst ends at 0.95 and the tap comes at 1.2.
struct TimelineCase {
    const char* name;
    int score;
    int headBestPrev;
    int prevBest;
    float headBestAt;  // < 0: never
    float gameBestAt;  // < 0: never
    float tapAt;
};

class ResultsTimelineTest : public ResultsScreenTest, public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(ResultsTimelineTest, BestsAreCelebratedInTurnAndOnlyWhenBeaten)
{
    const TimelineCase& c = GetParam();
    SetRuns(10);
    SetChampion("", 0);
    // Read before Start, because building the world may already have used up frames.
    const std::int64_t startFrame = world.Engine().GetTime().FrameCount();
    Start(Setup(c.score, c.headBestPrev, c.prevBest));
    std::map<std::string, float> times = Timeline();
    // A start at frame 120 and a tap at frame 150 give 30 / 60 = 0.5 s. A tap that never showed
    // gives a negative time and fails the check below.
    const float tapAt = (times["tap"] - static_cast<float>(startFrame)) / 60.0f;
    // Two and a half frames of slack, about 0.04 s, for waits that end between frames.
    constexpr float FRAME = 2.5f / 60.0f;
    // Looked up with count, since indexing would insert the sound. In the other branch a sound
    // that never played reads as 0 and so fails against its expected time.
    if (c.headBestAt < 0.0f) EXPECT_FALSE(times.count("event:/General/highScore0"));
    else EXPECT_NEAR(times["event:/General/highScore0"], c.headBestAt, FRAME);
    if (c.gameBestAt < 0.0f) EXPECT_FALSE(times.count("event:/General/highScore1"));
    else EXPECT_NEAR(times["event:/General/highScore1"], c.gameBestAt, FRAME);
    EXPECT_NEAR(tapAt, c.tapAt, FRAME);
    // The label ends on the larger of the two: 90 against 40 shows 90, 12 against 40 stays at 40.
    EXPECT_EQ(Results().HeadBestText()->Text(), std::to_string(c.score > c.headBestPrev ? c.score : c.headBestPrev));
    EXPECT_EQ(Results().GameBestText()->Text(), std::to_string(c.score > c.prevBest ? c.score : c.prevBest));
}

// 0.25 s, then each best's burst 0.7 s before its numbers; 0.5 s between the two; 0.25 s to tap.
INSTANTIATE_TEST_SUITE_P(Runs, ResultsTimelineTest,
                         ::testing::Values(TimelineCase{"EqualIsNoBest", 40, 40, 40, -1.0f, -1.0f, 0.5f},
                                           TimelineCase{"BelowBoth", 12, 40, 60, -1.0f, -1.0f, 0.5f},
                                           TimelineCase{"HeadBestOnly", 50, 40, 60, 0.95f, -1.0f, 1.2f},
                                           TimelineCase{"GameBestOnly", 50, 70, 40, -1.0f, 1.45f, 1.7f},
                                           TimelineCase{"HeadThenGameBest", 90, 40, 60, 0.95f, 2.15f, 2.4f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultsScreenTest, TheChampionShowsWithItsCrownAndAGameBestReplacesIt)
{
    SetRuns(10);
    SetChampion("pelletta", 60);
    // 30 beats the head's 20 but not the game's 60, so the stored champion keeps its place.
    Start(Setup(30, 20, 60));
    // One frame is enough for the portraits to be set up, and it is well before any best is
    // celebrated.
    world.Frames(1);
    ASSERT_NE(Results().ChampHead(), nullptr);
    EXPECT_EQ(Results().ChampHead()->Id(), "pelletta");
    EXPECT_TRUE(Results().ChampPortrait()->ActiveSelf());
    EXPECT_TRUE(Results().Crown()->ActiveSelf());
    ASSERT_NE(Results().RunHead(), nullptr);
    EXPECT_EQ(Results().RunHead()->Id(), "tovrin");
    const platform::RawImage* runPortrait = world.Find("PlayerHolder")->GetComponent<platform::RawImage>();
    const platform::RawImage* champPortrait = world.Find("ChampHolder")->GetComponent<platform::RawImage>();
    ASSERT_TRUE(runPortrait->Texture() && champPortrait->Texture());
    EXPECT_NE(runPortrait->Texture(), champPortrait->Texture()) << "each portrait films its own head";
    Timeline();
    world.Shot("results_champion");
    Results().Hide();

    // 80 beats the game's 60, so by the end of the timeline the champion's portrait has changed
    // heads.
    Start(Setup(80, 20, 60));
    Timeline();
    ASSERT_NE(Results().ChampHead(), nullptr);
    EXPECT_EQ(Results().ChampHead()->Id(), "tovrin") << "the run's head is the new champion";
}

TEST_F(ResultsScreenTest, WithoutAChampionThePortraitWaitsForAGameBest)
{
    SetRuns(10);
    SetChampion("", 0);
    // A score of 0 against a best of 0 is equal, not better, so the run does not make a champion.
    Start(Setup(0, 0, 0));
    Timeline();
    EXPECT_FALSE(Results().ChampPortrait()->ActiveSelf());
    EXPECT_FALSE(Results().Crown()->ActiveSelf());
    EXPECT_EQ(Results().ChampHead(), nullptr);
    Results().Hide();

    // With no champion stored, 5 against 0 is a game best, and the portrait and crown appear
    // during the celebration.
    Start(Setup(5, 0, 0));
    Timeline();
    EXPECT_TRUE(Results().ChampPortrait()->ActiveSelf());
    EXPECT_TRUE(Results().Crown()->ActiveSelf());
}

TEST_F(ResultsScreenTest, AnUnknownChampionIsLoggedAndLeavesThePortraitAsItWas)
{
    SetRuns(10);
    SetChampion("nobody", 50);
    // The capture has to exist before Start, or the message could be logged with nobody listening.
    platform::LogCapture log;
    Start(Setup(10, 0, 50));
    world.Frames(1);
    EXPECT_TRUE(log.Contains("Champ nobody not found."));
    EXPECT_EQ(Results().ChampHead(), nullptr);
}

struct HintCase {
    const char* name;
    int runs;
    bool hint;
};

// The tip is chosen by the number of runs: 0 to 5 each have a term with that number at its end, so
// 5 reads GAME/INITIAL_FEEDBACK_5, and from 6 on there is none.
class ResultsHintTest : public ResultsScreenTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(ResultsHintTest, TheFirstRunsEndWithATip)
{
    const HintCase& c = GetParam();
    SetRuns(c.runs);
    // A score of 3 is below both bests, so no celebration comes before the tip.
    Start(Setup(3, 10, 10));
    Timeline();
    // The tip is still growing when the tap first shows; after this half second its scale has to
    // be 1.
    world.Seconds(0.5f);
    EXPECT_EQ(Results().Hint()->GetSceneObject().ActiveSelf(), c.hint);
    if (c.hint) {
        EXPECT_EQ(Results().Hint()->Text(), Shown("GAME/INITIAL_FEEDBACK_" + std::to_string(c.runs)));
        EXPECT_NEAR(Results().Hint()->GetTransform().LocalScale().x, 1.0f, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, ResultsHintTest,
                         ::testing::Values(HintCase{"FirstRun", 0, true}, HintCase{"SixthRun", 5, true},
                                           HintCase{"SeventhRun", 6, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultsScreenTest, TheReviveOfferComesFirstAndEndsTheRoutineInTheSameFrameCheck)
{
    SetRuns(10);
    Start(Setup(30, 40, 60, true));
    bool offerBeforeTap = false;
    for (int frame = 0; frame < 200 && !TapShows(); ++frame) {
        world.Frames(1);
        // Remembers whether there was any frame with the offer up and the tap still hidden, which
        // a look at the end of the loop could no longer tell.
        offerBeforeTap = offerBeforeTap || (Results().ReviveContainer()->ActiveSelf() && !TapShows());
    }
    EXPECT_TRUE(offerBeforeTap);
    Results().ReviveButton()->Click();
    EXPECT_FALSE(Results().ReviveContainer()->ActiveSelf()) << "the offer goes at once";
    // The click is only noted; the callback runs when the routine next looks, one frame later.
    EXPECT_TRUE(answers.empty());
    world.Frames(1);
    EXPECT_EQ(answers, (std::vector<Completion>{Completion::REVIVE}));
    EXPECT_FALSE(routine.IsRunning());
}

TEST_F(ResultsScreenTest, BothAnswersInOneFrameCallBackOnceWithTheLater)
{
    SetRuns(10);
    Start(Setup(30, 40, 60, true));
    Timeline();
    Results().TapToContinue()->Click();
    // No frame runs between the two clicks, so the routine finds only the later choice.
    Results().ReviveButton()->Click();
    // Three frames and not one, so that a second callback would have time to show up.
    world.Frames(3);
    EXPECT_EQ(answers, (std::vector<Completion>{Completion::REVIVE}));
}

TEST_F(ResultsScreenTest, HidingDestroysThePortraitHeads)
{
    SetRuns(10);
    SetChampion("pelletta", 60);
    for (int i = 0; i < 600 && !Game::StateHome().ReadyToStart(); ++i) world.Frames(1);
    // Lets the home screen come to rest, so that its own objects coming or going do not shift the
    // count taken below.
    world.Frames(60);
    // The champion's character prototype is made once, on first use, and kept.
    ASSERT_NE(Game::LoadPlayerTemplateObject("pelletta"), nullptr);
    // Counted after the prototype is loaded, since that object stays and would otherwise look like
    // a leftover.
    const std::size_t objectsBefore = world.Engine().GetScene().ObjectCount();
    Start(Setup(30, 40, 60));
    Timeline();
    // These references turn false once their object is destroyed, so they can still be tested
    // after Hide, when plain pointers would dangle.
    platform::Ref<::Player> run(Results().RunHead());
    platform::Ref<::Player> champ(Results().ChampHead());
    ASSERT_TRUE(run && champ);
    Results().TapToContinue()->Click();
    world.Frames(1);
    EXPECT_EQ(answers, (std::vector<Completion>{Completion::END_SESSION}));
    Results().Hide();
    // The heads are expected to be gone one frame after Hide, not within the call.
    world.Frames(1);
    EXPECT_FALSE(run);
    EXPECT_FALSE(champ);
    EXPECT_EQ(Results().RunHead(), nullptr);
    EXPECT_EQ(world.Engine().GetScene().ObjectCount(), objectsBefore) << "nothing of the display is left behind";
}

TEST_F(ResultsScreenTest, ShotsInThreeLanguages)
{
    world.Ui().HideTitle();
    SetChampion("pelletta", 60);
    for (const char* code : {"en", "ko", "ru"}) {
        LGF::Localisation::SetLanguage(code);
        SetRuns(0);
        // With zero runs, a score above both bests and a revive on offer, a single shot holds the
        // tip, both new bests and the revive button.
        Start(Setup(72, 40, 60, true));
        Timeline();
        world.Seconds(1.0f);
        world.Shot(std::string("results_") + code);
        // The routine is brought to its end before Hide, so the next language starts with none
        // left running.
        Results().TapToContinue()->Click();
        world.Frames(1);
        Results().Hide();
    }
}

} // namespace
