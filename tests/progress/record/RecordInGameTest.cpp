/*
 * Checks that options, player record, coins, statistics and onboarding work together in the fully
 * started game. The first two tests change something in one GameRun, let it go out of scope and
 * start another over the same folder, so the values they read afterwards come from storage. The
 * onboarding test stays in one run and changes one condition at a time.
 */
#include "../support/GameRun.h"
#include "../../gameplay/root/SoundJournal.h"

#include "core/save/GameSave.h"
#include "gameplay/root/Game.h"
#include "progress/inventory/InventoryBopple.h"
#include "progress/onboarding/OnboardingManager.h"
#include "progress/onboarding/OnboardingTriggers.h"
#include "progress/record/PlayerOptionsCustom.h"
#include "progress/record/PlayerProgress.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using progress_tests::GameRun;

bool Saw(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(RecordInGame, TheGameMakesTheCustomOptionsAndAMutedVoiceStaysMuted)
{
    testing_support::TempDir data;
    {
        GameRun run(data.Path());
        ASSERT_TRUE(run.Start());
        // The framework hands out its base type; the cast gives null if the game did not install
        // its own options class.
        auto* options = dynamic_cast<PlayerOptionsCustom*>(LGF::GameLGF::PlayerOptions());
        ASSERT_NE(options, nullptr);
        EXPECT_TRUE(options->GetCustomOption(PlayerOptionsCustom::OPTION_SOUND_VOICE));
        options->SetCustomOption(PlayerOptionsCustom::OPTION_SOUND_VOICE, false);
    }
    GameRun again(data.Path());
    // Has to exist before Start, because the bus lines looked for below are written while the game
    // loads. Being declared after the run, it is also destroyed before it.
    game_tests::SoundJournal sound;
    ASSERT_TRUE(again.Start());
    EXPECT_TRUE(Saw(sound.lines, "mute bus:/voice"));
    EXPECT_TRUE(Saw(sound.lines, "unmute bus:/crowd"));
}

TEST(RecordInGame, ASubmittedRunReachesStorageWithTheCoinsAndItems)
{
    testing_support::TempDir data;
    {
        GameRun run(data.Path());
        ASSERT_TRUE(run.Start());
        ASSERT_NE(Game::PlayerProgress(), nullptr);
        Game::Inventory()->AddCurrency(5);
        // No hooks are passed here, unlike in the tests of the record alone, so the run reaches
        // the game's own statistics and save.
        Game::PlayerProgress()->SubmitScore(12, "tovrin", 30.0f, false);
        EXPECT_EQ(LGF::GameLGF::Stats()->GetStatPersistent("totalRuns"), 1.0f);
    }
    GameRun again(data.Path());
    ASSERT_TRUE(again.Start());
    const PlayerProgress* record = Game::PlayerProgress();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->HighScore(), 12);
    EXPECT_EQ(record->HighScoreId(), "tovrin");
    EXPECT_EQ(record->RunsSincePrize(), 1);
    // The test added 5 coins, so the other 200 came from the game itself.
    EXPECT_EQ(Game::Inventory()->GetCurrency("SO"), 205);
    // Still 1 after the restart: loading the record does not book the run a second time.
    EXPECT_EQ(LGF::GameLGF::Stats()->GetStatPersistent("totalRuns"), 1.0f);
}

TEST(RecordInGame, OnboardingPointsFollowTheirConditions)
{
    testing_support::TempDir data;
    GameRun run(data.Path());
    ASSERT_TRUE(run.Start());
    OnboardingManager* onboarding = Game::Onboarding();
    ASSERT_NE(onboarding, nullptr);
    for (const char* point : {OnboardingTriggers::OPTIONS, OnboardingTriggers::COLLECTION, OnboardingTriggers::COIN_BIRD_TIMER,
                              OnboardingTriggers::HEAD_BIRD_TIMER, OnboardingTriggers::LEADERBOARD,
                              OnboardingTriggers::READY_FOR_ADVERTS}) {
        // Having a point and triggering it are separate: these points are registered from the
        // start, but their conditions are not met yet.
        EXPECT_TRUE(onboarding->HasPoint(point)) << point;
        EXPECT_FALSE(onboarding->ShouldTrigger(point)) << point;
    }
    EXPECT_FALSE(onboarding->HasPoint(OnboardingTriggers::WHATS_NEW));
    // One run of 70 is enough for the options and advert points, but not for the leaderboard.
    Game::PlayerProgress()->SubmitScore(70, "tovrin", 30.0f, false);
    EXPECT_TRUE(onboarding->ShouldTrigger(OnboardingTriggers::OPTIONS));
    EXPECT_TRUE(onboarding->ShouldTrigger(OnboardingTriggers::READY_FOR_ADVERTS));
    EXPECT_FALSE(onboarding->ShouldTrigger(OnboardingTriggers::LEADERBOARD));
    LGF::GameLGF::Stats()->AdjustStat("prizeMachinePlays", 2.0f, true);
    EXPECT_TRUE(onboarding->ShouldTrigger(OnboardingTriggers::COLLECTION));
    EXPECT_FALSE(onboarding->ShouldTrigger(OnboardingTriggers::HEAD_BIRD_TIMER));
    // The head bird timer did not react to the two machine plays; it turns due only with this
    // notification state, and the coin bird timer still does not.
    LGF::GameLGF::PlayerOptions()->SetNotifications(LGF::NotificationState::DECLINED_REQUESTED);
    EXPECT_TRUE(onboarding->ShouldTrigger(OnboardingTriggers::HEAD_BIRD_TIMER));
    EXPECT_FALSE(onboarding->ShouldTrigger(OnboardingTriggers::COIN_BIRD_TIMER));
}

} // namespace
