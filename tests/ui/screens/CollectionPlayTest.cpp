/*
 * Plays the collection from the title to a head's card and back, once for each of three languages,
 * using pointer and key input for the steps a player takes. Helpers find the title's button, turn
 * a head's place in the world into a screen point, and script a drag over several frames. The
 * order matters: the statistic that unlocks the button is set before the title is shown again, and
 * the view must come to rest after the drag before a head's screen point is worked out.
 * Screenshots are taken along the way.
 */
#include "ui/support/UiWorld.h"

#include "core/host/GameLGF.h"
#include "core/localisation/Localisation.h"
#include "core/stats/Stats.h"
#include "gameplay/character/Player.h"
#include "gameplay/root/Game.h"
#include "gameplay/states/GameStateHome.h"
#include "platform/engine/InputScript.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/video/Camera.h"
#include "gameplay/camera/GameCamera.h"
#include "progress/inventory/CatalogItemDefinition.h"
#include "ui/root/UI.h"
#include "ui/screens/CharacterPillar.h"
#include "ui/screens/UICollection.h"
#include "ui/screens/UIHeadCard.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The collection played as a player plays it: through the title's button, a drag, a tap on a
// head and the Back key, all as pointer and key input.
class CollectionPlayTest : public ::testing::TestWithParam<std::string> {
protected:
    CollectionPlayTest() : world(ui_tests::UiWorld::WholeGame{}) {}
    // The language is set through a static call and so does not end with this world; it is put
    // back so that later tests start in English.
    ~CollectionPlayTest() override { LGF::Localisation::SetLanguage("en"); }

    // Gives null when the title, its button group or the button is missing. A button that is found
    // may still be hidden, so callers check ActiveInHierarchy() too.
    platform::SceneObject* TitleButton(const char* name)
    {
        platform::Transform* title = world.Ui().ScreenCanvas()->GetSceneObject().GetTransform().Find("Title");
        platform::SceneObject* buttons = title ? title->GetSceneObject().FindDescendant("Buttons") : nullptr;
        return buttons ? buttons->FindDescendant(name) : nullptr;
    }

    // Works for the moment of the call only: once the view scrolls, the point is out of date. A
    // pillar with the right item but no character is passed over. If no head is found, the test is
    // marked as failed but goes on with a zero point.
    platform::Vector2 ScreenPointOfHead(const std::string& id)
    {
        for (const auto& pillar : world.Ui().Collection()->Pillars())
            if (pillar->Item() && pillar->Item()->Id == id && pillar->Character()) {
                const platform::Vector3 p =
                    Game::Camera()->Camera()->WorldToScreenPoint(pillar->Character()->GetTransform().Position());
                return {p.x, p.y};
            }
        ADD_FAILURE() << "no " << id << " on the pillars";
        return {};
    }

    void Drag(platform::Vector2 from, platform::Vector2 to, int frames)
    {
        // The script starts on the next frame, as the present one has been counted already. From
        // frame 100 with 20 steps, the press falls on 101, the moves on 102 to 121 and the release
        // on 122.
        const std::int64_t start = world.Engine().GetTime().FrameCount() + 1;
        platform::InputScript script;
        script.Press(start, from);
        for (int i = 1; i <= frames; ++i) {
            // Runs from 1/frames to exactly 1, so the last move is already at `to` and the release
            // adds no jump. For 420 to 120 in 20 steps, each move is 15 pixels.
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            script.Move(start + i, from + (to - from) * t);
        }
        script.Release(start + frames + 1, to);
        world.Engine().SetInputScript(std::move(script));
        // The script covers frames + 2 frames; the extra one lets the UI settle after the release.
        world.Frames(frames + 3);
    }

    ui_tests::UiWorld world;
};

TEST_P(CollectionPlayTest, FromTheTitleThroughAHeadsCardAndBack)
{
    const std::string language = GetParam();
    world.SetLanguage(language);
    // Waits for the home entry to finish, but for 600 frames at most, so a sequence that never
    // ends cannot hang the test.
    for (int i = 0; i < 600 && Game::StateHome().IsSequenceRunning(); ++i) world.Frames(1);
    // The collection button comes once the player has played a prize machine.
    LGF::GameLGF::Stats()->SetStat("prizeMachinePlays", 1.0f, true);
    // The title is hidden and shown again so that it is built up with the new statistic, and three
    // seconds are left for its buttons to arrive.
    world.Ui().HideTitle();
    world.Ui().ShowTitle(false);
    world.Seconds(3.0f);
    platform::SceneObject* button = TitleButton("Collection");
    ASSERT_TRUE(button && button->ActiveInHierarchy()) << "the title offers the collection";
    world.TapObject(*button, 10);

    UICollection& collection = *world.Ui().Collection();
    ASSERT_TRUE(collection.IsShowing());
    EXPECT_EQ(Game::Camera()->Mode(), GameCamera::CameraMode::COLLECTION);
    world.Seconds(0.5f);
    // The language is part of the picture's name, so the three runs do not write over each other.
    world.Shot("play_collection_" + language);

    // Drags 300 pixels to the left across the heads. No card may open from it, and the second that
    // follows lets the view spring back to the middle.
    Drag({420.0f, 300.0f}, {120.0f, 300.0f}, 20);
    world.Seconds(1.0f);
    EXPECT_FALSE(world.Ui().HeadCard()->Showing()) << "a drag is no tap";
    EXPECT_NEAR(collection.GetOffset(), 0.0f, 0.05f) << "five heads fit the screen: the view springs back";

    world.Tap(ScreenPointOfHead("tovrin"), 30);
    UIHeadCard& card = *world.Ui().HeadCard();
    ASSERT_TRUE(card.Showing()) << "the tapped head's card";
    EXPECT_EQ(card.CurrentHead()->Id, "tovrin");
    world.Shot("play_collection_card_" + language);

    world.PressKey(platform::Key::Escape, 10);
    EXPECT_FALSE(collection.IsShowing());
    // One Escape must close both the collection and the card lying over it, not just the card.
    EXPECT_FALSE(card.IsShowing());
    EXPECT_EQ(Game::Camera()->Mode(), GameCamera::CameraMode::MENU);
    EXPECT_TRUE(TitleButton("Collection")->ActiveInHierarchy()) << "back on the title";
}

// The language codes also serve as the test names' endings, where gtest accepts only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Languages, CollectionPlayTest, ::testing::Values("en", "ko", "ru"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
