/*
 * Checks how the dialog manager queues records, shows them one at a time and reports when dialogs
 * come up and when the last has gone. The fixture notes state changes in events and results in
 * answers, so a test can compare the whole sequence at the end. A usual test queues messages, runs
 * 0.4 s for the show animation, taps a button and lets the hide finish. An answer arrives at the
 * tap, while the next record appears only after the hide.
 */
#include "ui/support/UiWorld.h"

#include "platform/log/LogCapture.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/controls/UIButton.h"
#include "ui/dialogs/UIDialogGeneric.h"
#include "ui/dialogs/UIDialogManager.h"
#include "ui/dialogs/UIDialogWait.h"
#include "ui/root/UI.h"

#include <gtest/gtest.h>

#include <cmath>

using Result = UIDialogManager::DialogResult;
using Flags = UIDialogManager::LocaliseFlags;

namespace {

class DialogQueueTest : public ::testing::Test {
protected:
    DialogQueueTest()
    {
        // Registered before a test queues anything, so the first "up" is recorded too.
        Dialogs().RegisterOnDialogStateChange([this](UIDialogManager::DialogStateChange change) {
            events.push_back(change == UIDialogManager::DialogStateChange::DIALOGS_UP ? "up" : "cleared");
        });
    }

    UIDialogManager& Dialogs() { return world.Ui().DialogManager(); }
    // Needs a dialog to be up, because the pointer is dereferenced unchecked.
    UIDialogBase& Current() { return *Dialogs().CurrentDialog(); }
    // Reads the generic dialog's title, and gives an empty text when the title object is switched
    // off, whatever text the label still holds.
    std::string TitleShown()
    {
        platform::Label* title = world.Find("dialogGeneric")->FindDescendant("Title")->GetComponent<platform::Label>();
        return title->GetSceneObject().ActiveSelf() ? title->Text() : "";
    }
    // Queues a message whose title is its name, untranslated, answering into `answers`.
    void QueueMessage(const std::string& name, std::function<void()> then = nullptr)
    {
        // Only the button texts are flagged for translation, so the name shows as written and
        // TitleShown can be compared with it. The follow-up runs inside the callback, after the
        // answer is noted.
        Dialogs().ShowDialogGeneric(name, "body", [this, name, then](Result result) {
            answers.push_back(name + "=" + std::to_string(static_cast<int>(result)));
            if (then) then();
        }, "GAME/OK", {}, {}, Flags::BUTTONS);
    }
    // With 0 frames the test goes on while the dialog is still hiding; 30 frames take it past the
    // hide and the showing of the next record.
    void TapButton(int index, int after = 1) { world.TapObject(Current().Button(index)->GetSceneObject(), after); }

