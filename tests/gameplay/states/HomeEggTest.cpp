/*
 * Follows the egg at home from its resting place into a run, and a won egg through the taps that
 * break it, the card for its head and the question about notifications. The fixture boots a world,
 * waits until home is ready and the egg's drop has settled, and keeps a tape of the sounds, whose
 * order, pitch and volume the tests compare. Taps are scripted by frame number and waits are
 * counted in frames, 60 to the second, so the steps between checks are part of what is tested. The
 * later tests set the number of games left with the new head, which decides whether a run opens
 * with the card.
 */
#include "../root/GameWorld.h"
#include "SoundTape.h"

#include "core/entities/EntityParticle.h"
#include "core/localisation/Localisation.h"
#include "core/options/PlayerOptions.h"
#include "core/host/GameLGF.h"
#include "core/stats/Stats.h"
#include "gameplay/camera/GameCamera.h"
#include "gameplay/character/Player.h"
#include "gameplay/level/Level.h"
#include "gameplay/root/Game.h"
#include "gameplay/states/GameStateHome.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/random/Random.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "progress/inventory/CatalogItemDefinition.h"
#include "progress/inventory/InventoryBopple.h"
#include "progress/prizes/Egg.h"
#include "ui/dialogs/UIDialogBase.h"
#include "ui/dialogs/UIDialogManager.h"
#include "ui/dialogs/UIDialogPromptForNotifications.h"
#include "ui/controls/UIButton.h"
#include "ui/root/UI.h"
#include "ui/screens/UIHeadCard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr const char* HATCH = "event:/General/eggHatch";
constexpr const char* NEW_CHARACTER = "event:/General/newCharacter";

class HomeEgg : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.Boot());
        ASSERT_TRUE(world.RunUntilLoaded());
        for (int i = 0; i < 300 && !Home().ReadyToStart(); ++i) world.Frames(1);
        ASSERT_TRUE(Home().ReadyToStart());
        // The drop's bounce outlasts the entry by a few frames.
        world.Frames(20);
        ASSERT_NE(Home().HomeEgg(), nullptr);
    }
    Game::GameStateHome& Home() { return Game::StateHome(); }
    Egg& TheEgg() { return *Home().HomeEgg(); }
    // A tap on the next frame, let go on the one after.
    void Tap()
    {
        // The script names the frames for press and release, and the two frames stepped below play
        // both, so the tap is over on return.
        const std::int64_t next = world.Engine().GetTime().FrameCount() + 1;
        platform::InputScript script;
        script.Press(next, {270, 480}).Release(next + 1, {270, 480});
        world.Engine().SetInputScript(std::move(script));
        world.Frames(2);
    }
    // Physics forces do not move a kinematic body, so this tells whether the character is held in
    // place. Without a character it is false.
    bool Frozen() const { return Game::Player() && Game::Player()->Rigidbody()->IsKinematic(); }

    game_tests::GameWorld world{game_tests::SeedAnsweredConsent};
    // Created with the fixture, before SetUp boots the world, so the first egg's drop is already
    // on it. Tests that look for later sounds have to start from an index or compare with an
    // earlier count.
    game_tests::SoundTape sounds;
};

