/*
 * Plays the title menus through scripted presses and keys, then compares the screens that show,
 * the stacked back buttons and the coin counter. The fixture first runs one game to produce a
 * player's saved records, then writes them into the store of a second game and starts that one. A
 * tap or Back press becomes script lines for coming frames, and the game must run those frames
 * before its state is read. The steps inside a test build on each other, so each one starts from
 * the screen the previous step left open.
 */
#include "../gameplay/root/GameWorld.h"
#include "PlayDriver.h"

#include "core/host/GameLGF.h"
#include "core/localisation/Localisation.h"
#include "core/stats/Stats.h"
#include "gameplay/root/Game.h"
#include "gameplay/states/GameStateHome.h"
#include "platform/engine/InputScript.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/video/Renderer.h"
#include "progress/onboarding/OnboardingManager.h"
#include "progress/onboarding/OnboardingTriggers.h"
#include "progress/record/PlayerProgress.h"
#include "ui/controls/UIButton.h"
#include "ui/dialogs/UIDialogManager.h"
#include "ui/root/UI.h"
#include "ui/root/UIScreen.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// Store keys carried from the first game to the second. A key that the first store lacks is
// skipped when copying, so the second game finds it absent too, not empty.
constexpr const char* RECORD_KEYS[] = {"stats", "onboarding", "playerProgress", "inventory"};

// The records of a player who has finished three runs and seen every title point.
std::map<std::string, std::string> SeasonedRecords()
{
    game_tests::GameWorld first;
    EXPECT_TRUE(first.Boot());
    EXPECT_TRUE(first.RunUntilLoaded());
    // Waits at most 300 frames, stopping as soon as home reports ready.
    for (int i = 0; i < 300 && !Game::StateHome().ReadyToStart(); ++i) first.Frames(1);
    // The stat and the points have to be set before the store is read below, or the copied records
    // would describe a newcomer.
    LGF::GameLGF::Stats()->SetStat(PlayerProgress::STAT_TOTAL_RUNS, 3.0f, true);
    LGF::GameLGF::Stats()->SaveStats();
    for (const char* point : {OnboardingTriggers::OPTIONS, OnboardingTriggers::COLLECTION, OnboardingTriggers::LEADERBOARD,
                              OnboardingTriggers::HEAD_BIRD_TIMER, OnboardingTriggers::COIN_BIRD_TIMER})
        Game::Onboarding()->AcknowledgePoint(point, true, true);
    first.Frames(2);
    std::map<std::string, std::string> records;
    for (const char* key : RECORD_KEYS)
        if (first.Store().HasKey(key)) records[key] = first.Store().GetString(key);
    return records;
}

// The game as a returning player finds it, driven by input scripts written as the app's
// --input-script reads them.
class TitleMenusPlayTest : public ::testing::Test {
protected:
    // The first game is over before the driver is built: SeasonedRecords returns plain strings and
    // its world ends with the call. The lambda reads the records member, so that member must be
    // initialised ahead of the driver.
    TitleMenusPlayTest()
        : records(SeasonedRecords()), driver([this](platform::SettingsStore& store) {
              for (const auto& [key, value] : records) store.SetString(key, value);
          }),
          world(driver.World())
    {
        // Home as the player finds it, the consent questions answered.
        EXPECT_TRUE(driver.Start());
        world.Frames(30);
    }
    // Tests here switch the language through static calls, so English is put back for whatever
    // runs next in the same process.
    ~TitleMenusPlayTest() override { LGF::Localisation::SetLanguage("en"); }

    UI& Ui() { return *Game::Ui(); }
    // The name must be that of a child of the screen canvas, because the result of Find is
    // dereferenced at once.
    platform::SceneObject& Screen(const char* name)
    {
        return Ui().ScreenCanvas()->GetSceneObject().GetTransform().Find(name)->GetSceneObject();
    }
    // The path is relative to the screen, with a slash between levels, as in "Buttons/Options". It
    // has to exist, as for Screen.
    platform::SceneObject& Under(const char* screen, const char* path)
    {
        return Screen(screen).GetTransform().Find(path)->GetSceneObject();
    }
    // Screens showing, in the order they sit under the screen canvas.
    std::vector<std::string> Showing()
    {
        std::vector<std::string> names;
        // Children without a UIScreen component are passed over. The result keeps child order, so
        // expected lists must name screens in that order too.
        for (platform::Transform* child : Ui().ScreenCanvas()->GetTransform().Children())
            if (const UIScreen* screen = child->GetSceneObject().GetComponent<UIScreen>(); screen && screen->IsShowing())
                names.push_back(child->GetSceneObject().Name());
        return names;
    }
    // Names each button by its parent and itself: the Back button under Options reads
    // "Options/Back". This tells apart buttons that share a name on different screens.
    std::vector<std::string> BackStack()
    {
        std::vector<std::string> names;
        for (const UIButton* button : Ui().BackButtonStack())
            names.push_back(button->GetTransform().Parent()->GetSceneObject().Name() + "/" + button->GetSceneObject().Name());
        return names;
    }
    bool CoinsShow() { return Ui().Currency()->ActiveInHierarchy(); }

