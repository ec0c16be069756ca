/*
 * Checks what lies over the game during a run: the tutorial text and finger, the popup, the
 * letterbox bars and the marker for the best score. The tests call the live screens through the
 * world's UI, move time on by seconds or frames, and read positions, texts and active flags at
 * chosen moments of an animation. Showing a tutorial step puts the popup away, so the order of
 * those two calls matters throughout. Tests that stop the time scale or change the language set it
 * back at their end.
 */
#include "ui/support/UiWorld.h"

#include "core/localisation/Localisation.h"
#include "gameplay/root/Game.h"
#include "gameplay/states/GameStateHome.h"
#include "platform/scene/SceneObject.h"
#include "progress/inventory/InventoryBopple.h"
#include "progress/inventory/InventoryOwnedCustomData.h"
#include "progress/inventory/OwnedItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/root/UI.h"
#include "ui/screens/UIBestScore.h"
#include "ui/screens/UIInGame.h"
#include "ui/screens/UIPowerups.h"
#include "ui/screens/UITutorial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// A term as a label shows it, line breaks and all.
std::string Shown(const std::string& term)
{
    // The term is localised first because the line breaks to replace are in the translated text,
    // not in the term.
    return LGF::Localisation::ReplaceNewLineInString(LGF::Localisation::Localise(term));
}

class InRunLayerTest : public ::testing::Test {
protected:
    InRunLayerTest() : world(ui_tests::UiWorld::WholeGame{}) {}

    UIInGame& Layer() { return *world.Ui().UiInGame(); }
    UITutorial& Finger() { return *world.Ui().TapTutorial(); }
    // Popup() is the label, with its text, alpha and font size. Whether the popup is up at all is
    // read from the active flag of the object that carries it.
    platform::SceneObject& PopupObject() { return Layer().Popup()->GetSceneObject(); }

    ui_tests::UiWorld world;
};