// The first start's egg carries the one owned head, sits on the start pillar at its own
// scale and shows no cracks yet.
TEST_F(HomeEgg, TheHomeEggRestsOnTheSpawnPointWithTheOwnedHead)
{
    Egg& egg = TheEgg();
    ASSERT_NE(egg.GetItem(), nullptr);
    EXPECT_EQ(egg.GetItem()->Id, "tovrin");
    EXPECT_TRUE(egg.GetSceneObject().ActiveSelf());
    EXPECT_FALSE(egg.IsPrize());
    EXPECT_FLOAT_EQ(egg.BaseScale(), 1.2f);
    EXPECT_NEAR(egg.GetTransform().LocalScale().x, 1.2f, 1e-4f);
    const platform::Vector3 spawn = Game::Level()->GetSpawnPos();
    EXPECT_NEAR(egg.GetTransform().Position().x, spawn.x, 1e-4f);
    // The egg rests 1.2 above the spawn point, the same offset that PlaceWonEgg uses.
    EXPECT_NEAR(egg.GetTransform().Position().y, spawn.y + 1.2f, 1e-3f);
    EXPECT_EQ(sounds.Count("event:/General/eggDrop"), 1);
    ASSERT_EQ(egg.CrackCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(egg.CrackShown(i)) << i;
    EXPECT_FALSE(egg.NewEffectsShown());
    // Halfway through the shell two of the four cracks show.
    egg.ShowCracks(0.5f);
    EXPECT_TRUE(egg.CrackShown(0));
    EXPECT_TRUE(egg.CrackShown(1));
    EXPECT_FALSE(egg.CrackShown(2));
    EXPECT_FALSE(egg.CrackShown(3));
}

struct CrackCase {
    const char* name;
    float progress;
    int shown;
};

class EggCracks : public testing::TestWithParam<CrackCase> {};

TEST_P(EggCracks, FourCracksShowByProgress)
{
    int shown = 0;
    // The static rule is asked about each crack in turn, so no egg or world is needed. 0.2 / 1.3
    // is about 0.154, which is why 0.15 still shows none and 0.16 shows one. Progress outside 0 to
    // 1 is accepted: -1 shows none and 1.5 all four.
    for (int i = 0; i < 4; ++i) shown += Egg::IsCrackShown(i, 4, GetParam().progress) ? 1 : 0;
    EXPECT_EQ(shown, GetParam().shown);
}

// The first crack comes once the progress passes 0.2 / 1.3.
INSTANTIATE_TEST_SUITE_P(
    Progress, EggCracks,
    testing::Values(CrackCase{"whole", 0.0f, 0}, CrackCase{"justBeforeTheFirst", 0.15f, 0},
                    CrackCase{"justAfterTheFirst", 0.16f, 1}, CrackCase{"fifth", 0.2f, 1}, CrackCase{"half", 0.5f, 2},
                    CrackCase{"fourFifths", 0.8f, 4}, CrackCase{"broken", 1.0f, 4}, CrackCase{"pastBroken", 1.5f, 4},
                    CrackCase{"belowWhole", -1.0f, 0}),
    [](const testing::TestParamInfo<CrackCase>& info) { return std::string(info.param.name); });

// With a count of zero even a fully broken shell has nothing to show.
TEST(EggCracksWithout, AnEggWithoutCracksShowsNone) { EXPECT_FALSE(Egg::IsCrackShown(0, 0, 1.0f)); }

struct HatchCase {
    const char* name;
    const char* powerup;
    bool biggerImpact;
    float hatchPitch;
    // True for powerups that put an effect on the egg; "bigger" has none and changes the egg's
    // size instead.
    bool effectMoves;
};

class EggHatch : public HomeEgg, public testing::WithParamInterface<HatchCase> {};

// The run start hatches the egg: "bigger" lands with an extra thud and a deeper crack; a
// lasting powerup effect leaves the egg for the character.
TEST_P(EggHatch, SoundsAndEffectFollowThePowerup)
{
    const HatchCase& c = GetParam();
    Egg& egg = TheEgg();
    egg.ApplyPowerUp(c.powerup);
    LGF::Entities::EntityParticle* effect = egg.PowerupEffect();
    EXPECT_EQ(effect != nullptr, c.effectMoves);
    if (effect) {
        // The effect hangs on the egg until the hatch; its parent is compared again afterwards to
        // see that it moved.
        EXPECT_EQ(effect->GetTransform().Parent(), &egg.GetTransform());
    }
    // Gives the egg time to grow: "bigger" takes it from its scale of 1.2 to 2.
    world.Frames(70);
    if (std::string(c.powerup) == "bigger") {
        EXPECT_NEAR(egg.GetTransform().LocalScale().x, 2.0f, 1e-3f);
    }
    // Searches start from this index, so sounds from before the run, such as the drop, are passed
    // over.
    const int before = static_cast<int>(sounds.played.size());
    Home().StartGame();
    ASSERT_NE(Game::Player(), nullptr);
    EXPECT_FALSE(egg.GetSceneObject().ActiveSelf());
    const int hatch = sounds.IndexOf(HATCH, before);
    ASSERT_GE(hatch, 0);
    EXPECT_FLOAT_EQ(sounds.played[static_cast<std::size_t>(hatch)].pitch, c.hatchPitch);
    EXPECT_FLOAT_EQ(sounds.played[static_cast<std::size_t>(hatch)].volume, 1.0f);
    const int impact = sounds.IndexOf("event:/Powerups/biggerImpact", before);
    // The index is negative when the sound is not on the tape.
    EXPECT_EQ(impact >= 0, c.biggerImpact);
    if (c.biggerImpact) {
        // Both indexes point into the same tape, so the lower one was played first: the thud comes
        // before the hatch.
        EXPECT_LT(impact, hatch);
        EXPECT_FLOAT_EQ(sounds.played[static_cast<std::size_t>(impact)].volume, 0.5f);
    }
    if (effect) {
        EXPECT_EQ(effect->GetTransform().Parent(), &Game::Player()->GetTransform());
        // The egg must give up its pointer, because the effect lives on with the character after
        // the egg is hidden.
        EXPECT_EQ(egg.PowerupEffect(), nullptr);
        EXPECT_TRUE(effect->IsSpawned());
    }
}

INSTANTIATE_TEST_SUITE_P(Powerups, EggHatch,
                         testing::Values(HatchCase{"none", "", false, 1.0f, false},
                                         HatchCase{"bigger", "bigger", true, 0.75f, false},
                                         HatchCase{"revive", "revive", false, 1.0f, true},
                                         HatchCase{"highJump", "highJump", false, 1.0f, true}),
                         [](const testing::TestParamInfo<HatchCase>& info) { return std::string(info.param.name); });

// A fresh set-up forgets the powerup of the last run, so a plain egg hatches plainly.
TEST_F(HomeEgg, ANewSetUpForgetsTheLastRunsPowerup)
{
    Egg& egg = TheEgg();
    egg.ApplyPowerUp("revive");
    LGF::Entities::EntityParticle* effect = egg.PowerupEffect();
    ASSERT_NE(effect, nullptr);
    // A second powerup over the first, so the set-up has to clear both the newer name and whatever
    // is left of the older effect.
    egg.ApplyPowerUp("bigger");
    egg.InitGameEgg(*egg.GetItem());
    EXPECT_TRUE(egg.Powerup().empty());
    EXPECT_EQ(egg.PowerupEffect(), nullptr);
    EXPECT_FALSE(effect->IsSpawned());
}

// Put a won egg of an unowned head on the pillar, as the head machine's play leaves it.
Egg& PlaceWonEgg(game_tests::GameWorld& world, Game::GameStateHome& home, const std::string& head)
{
    Egg* won = Egg::InstantiateEgg(world.Engine(), Game::Level()->GetSpawnPos() + platform::Vector3{0.0f, 1.2f, 0.0f});
    const CatalogItemDefinition* item = Game::Inventory()->GetCatalogItemById(head);
    EXPECT_NE(item, nullptr);
    // The egg is set up while the head is still unowned; the award comes after it.
    won->InitGameEgg(*item);
    Game::Inventory()->AwardItem(head, 1);
    // The old egg is hidden before the won one takes its place, or two would stand on the pillar.
    if (Egg* old = home.HomeEgg()) old->GetSceneObject().SetActive(false);
    home.SetHomeEgg(won);
    // Home is to stay unready while the shell holds, which the tap loop checks before each tap.
    home.SetReadyToStart(false);
    return *won;
}

class WonEgg : public HomeEgg, public testing::WithParamInterface<int> {};

// Taps two seconds apart hit hardest (up to 3 points), so a shell of 10 never breaks in
// fewer than four; each tap shakes the camera, cracks a little more and sounds by its force.
TEST_P(WonEgg, BreaksInFourTapsOrMoreAndStartsTheNewHeadsRun)
{
    Egg& egg = PlaceWonEgg(world, Home(), "caspian");
    // Seeded just before the coroutine starts, so random draws made during boot do not shift what
    // a seed gives.
    platform::Random::InitState(GetParam());
    world.Engine().GetScheduler().Start(Home().CoWonEgg());
    // No frame has passed since Start, so these checks cover what the coroutine does at once,
    // before its first wait.
    EXPECT_EQ(Home().NumGamesLeftWithNewHead(), 3);
    EXPECT_FLOAT_EQ(Home().GetEggCrackProgress(), 0.0f);
    EXPECT_TRUE(egg.NewEffectsShown());
    EXPECT_TRUE(Game::Ui()->CrackTheEgg()->ActiveSelf());
    EXPECT_EQ(Game::Camera()->Mode(), GameCamera::CameraMode::NEW_HEAD);
    int taps = 0;
    // The cap on taps ends the loop even if the shell should not give way.
    while (Home().ShellIntegrity() > 0.0f && taps < 20) {
        EXPECT_FALSE(Home().ReadyToStart());
        world.Frames(120);
        const int hatchesBefore = sounds.Count(HATCH);
        Tap();
        ++taps;
        // The breaking tap leads straight into the new head's run, so the checks for a tap on a
        // whole shell do not apply to it.
        if (Home().ShellIntegrity() <= 0.0f) break;
        EXPECT_EQ(sounds.Count(HATCH), hatchesBefore + 1);
        const float volume = sounds.Last(HATCH)->volume;
        EXPECT_GE(volume, 0.3f);
        EXPECT_LE(volume, 1.0f);
        const float progress = Home().GetEggCrackProgress();
        // The shell starts at 10, so 7 points left make a progress of 0.3.
        EXPECT_NEAR(progress, 1.0f - Home().ShellIntegrity() / 10.0f, 1e-5f);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(egg.CrackShown(i), Egg::IsCrackShown(i, 4, progress)) << taps << " " << i;
        EXPECT_EQ(Game::StateCurrentId(), "home");
    }
    // Three taps take at most 9 of the 10 points, so a fourth is needed. The upper limit of ten
    // asks for at least one point a tap on average.
    EXPECT_GE(taps, 4);
    EXPECT_LE(taps, 10);
    EXPECT_FLOAT_EQ(Home().GetEggCrackProgress(), 1.0f);
    EXPECT_FALSE(Game::Ui()->CrackTheEgg()->ActiveSelf());
    // The run starts from the won egg: its head, frozen under the card while the crowd cheers.
    ASSERT_NE(Game::Player(), nullptr);
    EXPECT_EQ(Game::Player()->Id(), "caspian");
    // Starting the run uses up one of the three games, though its play waits for the card.
    EXPECT_EQ(Home().NumGamesLeftWithNewHead(), 2);
    EXPECT_FALSE(egg.GetSceneObject().ActiveSelf());
    EXPECT_EQ(sounds.Count(NEW_CHARACTER), 1);
    EXPECT_TRUE(Frozen());
    // The character is there but the level is hidden and home is still current: the run is
    // prepared and waits behind the card.
    EXPECT_FALSE(Game::Level()->GetSceneObject().ActiveSelf());
    EXPECT_EQ(Game::StateCurrentId(), "home");
    UIHeadCard* card = Game::Ui()->HeadCard();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->Showing());
    ASSERT_NE(card->CurrentHead(), nullptr);
    EXPECT_EQ(card->CurrentHead()->Id, "caspian");
    EXPECT_FALSE(card->TapToContinue()->ActiveSelf());
    // The card waits for a tap once the cheer has had its two seconds.
    world.Frames(125);
    EXPECT_TRUE(card->TapToContinue()->ActiveSelf());
    EXPECT_EQ(Game::StateCurrentId(), "home");
    EXPECT_TRUE(Frozen());
    Tap();
    world.Frames(1);
    EXPECT_FALSE(card->Showing());
    EXPECT_EQ(Game::StateCurrentId(), "playing");
    EXPECT_TRUE(Game::Level()->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(Frozen());
    // Looks for the clap from the new character's sound onwards, so an earlier clap would not
    // count.
    EXPECT_GE(sounds.IndexOf("event:/Crowd/clap", sounds.IndexOf(NEW_CHARACTER)), 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, WonEgg, testing::Values(1, 7, 42, 1234, 99991),
                         [](const testing::TestParamInfo<int>& info) { return "seed" + std::to_string(info.param); });

struct CardCase {
    const char* name;
    int gamesLeft;
    bool card;
};

class NewHeadCard : public HomeEgg, public testing::WithParamInterface<CardCase> {};

// Only the first run after a head is won shows it off; its second and third runs start at once.
TEST_P(NewHeadCard, ShowsOnlyOnTheFirstRunWithTheNewHead)
{
    Home().SetNumGamesLeftWithNewHead(GetParam().gamesLeft);
    Home().StartGame();
    EXPECT_EQ(sounds.Count(NEW_CHARACTER), GetParam().card ? 1 : 0);
    // Without a card the state has changed by the time StartGame returns, with no frame stepped;
    // with one, home stays current until the tap.
    EXPECT_EQ(Game::StateCurrentId(), GetParam().card ? "home" : "playing");
    EXPECT_EQ(Game::Ui()->HeadCard()->Showing(), GetParam().card);
    // Five frames more than the two seconds the card needs before it takes a tap.
    world.Frames(125);
    if (GetParam().card) Tap();
    world.Frames(1);
    EXPECT_EQ(Game::StateCurrentId(), "playing");
}

INSTANTIATE_TEST_SUITE_P(Runs, NewHeadCard,
                         testing::Values(CardCase{"firstRun", 3, true}, CardCase{"secondRun", 2, false},
                                         CardCase{"thirdRun", 1, false}, CardCase{"ordinary", 0, false}),
                         [](const testing::TestParamInfo<CardCase>& info) { return std::string(info.param.name); });

struct NotifyCase {
    const char* name;
    float machinePlays;
    LGF::NotificationState before;
    int gamesLeft;
    bool asked;
    // The player turns the toggle off before closing the question.
    bool turnOff;
    // The setting once the run has started; the same as before in the cases where nothing is
    // asked.
    LGF::NotificationState after;
};

class NewHeadNotifications : public HomeEgg, public testing::WithParamInterface<NotifyCase> {
protected:
    static LGF::NotificationState State() { return LGF::GameLGF::PlayerOptions()->Notifications(); }
};

// Once a couple of machine plays have been made and the player has never been asked, a new
// head's first run asks about notifications after its card, the character held still until
// the question closes; the answer counts only once it has closed, and the run then starts.
TEST_P(NewHeadNotifications, AskedOnlyOnTheFirstRunOnceAFewPlaysAreMade)
{
    const NotifyCase& c = GetParam();
    // Plays, setting and games left are all put in place before StartGame, so the whole way into
    // the run sees them.
    LGF::GameLGF::Stats()->SetStat("prizeMachinePlays", c.machinePlays, true);
    LGF::GameLGF::PlayerOptions()->SetNotifications(c.before);
    Home().SetNumGamesLeftWithNewHead(c.gamesLeft);
    Home().StartGame();
    // Only a count of 3 brings up the card, and the question has to wait until the card is tapped
    // away.
    if (c.gamesLeft == 3) {
        world.Frames(125);
        EXPECT_FALSE(Game::Ui()->DialogManager().IsDialogUp()) << "not over the card";
        Tap();
    }
    // Long enough for the question to come up, or to show that none does.
    world.Frames(30);
    // The cast gives null both when no dialog is up and when it is one of another kind.
    auto* dialog = dynamic_cast<UIDialogPromptForNotifications*>(Game::Ui()->DialogManager().CurrentDialog());
    ASSERT_EQ(dialog != nullptr, c.asked);
    if (dialog) {
        EXPECT_TRUE(dialog->IsShowing());
        EXPECT_EQ(dialog->Body()->Text(), LGF::Localisation::Localise("GAME/NOTIFY_PROMPT_1_HEAD"));
        ASSERT_NE(dialog->NotificationToggle(), nullptr);
        EXPECT_TRUE(dialog->NotificationToggle()->IsOn()) << "a first question starts with yes";
        EXPECT_EQ(Game::StateCurrentId(), "home");
        // Simulation is off for the character's body while the question is open, and must be on
        // again once the run has started.
        EXPECT_FALSE(Game::Player()->Rigidbody()->IsSimulated());
        if (c.turnOff) {
            world.TapOn(dialog->NotificationToggle()->GetSceneObject());
            EXPECT_FALSE(dialog->NotificationToggle()->IsOn());
            EXPECT_EQ(State(), c.before) << "nothing counts before the question closes";
        }
        ASSERT_NE(dialog->Button(0), nullptr);
        world.TapOn(dialog->Button(0)->GetSceneObject());
        world.Frames(30);
    }
    EXPECT_FALSE(Game::Ui()->DialogManager().IsDialogUp());
    EXPECT_EQ(State(), c.after);
    EXPECT_EQ(Game::StateCurrentId(), "playing");
    EXPECT_TRUE(Game::Player()->Rigidbody()->IsSimulated());
}

using NS = LGF::NotificationState;
// Two plays are enough and one is too few. A setting other than UNREQUESTED rules the question
// out, and so does a second run, with 2 games left. Closing the question with the toggle off gives
// DECLINED_NEVER_REQUESTED, which keeps it from being asked again.
INSTANTIATE_TEST_SUITE_P(
    Cases, NewHeadNotifications,
    testing::Values(NotifyCase{"twoPlaysAccepts", 2.0f, NS::UNREQUESTED, 3, true, false, NS::ACCEPTED},
                    NotifyCase{"manyPlaysDeclines", 6.0f, NS::UNREQUESTED, 3, true, true, NS::DECLINED_NEVER_REQUESTED},
                    NotifyCase{"onePlayIsTooFew", 1.0f, NS::UNREQUESTED, 3, false, false, NS::UNREQUESTED},
                    NotifyCase{"alreadyAccepted", 2.0f, NS::ACCEPTED, 3, false, false, NS::ACCEPTED},
                    NotifyCase{"declinedWhenAsked", 2.0f, NS::DECLINED_NEVER_REQUESTED, 3, false, false,
                               NS::DECLINED_NEVER_REQUESTED},
                    NotifyCase{"declinedInOptions", 2.0f, NS::DECLINED_REQUESTED, 3, false, false, NS::DECLINED_REQUESTED},
                    NotifyCase{"secondRunWithTheHead", 2.0f, NS::UNREQUESTED, 2, false, false, NS::UNREQUESTED}),
    [](const testing::TestParamInfo<NotifyCase>& info) { return std::string(info.param.name); });

} // namespace
