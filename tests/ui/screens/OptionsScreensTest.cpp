/*
 * Walks through the menus behind the title: options, credits, language, the privacy questions and
 * the support page. The tests move between screens by calling the UI's transitions, by tapping
 * buttons found by name or by pressing the back key, then check which screen shows and what it
 * says. The toggles are compared with the stored player options, which the tests change while the
 * options screen is closed. The language is shared by the whole program and outlasts a world, so
 * the fixture sets it back to English after each test.
 */
#include "ui/support/UiWorld.h"

#include "core/host/GameLGF.h"
#include "core/localisation/Localisation.h"
#include "gameplay/root/Game.h"
#include "gameplay/root/MiscDefines.h"
#include "core/host/ServiceStandIns.h"
#include "platform/services/device/DeviceBridge.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIToggle.h"
#include "ui/dialogs/UIDialogConsent.h"
#include "ui/dialogs/UIDialogManager.h"
#include "ui/root/UI.h"
#include "ui/screens/UICredits.h"
#include "ui/screens/UILanguage.h"
#include "ui/screens/UIOptions.h"

#include <gtest/gtest.h>

#include <algorithm>

using platform::Key;

namespace {

class OptionsScreensTest : public ::testing::Test {
protected:
    OptionsScreensTest() : world(ui_tests::UiWorld::WholeGame{}) {}
    // Runs even when an assertion has ended a test early. The world is a member, so it is still
    // alive here and is destroyed after this body.
    ~OptionsScreensTest() override { LGF::Localisation::SetLanguage("en"); }

    template <typename T>
    T& Screen(const char* name)
    {
        // Neither pointer is checked, so the name must be that of a screen directly under the
        // canvas and the screen must have the component asked for.
        return *Direct(name)->GetComponent<T>();
    }
    UIOptions& Options() { return Screen<UIOptions>("Options"); }
    UILanguage& Language() { return Screen<UILanguage>("Language"); }
    UICredits& Credits() { return Screen<UICredits>("Credits"); }
    bool CounterShows() { return world.Ui().Currency()->ActiveSelf(); }
    UIToggle* ToggleFor(OptionsDefines::OptionToggle option)
    {
        // Empty entries in the list are skipped. An option without a toggle gives null, which
        // callers have to check.
        for (const auto& toggle : Options().Toggles())
            if (toggle && toggle->Option() == option) return toggle.Get();
        return nullptr;
    }

    // A screen: a direct child of the screen canvas (buttons elsewhere share screen names).
    platform::SceneObject* Direct(const char* name)
    {
        platform::Transform* found = world.Ui().ScreenCanvas()->GetSceneObject().GetTransform().Find(name);
        return found ? &found->GetSceneObject() : nullptr;
    }

