/*
 * Taps one of the title's two countdown birds and checks that the notification prompt opens under
 * that bird's own title. A new world is still playing its home sequence, so the case waits for it
 * to end, makes sure no dialog is up, calls the bird's handler and gives the dialog 30 frames to
 * appear.
 */
#include "ui/support/UiWorld.h"

#include "gameplay/root/Game.h"
#include "gameplay/states/GameStateHome.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "ui/dialogs/UIDialogManager.h"
#include "ui/root/UI.h"
#include "ui/screens/UITitle.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct BirdCase {
    std::string name;
    bool headBird;
    std::string title;
};

class TitleBirds : public ::testing::TestWithParam<BirdCase> {
protected:
    TitleBirds() : world(ui_tests::UiWorld::WholeGame{}) {}

    UITitle& Title()
    {
        return *world.Ui().ScreenCanvas()->GetSceneObject().GetTransform().Find("Title")->GetSceneObject().GetComponent<UITitle>();
    }

    ui_tests::UiWorld world;
};

TEST_P(TitleBirds, ACountdownBirdAsksAboutNotificationsForItsPrize)
{
    const BirdCase& c = GetParam();
    // The cap of 600 frames keeps a sequence that never ends from hanging the test.
    for (int i = 0; i < 600 && Game::StateHome().IsSequenceRunning(); ++i) world.Frames(1);
    // A dialog already open would make the check after the tap pass for the wrong reason.
    ASSERT_FALSE(world.Ui().DialogManager().IsDialogUp());
    if (c.headBird) Title().OnTappedHeadBird();
    else Title().OnTappedCoinBird();
    world.Frames(30);
    ASSERT_TRUE(world.Ui().DialogManager().IsDialogUp());
    platform::SceneObject* dialog = world.Find("dialogPromptForNotifications");
    ASSERT_TRUE(dialog);
    // Searched below the dialog, because the title screen is an object called "Title" too. The
    // expected texts are English, so the case relies on that language being set.
    EXPECT_EQ(dialog->FindDescendant("Title")->GetComponent<platform::Label>()->Text(), c.title);
}

INSTANTIATE_TEST_SUITE_P(Birds, TitleBirds,
                         ::testing::Values(BirdCase{"heads", true, "New heads"}, BirdCase{"coins", false, "Free coins"}),
                         [](const ::testing::TestParamInfo<BirdCase>& info) { return info.param.name; });

} // namespace