TEST_F(InRunLayerTest, ShowHidesThePopupAndTheStepTextWhileAReviveKeepsThem)
{
    Layer().Show();
    Layer().ShowTutorialStep(0);
    Layer().ShowPopup("Hop!", 70.0f, true);
    // Hiding the layer does not clear the popup or the step text. Both are still active after
    // ShowAfterRevive, and it takes a plain Show to put them away.
    Layer().Hide();
    Layer().ShowAfterRevive();
    EXPECT_TRUE(Layer().Tutorial()->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(PopupObject().ActiveSelf());
    Layer().Show();
    EXPECT_FALSE(Layer().Tutorial()->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(PopupObject().ActiveSelf());
}

TEST_F(InRunLayerTest, ASecondPopupCancelsTheFirstOnesFadeAndStartsOver)
{
    Layer().Show();
    Layer().ShowPopup("first", 70.0f, false);
    // The second popup comes while the first is still waiting or fading, so the first one's timer
    // is live when it has to be cancelled.
    world.Seconds(0.8f);
    Layer().ShowPopup("second", 70.0f, false);
    // The first would have faded out by 1.5 s.
    world.Seconds(0.9f);
    // 1.7 s have passed since the first popup, so its fade would have put the object away by now.
    // The second is 0.9 s old, still inside its one-second wait, and therefore fully opaque.
    ASSERT_TRUE(PopupObject().ActiveSelf());
    EXPECT_EQ(Layer().Popup()->Text(), "second");
    EXPECT_FLOAT_EQ(Layer().Popup()->Alpha(), 1.0f) << "the new fade waits its own second";
    const float tilt = PopupObject().GetTransform().LocalEulerAngles().z;
    // Angles are read as 0 to 360, so a tilt of -3 degrees comes back as 357 and is folded to 3.
    // The tilt may go either way, but its size has to lie between 2 and 4 degrees.
    const float degrees = tilt > 180.0f ? 360.0f - tilt : tilt;
    EXPECT_GE(degrees, 2.0f - 1e-3f);
    EXPECT_LE(degrees, 4.0f + 1e-3f);
    // The second popup is now 1.9 s old, past the 1.5 s at which a popup is gone.
    world.Seconds(1.0f);
    EXPECT_FALSE(PopupObject().ActiveSelf()) << "faded and put away";
}

TEST_F(InRunLayerTest, APopupRisesToItsHighOrLowPlace)
{
    for (const bool high : {true, false}) {
        SCOPED_TRACE(high ? "high" : "low");
        Layer().ShowPopup("Great!", 70.0f, high);
        // The popup has to be read in a window: after its rise has ended, but before the fade puts
        // it away at about 1.5 s.
        world.Seconds(1.05f);
        const platform::Vector2 at = PopupObject().GetComponent<platform::RectTransform>()->AnchoredPosition();
        EXPECT_NEAR(at.x, 0.0f, 1e-3f);
        EXPECT_NEAR(at.y, high ? 0.0f : UIInGame::POPUP_LOW_Y, 1e-3f);
        // The size passed to ShowPopup is the label's largest size, so a long text may still be
        // drawn smaller.
        EXPECT_FLOAT_EQ(Layer().Popup()->FontSizeMax(), 70.0f);
    }
}

TEST_F(InRunLayerTest, OnlyTheTiltStepShowsTheArrows)
{
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(step);
        // Raised anew on each turn, so that every step has a popup to put away.
        Layer().ShowPopup("Nice!", 70.0f, true);
        Layer().ShowTutorialStep(step);
        EXPECT_EQ(Layer().TutorialArrows()->ActiveSelf(), step == 3);
        EXPECT_EQ(Layer().Tutorial()->Text(), Shown("GAME/TUTORIAL_" + std::to_string(step)));
        EXPECT_FALSE(PopupObject().ActiveSelf()) << "a step puts the popup away";
    }
    // Feedback is written to the popup, not to the step text.
    Layer().ShowTutorialFeedback(2);
    EXPECT_EQ(Layer().Popup()->Text(), Shown("GAME/TUTORIAL_FEEDBACK_2"));
    Layer().HideTutorial();
    EXPECT_FALSE(Layer().Tutorial()->GetSceneObject().ActiveSelf());
}

TEST_F(InRunLayerTest, LetterboxesSlideInAndOutWhileTheGameIsStopped)
{
    // With the time scale at zero, anything moved by scaled time would stand still. The bars still
    // have to arrive within 0.35 s, so their slide must run on unscaled time.
    world.Engine().GetTime().SetTimeScale(0.0f);
    Layer().ShowLetterbox(true);
    world.Seconds(0.35f);
    EXPECT_TRUE(Layer().ShowingLetterboxes());
    platform::SceneObject* bottom = world.Find("BarBottom");
    platform::SceneObject* top = world.Find("BarTop");
    ASSERT_TRUE(bottom && top);
    EXPECT_TRUE(bottom->ActiveSelf());
    // The bars move in opposite directions: the bottom one rises by the depth and the top one
    // drops by it. Both are at 0 when they are out of view.
    EXPECT_NEAR(bottom->GetComponent<platform::RectTransform>()->AnchoredPosition().y, UIInGame::LETTERBOX_DEPTH, 1e-3f);
    EXPECT_NEAR(top->GetComponent<platform::RectTransform>()->AnchoredPosition().y, -UIInGame::LETTERBOX_DEPTH, 1e-3f);
    Layer().ShowLetterbox(false);
    world.Seconds(0.35f);
    // The bars are switched off once they are out, not merely moved away.
    EXPECT_FALSE(bottom->ActiveSelf());
    EXPECT_FALSE(top->ActiveSelf());
    EXPECT_NEAR(bottom->GetComponent<platform::RectTransform>()->AnchoredPosition().y, 0.0f, 1e-3f);
    world.Engine().GetTime().SetTimeScale(1.0f);
}

// The finger presses for 0.3 s and lifts for 0.6 s on unscaled time, so a stopped game keeps
// the rhythm. Frames are 1/60 s: each state lasts its time, give or take a frame.
TEST_F(InRunLayerTest, TheFingerKeepsItsRhythmAtTimeScaleZero)
{
    world.Engine().GetTime().SetTimeScale(0.0f);
    Finger().Show();
    EXPECT_FALSE(Finger().IsFingerDown());
    std::string states;
    // Two seconds of frames. A lift, a press and a second lift take 36 + 18 + 36 = 90 of them, so
    // the start of the second press falls well inside the recording.
    for (int frame = 0; frame < 120; ++frame) {
        world.Frames(1);
        states += Finger().IsFingerDown() ? 'D' : 'U';
    }
    // Each search starts where the last one ended, so the differences are the lengths of the
    // states. Searching from npos gives npos again, so the one assertion on downAgain catches a
    // missing change anywhere before it.
    const std::size_t firstDown = states.find('D');
    const std::size_t upAgain = states.find('U', firstDown);
    const std::size_t downAgain = states.find('D', upAgain);
    ASSERT_NE(downAgain, std::string::npos) << states;
    EXPECT_NEAR(static_cast<double>(firstDown), 36.0, 1.0) << states;
    EXPECT_NEAR(static_cast<double>(upAgain - firstDown), 18.0, 1.0) << states;
    EXPECT_NEAR(static_cast<double>(downAgain - upAgain), 36.0, 1.0) << states;
    platform::SceneObject* press = world.Find("Press");
    ASSERT_NE(press, nullptr);
    EXPECT_EQ(press->ActiveSelf(), Finger().IsFingerDown()) << "the press rings show only while down";
    Finger().Hide();
    EXPECT_FALSE(Finger().GetSceneObject().ActiveSelf());
    world.Engine().GetTime().SetTimeScale(1.0f);
}

TEST_F(InRunLayerTest, TheBestMarkerSlidesFromBesideTheGoalWithTheRightPicture)
{
    platform::SceneObject& goal = world.Engine().GetScene().CreateObject("goal");
    goal.GetTransform().SetPosition({5.0f, 1.0f, 20.0f});
    UIBestScore& best = *world.Ui().Best();
    for (const bool gameBest : {true, false}) {
        SCOPED_TRACE(gameBest ? "game best" : "head best");
        // On the second pass the marker is already at rest from the first, so ShowBest has to take
        // it back beside the goal.
        world.Ui().ShowBest(goal.GetTransform(), "42", gameBest);
        EXPECT_TRUE(best.GetSceneObject().ActiveSelf());
        const platform::Vector3 at = best.GetTransform().Position();
        // Read before any time passes: the slide starts 3 to the right of the goal and 3 above it,
        // so a goal at (5, 1) gives (8, 4).
        EXPECT_NEAR(at.x, 8.0f, 1e-3f);
        EXPECT_NEAR(at.y, 4.0f, 1e-3f);
        EXPECT_EQ(best.Text()->Text(), "42");
        EXPECT_EQ(best.Picture()->SpriteName(), gameBest ? "sprites/ui/gameBest.svg" : "sprites/ui/charBest.svg");
        world.Seconds(1.05f);
        const platform::Vector2 rest = best.GetSceneObject().GetComponent<platform::RectTransform>()->AnchoredPosition();
        EXPECT_NEAR(rest.x, 0.0f, 1e-2f);
        EXPECT_NEAR(rest.y, 0.0f, 1e-2f);
    }
}

TEST_F(InRunLayerTest, ARunShowsItsStepTextPopupAndFinger)
{
    world.Ui().HideTitle();
    Layer().Show();
    for (const char* code : {"en", "ko", "ru"}) {
        LGF::Localisation::SetLanguage(code);
        Layer().ShowTutorialStep(0);
        Finger().Show();
        // Has to follow ShowTutorialStep, which would put the feedback popup away again.
        Layer().ShowTutorialFeedback(1);
        world.Seconds(0.5f);
        world.Shot(std::string("inrun_tutorial_") + code);
        Layer().ShowTutorialStep(3);
        world.Seconds(0.2f);
        world.Shot(std::string("inrun_arrows_") + code);
    }
    LGF::Localisation::SetLanguage("en");
}

// Every language's steps keep the lines they are written on, big enough to read at a glance:
// the hint never adds a break of its own next to the text's.
TEST_F(InRunLayerTest, EveryLanguagesStepsFitTheHintOnTheirOwnLines)
{
    constexpr float READABLE = 0.75f; // of the hint's largest size
    world.Ui().HideTitle();
    Layer().Show();
    platform::Label& hint = *Layer().Tutorial();
    for (const std::string& code : LGF::Localisation::GetAllLanguageCodes()) {
        LGF::Localisation::SetLanguage(code);
        for (int step = 0; step <= 3; ++step) {
            Layer().ShowTutorialStep(step);
            const std::string& text = hint.Text();
            // One more line than there are breaks: a text with a single break is written on two
            // lines.
            const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n') + 1);
            const std::string which = code + " step " + std::to_string(step) + ": " + text;
            // A higher count in the layout means that the label wrapped a line by itself.
            EXPECT_EQ(hint.Layout().lines.size(), lines) << which;
            EXPECT_FALSE(hint.Layout().overflow) << which;
            // Half a unit of slack absorbs rounding in the measured width.
            EXPECT_LE(hint.Layout().width, hint.Rect()->Size().x + 0.5f) << which;
            // The label may shrink a long text to fit, but not below three quarters: a largest
            // size of 80 would allow 60 and no less.
            EXPECT_GE(hint.ResolvedFontSize(), READABLE * hint.FontSizeMax()) << which;
            if (step == 1) {
                world.Frames(1);
                world.Shot("inrun_rolled_over_" + code);
            }
        }
    }
    LGF::Localisation::SetLanguage("en");
}

// A run's start as a returning player sees it: the best to beat slides in beside the head and
// the row of powerups left over goes with the title, in three languages.
TEST_F(InRunLayerTest, ARunStartsWithTheBestToBeat)
{
    // Every owned head with custom data gets the same best, so the marker reads 37 whichever of
    // them is being played.
    for (OwnedItem* owned : Game::Inventory()->GetOwnedItemsByClass("head"))
        if (auto* head = InventoryOwnedCustomData::GetCustomData<InventoryOwnedCustomData::Head>(*owned)) head->best = 37;
    Game::Inventory()->AwardItem("highJump", 2);
    // Waits up to 600 frames, about ten seconds, and stops as soon as the home state is ready for
    // a run to start.
    for (int i = 0; i < 600 && !Game::StateHome().ReadyToStart(); ++i) world.Frames(1);
    world.Ui().Powerups()->ShowPowerups();
    // The row has to be up with something in it before the run starts, or finding it gone
    // afterwards would prove nothing.
    ASSERT_TRUE(world.Ui().Powerups()->IsShowing());
    ASSERT_GT(world.Ui().Powerups()->ShownCount(), 0);
    world.PressKey(platform::Key::R, 70);
    ASSERT_EQ(Game::StateCurrentId(), "playing");
    EXPECT_FALSE(world.Ui().Powerups()->IsShowing()) << "the uses left in the row stay at home";
    EXPECT_TRUE(world.Ui().Best()->GetSceneObject().ActiveInHierarchy());
    EXPECT_EQ(world.Ui().Best()->Text()->Text(), "37");
    for (const char* code : {"en", "ko", "ru"}) {
        LGF::Localisation::SetLanguage(code);
        world.Frames(1);
        world.Shot(std::string("run_start_") + code);
    }
    LGF::Localisation::SetLanguage("en");
}

} // namespace