    ui_tests::UiWorld world;
};

TEST_F(OptionsScreensTest, TheMenusSwitchByTheirTransitionsAndTheBackKey)
{
    world.Ui().TitleToOptions();
    world.Frames(2);
    EXPECT_TRUE(Options().IsShowing());
    // Whether the counter shows depends on where the options were opened from: hidden when coming
    // from the title, shown when coming back from the credits, as checked below.
    EXPECT_FALSE(CounterShows()) << "from the title the counter hides";
    EXPECT_EQ(Options().GetSceneObject().FindDescendant("Version")->GetComponent<platform::Label>()->Text(),
              "Ver: " + LGF::GameLGF::InstanceLGF()->CompleteVersionId());

    world.TapObject(*Options().GetSceneObject().FindDescendant("CreditsButton"));
    EXPECT_TRUE(Credits().IsShowing());
    EXPECT_FALSE(Options().IsShowing());
    world.PressKey(Key::Escape);
    EXPECT_TRUE(Options().IsShowing());
    EXPECT_FALSE(Credits().IsShowing());
    EXPECT_TRUE(CounterShows()) << "back from the credits the counter shows";

    world.TapObject(*Options().GetSceneObject().FindDescendant("LanguageButton"));
    EXPECT_TRUE(Language().IsShowing());
    world.PressKey(Key::Escape);
    EXPECT_TRUE(Options().IsShowing());
    // Closing the credits and the language screen has to take their entries off the stack, leaving
    // the one for the options. An entry left behind would catch the next Escape and keep the
    // options open.
    EXPECT_EQ(world.Ui().BackButtonStack().size(), 1u);
    world.PressKey(Key::Escape);
    EXPECT_FALSE(Options().IsShowing());
    EXPECT_TRUE(world.Ui().BackButtonStack().empty());
}

TEST_F(OptionsScreensTest, TogglesAreReadAgainOnEveryShowAndNotificationsWaitForAnAnswer)
{
    LGF::PlayerOptions& options = *LGF::GameLGF::PlayerOptions();
    UIToggle* notifications = ToggleFor(OptionsDefines::OptionToggle::NOTIFICATIONS);
    UIToggle* sfx = ToggleFor(OptionsDefines::OptionToggle::SFX);
    ASSERT_NE(notifications, nullptr);
    ASSERT_NE(sfx, nullptr);
    // The first part rests on this starting state, since the toggle is hidden only while the
    // player has not been asked.
    ASSERT_EQ(options.Notifications(), LGF::NotificationState::UNREQUESTED);
    // The parent holds the caption as well, so it has to be hidden along with the toggle.
    platform::SceneObject& notificationsRow = *notifications->GetSceneObject().Parent();
    world.Ui().TitleToOptions();
    EXPECT_FALSE(notifications->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(notificationsRow.ActiveSelf()) << "no caption is left without its box";
    EXPECT_TRUE(sfx->IsOn());
    world.Shot("options_en");
    // The screen is closed before the options change, so the next TitleToOptions is a new show
    // that has to read the stored values again.
    world.Ui().OptionsToTitle();

    options.SetNotifications(LGF::NotificationState::ACCEPTED);
    options.SetSoundEffects(false);
    world.Ui().TitleToOptions();
    // Active in the hierarchy rather than by its own flag, so this also proves that the row above
    // the toggle is back.
    EXPECT_TRUE(notifications->GetSceneObject().ActiveInHierarchy()) << "back once the player has answered";
    EXPECT_TRUE(notifications->IsOn());
    EXPECT_FALSE(sfx->IsOn());
    world.Ui().OptionsToTitle();

    // Off, every toggle shows its empty box, the notifications one too.
    options.SetNotifications(LGF::NotificationState::DECLINED_NEVER_REQUESTED);
    // A refusal is an answer too, so the row stays visible and the toggle merely reads off. The
    // sound effects are still off from the step before.
    world.Ui().TitleToOptions();
    world.Frames(1);
    for (const UIToggle* toggle : {notifications, sfx}) {
        EXPECT_TRUE(toggle->GetSceneObject().ActiveInHierarchy());
        EXPECT_FALSE(toggle->IsOn());
        // The box is the image on the toggle's own object and the tick is a separate object, so
        // switching off must hide the tick alone.
        EXPECT_TRUE(toggle->GetSceneObject().GetComponent<platform::Image>()->IsActiveAndEnabled()) << "the box";
        EXPECT_FALSE(toggle->Check()->GetSceneObject().ActiveInHierarchy()) << "no tick";
    }
    world.Shot("options_off");
    options.SetSoundEffects(true);
}

TEST_F(OptionsScreensTest, LanguageButtonsFollowThePackageAndSwitchTheGame)
{
    world.Ui().TitleToOptions();
    world.Ui().OptionsToLanguage();
    world.Frames(2);
    const std::vector<std::string> codes = LGF::Localisation::GetAllLanguageCodes();
    // Asserted rather than expected, because the loop below uses one index for both lists.
    ASSERT_EQ(Language().Buttons().size(), codes.size());
    for (std::size_t i = 0; i < codes.size(); ++i) {
        auto* label = Language().Buttons()[i]->GetSceneObject().GetComponentInChildren<platform::Label>();
        EXPECT_EQ(label->Text(), UILanguage::LanguageLabel(codes[i])) << codes[i];
    }
    EXPECT_EQ(UILanguage::LanguageLabel("ru"), "P\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9") << "a Latin P, as given";
    EXPECT_EQ(UILanguage::LanguageLabel("de"), "Deutsche");
    // A code without a label of its own gives a question mark instead of an empty button.
    EXPECT_EQ(UILanguage::LanguageLabel("xx"), "?");
    world.Shot("language_en");

    const auto ko = std::find(codes.begin(), codes.end(), "ko");
    ASSERT_NE(ko, codes.end());
    // The buttons stand in the order of the codes, so the position of "ko" in the list is also
    // that of its button.
    UIButton& korean = *Language().Buttons()[ko - codes.begin()];
    world.TapObject(korean.GetSceneObject());
    EXPECT_EQ(LGF::Localisation::GetLanguageCode(), "ko");
    const platform::Color selected = korean.GetComponent<platform::Image>()->GetColor();
    // The first button stands for a language that is not chosen, which holds as long as "ko" is
    // not the first code.
    const platform::Color other = Language().Buttons()[0]->GetComponent<platform::Image>()->GetColor();
    EXPECT_NE(selected, other) << "the chosen language is tinted apart";
    auto* heading = Language().GetSceneObject().FindDescendant("Heading")->GetComponent<platform::Label>();
    EXPECT_EQ(heading->Text(), LGF::Localisation::Localise("GAME/LANGUAGE")) << "labels follow the language";
    // Without this, a Korean text that fell back to English would still pass the comparison above.
    EXPECT_NE(heading->Text(), "Language");
    world.Frames(2);
    world.Shot("language_ko");

    world.Ui().LanguageToOptions();
    world.Ui().OptionsToLanguage();
    // Opening the screen again must not add a second set of buttons, which would double the count.
    EXPECT_EQ(Language().Buttons().size(), codes.size()) << "built once";
}

TEST_F(OptionsScreensTest, ScreensInThreeLanguages)
{
    for (const char* code : {"en", "ko", "ru"}) {
        SCOPED_TRACE(code);
        LGF::Localisation::SetLanguage(code);
        world.Ui().TitleToOptions();
        world.Frames(2);
        // The caption is looked up inside the Sfx row, so it cannot be mistaken for that of
        // another row.
        auto* caption = Options().GetSceneObject().FindDescendant("Sfx")->FindDescendant("Caption")->GetComponent<platform::Label>();
        EXPECT_EQ(caption->Text(), LGF::Localisation::Localise("GAME/OPTION_SFX"));
        world.Shot(std::string("options_") + code);
        world.Ui().OptionsToCredits();
        world.Frames(2);
        world.Shot(std::string("credits_") + code);
        world.Ui().CreditsToOptions();
        // Back to the title, so the next language opens the options from the same place.
        world.Ui().OptionsToTitle();
    }
}

TEST_F(OptionsScreensTest, ThePrivacySequenceAsksOnlyTheAgeOutsideTheConsentRegion)
{
    world.Ui().TitleToOptions();
    world.TapObject(*Options().GetSceneObject().FindDescendant("PrivacyButton"), 30);
    UIDialogManager& dialogs = world.Ui().DialogManager();
    // The cast gives null if the current dialog is of another kind, so the assertion also proves
    // that the age question comes first.
    auto* age = dynamic_cast<UIDialogConsent*>(dialogs.CurrentDialog());
    ASSERT_NE(age, nullptr);
    ASSERT_TRUE(dialogs.IsDialogUp());
    world.Shot("privacy_age");
    // The age is set before the button is tapped, as the tap ends the question with whatever the
    // slider holds.
    age->AgeSlider()->SetValue(30);
    world.TapObject(age->Button(0)->GetSceneObject(), 40);
    EXPECT_FALSE(dialogs.IsDialogUp()) << "no tracking or advert questions outside the region";
}

} // namespace

namespace {

// Unnamed namespaces in one source file are the same namespace, so the fixture above can be used
// here.
TEST_F(OptionsScreensTest, ASupportReportThatGetsNoKeyStillOpensTheSupportPage)
{
    // The return type is spelled out to pass on a reference. A lambda without it would return a
    // copy of the list.
    auto OpenedAddresses = [this]() -> const std::vector<std::string>& {
        return world.Engine().FindSystem<LGF::ServiceStandIns>()->Device().OpenedUrls();
    };
    world.Ui().TitleToOptions();
    // Kept as a number, because the list itself grows when the page opens.
    const std::size_t before = OpenedAddresses().size();
    // The waiting overlay is the sign that the report is still under way. The loop below runs
    // until it goes, for at most 600 frames.
    Options().OnTapSupport();
    // The placeholder server cannot be reached: the report ends with no key.
    for (int i = 0; i < 600 && world.Ui().Waiting()->ActiveSelf(); ++i) world.Frames(1);
    EXPECT_FALSE(world.Ui().Waiting()->ActiveSelf()) << "the overlay goes once the report has ended";
    ASSERT_EQ(OpenedAddresses().size(), before + 1);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the address begins with the support page and the user_info parameter. What follows is
    // left open.
    EXPECT_EQ(OpenedAddresses().back().rfind(MiscDefines::SUPPORT_URL() + "?user_info=", 0), 0u) << OpenedAddresses().back();
}

} // namespace