    platform::Vector2 PointOf(const platform::SceneObject& object)
    {
        // Takes the middle of the rect because an object's position need not be its centre. Only
        // the depth comes from the position.
        const platform::Vector2 middle = object.GetComponent<platform::RectTransform>()->WorldRect().Center();
        const platform::Vector3 centre{middle.x, middle.y, object.GetTransform().Position().z};
        return object.GetComponentInParent<platform::Canvas>()->WorldToScreen(centre);
    }
    // A script that fails to parse ends this helper before any frame runs, but not the calling
    // test, since ASSERT returns from the current function only.
    void Play(const std::string& lines, int frames)
    {
        std::string error;
        std::optional<platform::InputScript> script = platform::InputScript::Parse(lines, &error);
        ASSERT_TRUE(script) << error;
        world.Engine().SetInputScript(std::move(*script));
        world.Frames(frames);
    }
    // Script lines begin with an absolute frame number. At frame 100, Next() gives "101" and
    // Next(2) gives "102".
    std::string Next(int after = 1) { return std::to_string(world.Engine().GetTime().FrameCount() + after); }
    // Presses on the next frame, releases one frame later and runs 20 frames in all. From frame
    // 100 that is a press at 101, a release at 102, and 18 more frames for the screens to change.
    void Tap(const platform::SceneObject& object)
    {
        const platform::Vector2 at = PointOf(object);
        Play(fmt::format("{} press {} {}\n{} release {} {}\n", Next(), at.x, at.y, Next(2), at.x, at.y), 20);
    }
    void Back() { Play(Next() + " key back\n" + Next(2) + " keyup back\n", 20); }
    // Checks that the picture could be saved, not what it shows.
    void Shot(const std::string& name)
    {
        const auto path = std::filesystem::path(BOPPLE_TEST_TOOLS_DIR) / (name + ".png");
        EXPECT_TRUE(world.Engine().Renderer().SaveScreenshot(path.string()));
    }
    void Expect(const std::vector<std::string>& screens, const std::vector<std::string>& stack, bool coins)
    {
        EXPECT_EQ(Showing(), screens);
        EXPECT_EQ(BackStack(), stack);
        EXPECT_EQ(CoinsShow(), coins);
    }

    // Declaration order matters: the driver's seeding lambda reads records, and world refers to an
    // object obtained from the driver.
    std::map<std::string, std::string> records;
    play::PlayDriver driver;
    game_tests::GameWorld& world;
};

const std::vector<std::string> TITLE{"Title", "Powerups"};

TEST_F(TitleMenusPlayTest, TitleToOptionsToLanguageAndBackByTheBackKey)
{
    Expect(TITLE, {}, true);
    EXPECT_TRUE(Under("Title", "Buttons/Options").ActiveSelf()) << "a seen point shows at once";
    Shot("play_title");

    Tap(Under("Title", "Buttons/Options"));
    Expect({"Options"}, {"Options/Back"}, false);
    Shot("play_options");

    Tap(Under("Options", "Panel/Buttons/Left/LanguageButton"));
    Expect({"Language"}, {"Language/Back"}, false);
    const std::vector<std::string> codes = LGF::Localisation::GetAllLanguageCodes();
    // The rows of the list are taken to follow the order of the language codes, so the index of
    // "ru" picks its row: if it were third, child 2 would be tapped. The assertion keeps a missing
    // code from becoming an index past the end.
    const auto ru = std::find(codes.begin(), codes.end(), "ru");
    ASSERT_NE(ru, codes.end());
    platform::Transform& list = Under("Language", "List").GetTransform();
    Tap(list.GetChild(static_cast<std::size_t>(ru - codes.begin()))->GetSceneObject());
    EXPECT_EQ(LGF::Localisation::GetLanguageCode(), "ru");
    Shot("play_language");

    // Choosing a language leaves its screen open, so two Back presses are needed to reach the
    // title.
    Back();
    Expect({"Options"}, {"Options/Back"}, true);
    Back();
    Expect(TITLE, {}, true);
    EXPECT_EQ(Under("Title", "TitleGroup/Logo").GetComponent<platform::Image>()->SpriteName(), "sprites/Logos/logo_ru.svg");
    Shot("play_title_ru");

    // The back stack is empty here, so the key has no button to act on and brings up the quit
    // dialog.
    Back();
    EXPECT_TRUE(Ui().DialogManager().IsDialogUp()) << "Back on the bare title asks to quit";
    Back();
    world.Frames(30);
    EXPECT_FALSE(Ui().DialogManager().IsDialogUp()) << "Back again closes the question";
    Expect(TITLE, {}, true);
    EXPECT_FALSE(world.Engine().IsQuitting());
}

TEST_F(TitleMenusPlayTest, CreditsInAndOutByTheBackKey)
{
    Tap(Under("Title", "Buttons/Options"));
    Tap(Under("Options", "Panel/Buttons/Right/CreditsButton"));
    Expect({"Credits"}, {"Credits/Back"}, false);
    Back();
    // The counter shows on the way back, though the way in hid it.
    Expect({"Options"}, {"Options/Back"}, true);
    Back();
    Expect(TITLE, {}, true);
}

// Sets the language directly, without the Language screen, and expects the same screens, empty
// stack and visible counter each time. The code in the picture name keeps the three shots apart.
TEST_F(TitleMenusPlayTest, TheRevealedTitleInThreeLanguages)
{
    for (const char* code : {"en", "ko", "ru"}) {
        LGF::Localisation::SetLanguage(code);
        world.Frames(2);
        Expect(TITLE, {}, true);
        Shot(std::string("play_title_revealed_") + code);
    }
}

} // namespace
