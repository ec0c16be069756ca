/*
 * Checks what the Escape key does to screens and dialogs, and a few rules of the UI root next to
 * it. The fixture builds a small menu from JSON under the screen canvas and counts presses of its
 * back button, while dialog answers are collected in a list. Shown screens and dialogs put their
 * back buttons on one stack, and Escape goes to the top one, so the tests show, hide and cover
 * things and then see which counter moved. The last two tests cover the H key, which switches the
 * screen canvas, and the drawing order of panels.
 */
#include "ui/support/UiWorld.h"

#include "platform/data/TemplateLibrary.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/controls/UIButton.h"
#include "ui/dialogs/UIDialogBase.h"
#include "ui/dialogs/UIDialogManager.h"
#include "ui/root/UI.h"
#include "ui/root/UIScreen.h"

#include <gtest/gtest.h>

using platform::Key;
using Result = UIDialogManager::DialogResult;

namespace {

// A full-screen menu with a back button in its top-left corner.
const char* kMenu = R"({
  "name": "Menu", "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
    {"type": "Canvas"}, {"type": "GraphicRaycaster"},
    {"type": "UIScreen", "fields": {"m_canvas": ".", "m_raycaster": ".", "m_backButton": "Back"}}],
  "children": [
    {"name": "Back", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                           "anchoredPosition": [40, -40], "sizeDelta": [160, 160]}},
      {"type": "Image", "fields": {"sprite": "sprites/ui/round.svg"}}, {"type": "UIButton"}],
     "children": [{"name": "Arrow", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [90, 90]}},
                                                   {"type": "Image", "fields": {"sprite": "sprites/ui/back.svg", "raycastTarget": false}}]}]}]
})";

// The members are public because the case table further down works on a plain BackKeyTest&. A test
// class derived from this one could not reach protected members through such a reference.
class BackKeyTest : public ::testing::Test {
public:
    BackKeyTest()
    {
        // The tree is placed under the game's own screen canvas, so the menu meets the same
        // dialogs, flash and waiting overlay as a real screen.
        platform::SceneObject* made = world.Engine().GetTemplates().InstantiateTree(
            nlohmann::json::parse(kMenu), &world.Ui().ScreenCanvas()->GetSceneObject());
        menu = made->GetComponent<UIScreen>();
        // Init() comes before the back button is asked for and listened to. The screen is not
        // shown here; each test does that itself, since showing is what puts the button on the
        // stack.
        menu->Init();
        menu->BackButton()->OnClick().Subscribe([this] { ++backs; });
        world.Frames(1);
    }

    UIDialogManager& Dialogs() { return world.Ui().DialogManager(); }
    void Back(int after = 1) { world.PressKey(Key::Escape, after); }
    // Opens a yes/no question and runs 0.4 s, so the dialog has come up before a test presses
    // anything. Answers are kept as ints in the order they arrive; NO is 1.
    void QueueQuestion()
    {
        Dialogs().ShowDialogYesNo("GAME/QUIT_TITLE", "GAME/QUIT_MSG",
                                  [this](Result result) { answers.push_back(static_cast<int>(result)); });
        world.Seconds(0.4f);
    }

    ui_tests::UiWorld world;
    UIScreen* menu = nullptr;
    int backs = 0;
    std::vector<int> answers;
};

TEST_F(BackKeyTest, AShownScreensBackButtonIsPressedAndAHiddenOnesIsNot)
{
    menu->Show();
    Back();
    EXPECT_EQ(backs, 1);
    // Showing a shown screen again must not add a second entry: the single Hide() below would then
    // leave one behind, and Escape would press the button of a hidden screen.
    menu->Show();
    EXPECT_EQ(world.Ui().BackButtonStack().size(), 1u) << "a button already on the stack keeps its one place";
    menu->Hide();
    EXPECT_TRUE(world.Ui().BackButtonStack().empty());
    Back();
    EXPECT_EQ(backs, 1);
}

