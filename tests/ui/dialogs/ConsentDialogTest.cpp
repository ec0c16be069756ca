/*
 * Checks the consent dialogs inside a whole running game: the age gate, the first-time question,
 * the later question with a tick box, and the age bands. Show opens a dialog and waits for it, Tap
 * presses one of its buttons, and the dialog's result lands in the shared answers list. The
 * player's actual choice is read from the consent manager and not from that result. Tests that
 * need the manager skip when the game has none.
 */
#include "ui/support/UiWorld.h"

#include "core/host/GameLGF.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "services/consent/ConsentManager.h"
#include "services/consent/ConsentState.h"
#include "ui/controls/UIButton.h"
#include "ui/dialogs/UIDialogConsent.h"
#include "ui/dialogs/UIDialogManager.h"
#include "ui/root/UI.h"

#include <gtest/gtest.h>

using Variations = UIDialogConsent::Setup::Variations;
using Result = UIDialogManager::DialogResult;
using LGF::ConsentStateType;

namespace {

class ConsentDialogTest : public ::testing::Test {
protected:
    ConsentDialogTest() : world(ui_tests::UiWorld::WholeGame{})
    {
        // The game came home past the age question; the dialogs here start from no age given.
        if (HasConsent()) Consent().SetAge(LGF::ConsentState::AGE_UNSET);
    }