    ui_tests::UiWorld world;
    std::vector<std::string> events;
    std::vector<std::string> answers;
};

TEST_F(DialogQueueTest, QueuedRecordsShowInOrderEachAfterThePreviousHasClosed)
{
    QueueMessage("first");
    QueueMessage("second");
    QueueMessage("third");
    // Three records give one event, and it comes from the first queue call before a frame has run.
    EXPECT_EQ(events, (std::vector<std::string>{"up"}));
    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
        world.Seconds(0.4f);
        ASSERT_TRUE(Dialogs().IsDialogUp());
        shown.push_back(TitleShown());
        TapButton(0, 0);
        for (int frame = 0; frame < 25; ++frame) {
            world.Frames(1);
            // Checked in every frame, so a gap of a single frame between two dialogs would fail;
            // only after the third may the dialog be gone.
            EXPECT_TRUE(Dialogs().IsDialogUp() || i == 2) << "up throughout the chain";
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(answers, (std::vector<std::string>{"first=0", "second=0", "third=0"}));
    EXPECT_FALSE(Dialogs().IsDialogUp());
    EXPECT_EQ(events, (std::vector<std::string>{"up", "cleared"}));
    // Each dialog that came up has also left the back button's stack.
    EXPECT_TRUE(world.Ui().BackButtonStack().empty());
}

TEST_F(DialogQueueTest, ACallbackThatQueuesComesUpInTheFrameTheFirstCloses)
{
    // The callback runs at the tap, so the second record is queued before the first dialog has
    // finished hiding.
    QueueMessage("first", [this] { QueueMessage("follow-up"); });
    world.Seconds(0.4f);
    TapButton(0, 0);
    EXPECT_EQ(answers, (std::vector<std::string>{"first=0"})) << "the answer comes at the tap, before the hide ends";
    for (int frame = 0; frame < 30; ++frame) {
        world.Frames(1);
        ASSERT_TRUE(Dialogs().IsDialogUp());
    }
    EXPECT_EQ(TitleShown(), "follow-up");
    // No "cleared" in between: listeners see the two dialogs as one stretch.
    EXPECT_EQ(events, (std::vector<std::string>{"up"}));
}

TEST_F(DialogQueueTest, RecordsQueuedWhileLoadingWaitForTheNextQueueAfterIt)
{
    bool loaded = false;
    // The check reads the local variable by reference, so setting it below changes the answer
    // without another call.
    Dialogs().SetHostReadyCheck([&loaded] { return loaded; });
    QueueMessage("early");
    world.Seconds(0.5f);
    EXPECT_FALSE(Dialogs().IsDialogUp());
    loaded = true;
    world.Frames(5);
    EXPECT_FALSE(Dialogs().IsDialogUp()) << "nothing shows it on its own";
    // Queueing is what starts the showing, and it takes the record that has been waiting longest,
    // not the one just added.
    QueueMessage("later");
    world.Seconds(0.4f);
    EXPECT_EQ(TitleShown(), "early") << "the oldest comes first";
    TapButton(0, 30);
    EXPECT_EQ(TitleShown(), "later");
}

TEST_F(DialogQueueTest, AMissingTemplateIsLoggedDroppedAndAnsweredNo)
{
    platform::LogCapture log;
    QueueMessage("before");
    Dialogs().ShowCustomDialog("noSuchDialog", "", [this](Result result) {
        answers.push_back("missing=" + std::to_string(static_cast<int>(result)));
    });
    QueueMessage("after");
    world.Seconds(0.4f);
    // Within these 30 frames the first dialog hides, the missing one is answered and passed over,
    // and the last one comes up.
    TapButton(0, 30);
    EXPECT_TRUE(log.Contains("Missing custom dialog noSuchDialog"));
    EXPECT_EQ(answers, (std::vector<std::string>{"before=0", "missing=1"}));
    EXPECT_EQ(TitleShown(), "after");
    ASSERT_TRUE(Dialogs().IsDialogUp());
    TapButton(0, 30);
    // The dropped record adds no event of its own, neither a second "up" nor an early "cleared".
    EXPECT_EQ(events, (std::vector<std::string>{"up", "cleared"}));
}

TEST_F(DialogQueueTest, ARecordOfNoKnownKindIsLoggedAndSkipped)
{
    platform::LogCapture log;
    Dialogs().QueueDialog(std::make_unique<UIDialogManager::UIDialogSetupBase>());
    EXPECT_TRUE(log.Contains("Unknown dialog setup UIDialogManager::UIDialogSetupBase"));
    EXPECT_FALSE(Dialogs().IsDialogUp());
    // Both events come from within the queue call, as no frame has run since.
    EXPECT_EQ(events, (std::vector<std::string>{"up", "cleared"}));
}

TEST_F(DialogQueueTest, ASecondTapDuringTheHideGivesOneAnswerAndOnePop)
{
    QueueMessage("only");
    QueueMessage("next");
    world.Seconds(0.4f);
    UIButton& ok = *Current().Button(0);
    TapButton(0, 0);
    world.TapObject(ok.GetSceneObject(), 0);
    // The third attempt to close the same dialog, after two taps. If each of them removed a
    // record, "next" would be lost.
    Current().Dismiss();
    world.Seconds(0.5f);
    EXPECT_EQ(answers, (std::vector<std::string>{"only=0"}));
    EXPECT_EQ(TitleShown(), "next") << "the next record, not a skipped one";
    EXPECT_TRUE(Dialogs().IsDialogUp());
}

TEST_F(DialogQueueTest, DismissingADialogThatIsNotShowingIsLogged)
{
    platform::LogCapture log;
    // The generic dialog can be reached without being shown, which is how this case arises.
    Dialogs().GenericDialog()->Dismiss();
    EXPECT_TRUE(log.Contains("UIDialogBase: Dismissing dialog that is not showing"));
}

TEST_F(DialogQueueTest, DialogsAnimateWhileGameTimeIsStopped)
{
    // Game time stands still from here, so the show and hide can finish only if they run on a
    // clock that ignores the scale.
    world.Engine().GetTime().SetTimeScale(0.0f);
    QueueMessage("paused");
    world.Seconds(0.4f);
    platform::RectTransform& backing = *Current().Backing();
    EXPECT_FLOAT_EQ(backing.GetTransform().LocalScale().x, 1.0f);
    EXPECT_TRUE(Current().Button(0)->IsInteractive()) << "the show animation has completed";
    TapButton(0, 0);
    world.Seconds(0.4f);
    EXPECT_FALSE(Dialogs().IsDialogUp());
}

TEST_F(DialogQueueTest, TheWaitingDialogComesFromItsTemplateSpinsOnGameTimeAndIsDestroyedWhenClosed)
{
    Dialogs().ShowWaitingBlocker(true);
    ASSERT_TRUE(Dialogs().IsDialogUp());
    auto* wait = dynamic_cast<UIDialogWait*>(&Current());
    ASSERT_NE(wait, nullptr);
    platform::SceneObject* spinner = wait->GetSceneObject().FindDescendant("Spinner");
    const float before = spinner->GetTransform().LocalEulerAngles().z;
    world.Seconds(0.1f);
    const float turned = spinner->GetTransform().LocalEulerAngles().z - before;
    // Both angles are brought into 0 to 360 first, so it does not matter how the engine wraps
    // them: -55 becomes 665 and then 305, and a reading of 305 becomes 1025 and then also 305.
    EXPECT_NEAR(std::fmod(turned + 720.0f, 360.0f), std::fmod(-55.0f + 720.0f, 360.0f), 1.0f);
    Dialogs().ShowWaitingBlocker(true);
    EXPECT_EQ(Dialogs().GetNumDialogsOnStack(), 0) << "one waiting dialog at a time";
    // This reference turns false when the object is destroyed, whereas the plain pointer in wait
    // cannot be used after that.
    platform::Ref<platform::SceneObject> made(&wait->GetSceneObject());
    Dialogs().ShowWaitingBlocker(false);
    world.Seconds(0.5f);
    EXPECT_FALSE(Dialogs().IsDialogUp());
    EXPECT_FALSE(made) << "a template-made dialog is destroyed once closed";
}

TEST_F(DialogQueueTest, TheGenericDialogShowsOnlyTheButtonsItNamesAndItsTextsAsFlagged)
{
    // Only the title is flagged, so its key becomes "Quit" while the body keeps its key. The two
    // empty names hide their buttons, and the final true lowers the backdrop's top edge by 82.
    Dialogs().ShowDialogGeneric("GAME/QUIT_TITLE", "GAME/QUIT_MSG", nullptr, "GAME/YES", "", "", Flags::TITLE, true);
    world.Seconds(0.4f);
    auto& generic = *Dialogs().GenericDialog();
    EXPECT_EQ(TitleShown(), "Quit");
    EXPECT_EQ(generic.Body()->Text(), "GAME/QUIT_MSG") << "without the message flag the body shows as written";
    EXPECT_TRUE(generic.Button(0)->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(generic.Button(1)->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(generic.Button(2)->GetSceneObject().ActiveSelf());
    EXPECT_FLOAT_EQ(generic.Darkness()->Rect()->OffsetMax().y, -82.0f);
    EXPECT_NEAR(generic.Darkness()->GetColor().a, 0.6f, 1e-3f);
    TapButton(0, 30);

    // The same dialog object is shown again, so the title and the backdrop's edge left by the
    // first showing must be reset.
    Dialogs().ShowDialogGeneric("", "plain", nullptr, "GAME/OK");
    Dialogs().GenericDialog();
    world.Seconds(0.4f);
    EXPECT_EQ(TitleShown(), "") << "no title, no title object";
    EXPECT_FLOAT_EQ(generic.Darkness()->Rect()->OffsetMax().y, 0.0f);
}

TEST_F(DialogQueueTest, WithoutDarknessTheBackdropStaysClear)
{
    auto setup = std::make_unique<UIDialogGeneric::UIDialogSetupGeneric>();
    setup->button0 = "GAME/OK";
    setup->showDarkness = false;
    Dialogs().QueueDialog(std::move(setup));
    // Looks at every frame of the show, so a backdrop that faded in and out again would be caught
    // too.
    for (int frame = 0; frame < 24; ++frame) {
        world.Frames(1);
        ASSERT_FLOAT_EQ(Dialogs().GenericDialog()->Darkness()->GetColor().a, 0.0f);
    }
}

} // namespace
