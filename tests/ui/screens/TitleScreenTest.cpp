/*
 * Shows and hides the title screen of a whole game and checks which parts are visible, whether it
 * listens for events, and how its texts and logo follow the language. The screen is looked up
 * below the screen canvas on each use, and its parts are found by name beneath it. Language
 * changes are static, so the fixture sets English again when a case ends.
 */
#include "ui/support/UiWorld.h"

#include "core/localisation/Localisation.h"
#include "core/host/GameLGF.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "ui/root/UI.h"
#include "ui/screens/UITitle.h"

#include <gtest/gtest.h>

namespace {

class TitleScreenTest : public ::testing::Test {
protected:
    TitleScreenTest() : world(ui_tests::UiWorld::WholeGame{}) {}
    ~TitleScreenTest() override { LGF::Localisation::SetLanguage("en"); }

    UITitle& Title() { return *Direct("Title")->GetComponent<UITitle>(); }
    // The name has to exist below the title, hidden or not, since the result is used without a
    // null check.
    bool Shows(const char* name) { return Title().GetSceneObject().FindDescendant(name)->ActiveSelf(); }

    // A screen: a direct child of the screen canvas (buttons elsewhere share screen names).
    platform::SceneObject* Direct(const char* name)
    {
        platform::Transform* found = world.Ui().ScreenCanvas()->GetSceneObject().GetTransform().Find(name);
        return found ? &found->GetSceneObject() : nullptr;
    }

    ui_tests::UiWorld world;
};

TEST_F(TitleScreenTest, AtFirstLaunchOnlyTheTapPromptComesAfterTheRoutine)
{
    Title().Show();
    EXPECT_FALSE(Title().IsRevealing()) << "nothing is due: the routine ends at once";
    EXPECT_TRUE(Shows("TapToStart"));
    EXPECT_TRUE(Shows("TapArea"));
    EXPECT_FALSE(Shows("Feedback")) << "the feedback button never shows";
    EXPECT_FALSE(Shows("TitleGroup")) << "the logo waits for the options point's condition";
    EXPECT_FALSE(Shows("Options"));
    EXPECT_FALSE(Shows("HeadBird"));
    for (const char* code : {"en", "ko", "ru"}) {
        LGF::Localisation::SetLanguage(code);
        world.Frames(2);
        world.Shot(std::string("title_first_launch_") + code);
    }
}

TEST_F(TitleScreenTest, ShowShowHideLeavesNothingListening)
{
    Title().Show();
    // The second Show must not register again; a doubled registration would survive the single
    // Hide below.
    Title().Show();
    EXPECT_TRUE(Title().IsListening());
    Title().Hide();
    EXPECT_FALSE(Title().IsListening()) << "the one registration is gone";
}

TEST_F(TitleScreenTest, SoonIsUpperCasedLetterByLetterInEveryLanguage)
{
    for (const char* code : {"en", "ru", "fr"}) {
        SCOPED_TRACE(code);
        LGF::Localisation::SetLanguage(code);
        const std::string soon = LGF::Localisation::Localise("GAME/SOON");
        const std::string upper = UITitle::SoonText();
        // The size is in bytes. Cyrillic letters take two bytes in either case, so a letter lost
        // or cut in half would change it.
        EXPECT_EQ(upper.size(), soon.size());
        // Also needs the term itself to be stored in something other than capitals, or the two
        // would be equal.
        EXPECT_NE(upper, soon);
    }
    LGF::Localisation::SetLanguage("ru");
    EXPECT_EQ(UITitle::SoonText(), "СКОРО");
}

TEST_F(TitleScreenTest, TheLogoFollowsTheLanguageAndFallsBackToEnglish)
{
    // The same image is read throughout without another Show, so the sprite has to change on the
    // language switch itself.
    platform::Image& logo = *Title().Logo()->GetComponent<platform::Image>();
    EXPECT_EQ(logo.SpriteName(), "sprites/Logos/logo_en.svg");
    LGF::Localisation::SetLanguage("ru");
    EXPECT_EQ(logo.SpriteName(), "sprites/Logos/logo_ru.svg");
    // Russian is set just before, so a logo merely left unchanged would still be the Russian one
    // and fail.
    LGF::Localisation::SetLanguage("ko");
    EXPECT_EQ(logo.SpriteName(), "sprites/Logos/logo_en.svg") << "no Korean logo: the English one";
}

} // namespace