    // Has to be checked before Consent(), which dereferences the manager without looking.
    static bool HasConsent() { return LGF::GameLGF::ConsentManager() != nullptr; }
    LGF::ConsentManager& Consent() { return *LGF::GameLGF::ConsentManager(); }
    UIDialogConsent& Show(Variations variation, bool firstTime)
    {
        world.Ui().DialogManager().ShowConsentDialog(static_cast<int>(variation), firstTime,
                                                     [this](Result result) { answers.push_back(static_cast<int>(result)); });
        // Gives the show animation time to finish before a test taps anything.
        world.Seconds(0.4f);
        auto* dialog = dynamic_cast<UIDialogConsent*>(world.Ui().DialogManager().CurrentDialog());
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    // The default 30 frames also cover the hide, so the dialog is gone when this returns; 0 leaves
    // it still closing.
    void Tap(UIButton* button, int after = 30) { world.TapObject(button->GetSceneObject(), after); }
    // A null object counts as not shown, and so does one under an inactive parent.
    bool Shows(platform::SceneObject* object) { return object && object->ActiveInHierarchy(); }

    ui_tests::UiWorld world;
    std::vector<int> answers;
};

TEST_F(ConsentDialogTest, TheAgeGateStartsAtTheStoredAgeAndOnlyConfirmsAnAgeAboveZero)
{
    UIDialogConsent& dialog = Show(Variations::AGE, true);
    platform::Slider& slider = *dialog.AgeSlider();
    EXPECT_EQ(slider.Value(), 0.0f) << "an unset age shows as 0";
    EXPECT_EQ(dialog.AgeValue()->Text(), "0");
    EXPECT_FALSE(dialog.Button(0)->IsEnabled());
    // Either is accepted: the age gate has no second button, or has one that is hidden.
    EXPECT_FALSE(Shows(dialog.Button(1) ? &dialog.Button(1)->GetSceneObject() : nullptr));

    dialog.SubtractAge();
    EXPECT_EQ(slider.Value(), 0.0f) << "nothing below 0";
    dialog.AddAge();
    EXPECT_EQ(dialog.AgeValue()->Text(), "1");
    EXPECT_TRUE(dialog.Button(0)->IsEnabled());
    slider.SetValue(80.0f);
    EXPECT_EQ(dialog.AgeValue()->Text(), "80+");
    dialog.AddAge();
    EXPECT_EQ(slider.Value(), 80.0f) << "nothing above 80";
    // Between two whole years the text drops the fraction, and the stored age below is 33 as well.
    slider.SetValue(33.4f);
    EXPECT_EQ(dialog.AgeValue()->Text(), "33") << "whole years";
    world.Frames(1);
    world.Shot("consent_age");
    Tap(dialog.Button(0));
    EXPECT_EQ(answers, (std::vector<int>{0}));
    EXPECT_FALSE(world.Ui().DialogManager().IsDialogUp());
    // The dialog's own behaviour is checked before this point, so that part runs even without a
    // manager.
    if (!HasConsent()) GTEST_SKIP() << "the game hosts no consent manager yet: nothing stores the age";
    EXPECT_EQ(Consent().GetAge(), 33);

    // Opened again, the dialog starts from the stored 33, and since that is above 0 it can be
    // confirmed at once.
    UIDialogConsent& again = Show(Variations::AGE, false);
    EXPECT_EQ(again.AgeSlider()->Value(), 33.0f);
    EXPECT_TRUE(again.Button(0)->IsEnabled());
}

TEST_F(ConsentDialogTest, TheFirstTimeQuestionIsAPlainAcceptOrDecline)
{
    struct Case {
        Variations variation;
        int button;
        ConsentStateType stored;
    };
    if (!HasConsent()) GTEST_SKIP() << "the game hosts no consent manager yet";
    for (const Case& c : {Case{Variations::SERVER_TRACKING, 0, ConsentStateType::YES},
                          Case{Variations::SERVER_TRACKING, 1, ConsentStateType::NO},
                          Case{Variations::TARGETTED_ADS, 0, ConsentStateType::YES},
                          Case{Variations::TARGETTED_ADS, 1, ConsentStateType::NO}}) {
        SCOPED_TRACE(std::to_string(int(c.variation)) + " button " + std::to_string(c.button));
        answers.clear();
        UIDialogConsent& dialog = Show(c.variation, true);
        EXPECT_FALSE(Shows(&dialog.Tickbox()->GetSceneObject())) << "no tick box the first time";
        EXPECT_TRUE(Shows(&dialog.Button(1)->GetSceneObject()));
        // No frames pass after this tap, so the next one hits a dialog that is already closing. In
        // the button 1 rows that second tap is an accept, and it must not turn the stored NO into
        // YES.
        Tap(dialog.Button(c.button), 0);
        Tap(dialog.Button(0), 30);
        const ConsentStateType stored =
            c.variation == Variations::SERVER_TRACKING ? Consent().GetTrackingAnswer() : Consent().GetTargettedAdsAnswer();
        EXPECT_EQ(stored, c.stored) << "the answer that closed the dialog is kept";
        // The result only says that the question was answered; a decline also gives 0, and the
        // difference is in the stored consent.
        EXPECT_EQ(answers, (std::vector<int>{0})) << "one YES, whichever was tapped";
    }
}

TEST_F(ConsentDialogTest, ALaterQuestionConfirmsWhatTheTickBoxShows)
{
    if (!HasConsent()) GTEST_SKIP() << "the game hosts no consent manager yet";
    // This stored answer is what the tick box starts from.
    Consent().SetConsentServerConnect(ConsentStateType::YES);
    UIDialogConsent& dialog = Show(Variations::SERVER_TRACKING, false);
    ASSERT_TRUE(Shows(&dialog.Tickbox()->GetSceneObject()));
    EXPECT_TRUE(dialog.Tickbox()->IsOn());
    EXPECT_FALSE(Shows(&dialog.Button(1)->GetSceneObject()));
    world.TapObject(dialog.Tickbox()->GetSceneObject());
    EXPECT_FALSE(dialog.Tickbox()->IsOn());
    // The single button stores whatever the box shows, here NO after the tick was removed.
    Tap(dialog.Button(0));
    EXPECT_EQ(Consent().GetTrackingAnswer(), ConsentStateType::NO);
}

TEST(ConsentAgeBands, EachAgeFallsInItsBand)
{
    // Ages on both sides of the limits at 16, 25, 45 and 65 pin each edge. The names are compared
    // exactly, including the spaces in "45 - 54".
    const std::vector<std::pair<int, std::string>> cases = {{0, "<16"},     {15, "<16"},    {16, "16-24"}, {24, "16-24"},
                                                            {25, "25-34"},  {44, "35-44"},  {45, "45 - 54"}, {55, "55-64"},
                                                            {64, "55-64"},  {65, "65+"},    {80, "65+"}};
    for (const auto& [age, band] : cases) EXPECT_EQ(UIDialogConsent::CategoriseAge(age), band) << age;
}

} // namespace