TEST_F(BackKeyTest, ADialogOverAScreenAnswersFirstThenTheScreen)
{
    menu->Show();
    QueueQuestion();
    // The longer wait lets the dialog close after its answer, so that the next press finds the
    // menu's button on top again. The first press must not reach the menu as well.
    Back(30);
    EXPECT_EQ(answers, (std::vector<int>{1})) << "the question's NO";
    EXPECT_EQ(backs, 0);
    EXPECT_FALSE(Dialogs().IsDialogUp());
    Back();
    EXPECT_EQ(backs, 1);
}

TEST_F(BackKeyTest, NothingHappensWhenTheTopButtonCannotBeTapped)
{
    struct Case {
        const char* name;
        // Receives the fixture as an argument, so a case can open dialogs or change the menu in
        // the test that is running.
        std::function<void(BackKeyTest&)> arrange;
    };
    const std::vector<Case> cases = {
        {"an OK dialog, whose hidden button 1 is its back button",
         [](BackKeyTest& t) { t.Dialogs().ShowDialogOk("GAME/QUIT_TITLE", "GAME/QUIT_MSG", [&t](Result r) { t.answers.push_back(int(r)); }); t.world.Seconds(0.4f); }},
        {"a dialog whose hide is under way, over the screen",
         [](BackKeyTest& t) { t.QueueQuestion(); t.world.TapObject(t.Dialogs().CurrentDialog()->Button(0)->GetSceneObject(), 0); t.answers.clear(); }},
        {"the waiting overlay", [](BackKeyTest& t) { t.world.Ui().ShowWait(true); }},
        {"a disabled back button", [](BackKeyTest& t) { t.menu->BackButton()->Disable(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        menu->Show();
        // The menu is shown first and the obstacle put over it, so a press that wrongly fell
        // through would show up in `backs`.
        c.arrange(*this);
        Back(0);
        EXPECT_EQ(backs, 0);
        EXPECT_TRUE(answers.empty());
        // The cases run one after another on the same world, so all they may have changed is
        // undone here: dialog, waiting overlay, disabled button, shown menu. Answers are cleared
        // last, after the dismissal, which might add one.
        world.Seconds(0.5f);
        if (Dialogs().IsDialogUp()) Dialogs().CurrentDialog()->Dismiss();
        world.Seconds(0.5f);
        world.Ui().ShowWait(false);
        menu->BackButton()->Enable();
        menu->Hide();
        answers.clear();
    }
}

TEST_F(BackKeyTest, HTwiceHidesAndRestoresEveryScreenButNotTheWorldCanvas)
{
    platform::Canvas& screens = *world.Ui().ScreenCanvas();
    world.PressKey(Key::H);
    EXPECT_FALSE(screens.IsEnabled());
    // The world canvas is checked while the screens are off, since that is the only moment at
    // which a switch of both would be noticed.
    EXPECT_TRUE(world.Ui().WorldCanvas()->IsEnabled());
    world.PressKey(Key::H);
    EXPECT_TRUE(screens.IsEnabled());
}

TEST_F(BackKeyTest, ALaterPanelDrawsUnderTheFlashAndTheWaitingOverlay)
{
    // The panel is added after the flash and the overlay exist, so simply putting it last would
    // draw it over them. Its sibling index must come before the flash, and the flash before the
    // overlay.
    platform::SceneObject* panel = world.Ui().AddPanel("dialogWait");
    ASSERT_NE(panel, nullptr);
    const auto index = [](platform::SceneObject* object) { return object->GetTransform().SiblingIndex(); };
    EXPECT_LT(index(panel), index(&world.Ui().WhiteFlash()->GetSceneObject()));
    EXPECT_LT(index(&world.Ui().WhiteFlash()->GetSceneObject()), index(world.Ui().Waiting()));
    // An unknown name gives null, so callers have to check the result.
    EXPECT_EQ(world.Ui().AddPanel("noSuchPanel"), nullptr);
}

} // namespace
