/*
 * Walks through the screens behind the title by taps and the Back key and checks what each does on
 * the way. OpensWith performs a tap and polls until the wanted screen shows, the button helpers
 * find what to tap, and Back presses Escape and lets the closing play out. One test flips the
 * options' toggles, switches the language and visits the credits; the other scrolls the collection
 * and opens a head's card twice. Screens are stacked as a player would stack them, so every Back
 * has to match the screen then on top.
 */
#include "PlayDriver.h"

#include "core/localisation/Localisation.h"
#include "gameplay/camera/GameCamera.h"
#include "gameplay/character/Player.h"
#include "gameplay/root/Game.h"
#include "platform/scene/SceneObject.h"
#include "progress/inventory/InventoryBopple.h"
#include "platform/ui/Label.h"
#include "platform/video/Camera.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIToggle.h"
#include "ui/root/UI.h"
#include "ui/screens/CharacterPillar.h"
#include "ui/screens/UICollection.h"
#include "ui/screens/UICredits.h"
#include "ui/screens/UIHeadCard.h"
#include "ui/screens/UILanguage.h"
#include "ui/screens/UIOptions.h"
#include "ui/screens/UITitle.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

namespace {

// The screens a player opens from the title, each left again with the Back key.
class ScreensTest : public ::testing::Test {
protected:
    ScreensTest()
        : driver([](platform::SettingsStore& store) {
              // A player with a run and a prize-machine play behind them: the title shows the
              // options and the collection.
              nlohmann::json stats;
              // Keys and values are matched by position: one run and one prize-machine play.
              stats["m_keys"] = {"totalRuns", "prizeMachinePlays"};
              stats["m_values"] = {1.0f, 1.0f};
              store.SetString("stats", stats.dump());
          })
    {
    }

    // Looks the screen up afresh each time and may return null, which OpensWith allows for. The
    // other callers ask for screens they expect to be in the scene already.
    template <typename T>
    T* Find() const
    {
        return const_cast<play::PlayDriver&>(driver).Engine().GetScene().FindComponent<T>(true);
    }
    // Runs the action once, then polls for up to 60 frames. The lookup is repeated inside the
    // condition, so a screen that appears in the scene only after the action is found too. Returns
    // false when the frames run out.
    template <typename T>
    bool OpensWith(const std::function<void()>& act)
    {
        act();
        return driver.FramesUntil([this] { return Find<T>() && Find<T>()->IsShowing(); }, 60);
    }
    // Gives null for a missing object, a hidden one and one without a UIButton, so a non-null
    // result also proves that the title is showing the button.
    UIButton* TitleButton(const char* name) const
    {
        platform::SceneObject* object = Find<UITitle>()->GetSceneObject().FindDescendant(name);
        return object && object->ActiveInHierarchy() ? object->GetComponent<UIButton>() : nullptr;
    }
    // Unlike TitleButton, this does not ask whether the object is active; the caller must have the
    // screen open before tapping what it gets.
    UIButton* ButtonIn(const UIScreen& screen, const char* name) const
    {
        platform::SceneObject* object = screen.GetSceneObject().FindDescendant(name);
        return object ? object->GetComponent<UIButton>() : nullptr;
    }
    // Checks nothing itself: the 20 frames give the screen time to close, and the caller then
    // asserts which screens are still up.
    void Back()
    {
        driver.KeyTap(platform::Key::Escape);
        driver.Frames(20);
    }
    // The language list's button a player reads as `code`'s own name.
    UIButton* LanguageButton(const std::string& code) const
    {
        // Matches by the text on the button, so it finds what a player would read. Dead handles
        // and buttons without a label are passed over, and the first match wins.
        for (const auto& handle : Find<UILanguage>()->Buttons())
            if (UIButton* button = handle.Get())
                if (auto* label = button->GetSceneObject().GetComponentInChildren<platform::Label>();
                    label && label->Text() == UILanguage::LanguageLabel(code))
                    return button;
        return nullptr;
    }

    play::PlayDriver driver;
};

TEST_F(ScreensTest, OptionsTogglesLanguageAndCreditsEachCloseWithBack)
{
    ASSERT_TRUE(driver.Start());
    UIButton* options = TitleButton("Options");
    ASSERT_NE(options, nullptr) << "the title shows the options button";
    ASSERT_TRUE(OpensWith<UIOptions>([&] { driver.TapControl(*options); }));
    UIOptions& screen = *Find<UIOptions>();
    driver.Frames(30);
    driver.Screenshot("screens_options");

    // Every toggle flips at a tap and flips back at the next.
    ASSERT_FALSE(screen.Toggles().empty());
    for (const auto& handle : screen.Toggles()) {
        UIToggle* toggle = handle.Get();
        ASSERT_NE(toggle, nullptr);
        // A hidden toggle cannot be tapped by a player, so it is left out.
        if (!toggle->GetSceneObject().ActiveInHierarchy()) continue;
        // The starting state may be either one: a toggle that is on must read off after the first
        // tap and on after the second. The pair of taps also leaves each setting as it was found.
        const bool before = toggle->IsOn();
        driver.TapControl(*toggle);
        driver.Frames(3);
        EXPECT_NE(toggle->IsOn(), before) << toggle->GetSceneObject().Name() << " " << static_cast<int>(toggle->Option());
        driver.TapControl(*toggle);
        driver.Frames(3);
        EXPECT_EQ(toggle->IsOn(), before) << static_cast<int>(toggle->Option());
    }
    EXPECT_TRUE(screen.IsShowing()) << "a toggle's tap leaves the screen up";

    // Korean and back to English through the language list.
    UIButton* language = ButtonIn(screen, "LanguageButton");
    ASSERT_NE(language, nullptr);
    ASSERT_TRUE(OpensWith<UILanguage>([&] { driver.TapControl(*language); }));
    driver.Frames(20);
    UIButton* korean = LanguageButton("ko");
    ASSERT_NE(korean, nullptr) << "Korean is in the list";
    driver.TapControl(*korean);
    driver.Frames(10);
    // Checked with the list still open: the choice takes effect at the tap, not when the list
    // closes.
    EXPECT_EQ(LGF::Localisation::GetLanguageCode(), "ko");
    driver.Screenshot("screens_language_korean");
    Back();
    EXPECT_FALSE(Find<UILanguage>()->IsShowing()) << "Back closes the language list";
    ASSERT_TRUE(screen.IsShowing());
    driver.Screenshot("screens_options_korean");
    // Reuses the button found before the switch to Korean, which was looked up by object name and
    // not by its text.
    ASSERT_TRUE(OpensWith<UILanguage>([&] { driver.TapControl(*language); }));
    driver.Frames(20);
    UIButton* english = LanguageButton("en");
    ASSERT_NE(english, nullptr);
    driver.TapControl(*english);
    driver.Frames(10);
    EXPECT_EQ(LGF::Localisation::GetLanguageCode(), "en");
    // Closes the list again, so the options are on top when the credits button is tapped.
    Back();

    // Credits.
    UIButton* credits = ButtonIn(screen, "CreditsButton");
    ASSERT_NE(credits, nullptr);
    ASSERT_TRUE(OpensWith<UICredits>([&] { driver.TapControl(*credits); }));
    driver.Frames(30);
    driver.Screenshot("screens_credits");
    Back();
    EXPECT_FALSE(Find<UICredits>()->IsShowing()) << "Back closes the credits";
    EXPECT_TRUE(screen.IsShowing());

    // The credits took the Back before this one, so this press reaches the options and uncovers
    // the title.
    Back();
    EXPECT_FALSE(screen.IsShowing()) << "Back closes the options";
    EXPECT_TRUE(Find<UITitle>()->IsShowing());
}

TEST_F(ScreensTest, TheCollectionScrollsOpensACardAndClosesWithBack)
{
    ASSERT_TRUE(driver.Start());
    UIButton* collectionButton = TitleButton("Collection");
    ASSERT_NE(collectionButton, nullptr) << "the title shows the collection after a prize-machine play";
    ASSERT_TRUE(OpensWith<UICollection>([&] { driver.TapControl(*collectionButton); }));
    UICollection& collection = *Find<UICollection>();
    driver.Frames(30);
    driver.Screenshot("screens_collection");

    // A drag to the left scrolls the heads along.
    const float before = collection.GetOffset();
    const platform::Vector2 from = driver.ScreenCentre();
    driver.Press(from);
    // Ten moves of 25 with a frame before each, so the drag arrives as a gradual movement. The
    // last move ends 250 left of the start, the same point as the release, so letting go adds no
    // jump.
    for (int step = 1; step <= 10; ++step) {
        driver.Frames(1);
        driver.Move({from.x - 25.0f * step, from.y});
    }
    driver.Frames(1);
    driver.Release({from.x - 250.0f, from.y});
    // Lets the scrolling run out before the offset is compared and, further down, the head's place
    // on the screen is worked out.
    driver.Frames(60);
    EXPECT_NE(collection.GetOffset(), before) << "the drag scrolled the set";
    driver.Screenshot("screens_collection_scrolled");

    // The owned head: a tap on it opens its card.
    const UICollection::CharacterPillar* owned = nullptr;
    // Asks for a visible character, an item and that item in the inventory, in an order that never
    // follows a null. If several heads qualify, the last one stands.
    for (const auto& pillar : collection.Pillars())
        if (pillar->Character() && pillar->Character()->GetSceneObject().ActiveInHierarchy() && pillar->Item() && Game::Inventory()->GetOwnedItemById(pillar->Item()->Id)) owned = pillar.get();
    ASSERT_NE(owned, nullptr) << "the player's head stands in the collection";
    // Computed after the scroll, because the drag moves the heads. Both taps that open the card
    // use this point, so nothing between them may scroll the collection.
    const platform::Vector3 at = Game::Camera()->Camera()->WorldToScreenPoint(owned->Character()->GetTransform().Position());
    driver.Tap({at.x, at.y});
    ASSERT_TRUE(driver.FramesUntil([this] { return Find<UIHeadCard>()->Showing(); }, 60)) << "the tap opened the card";
    driver.Frames(40);
    driver.Screenshot("screens_head_card");
    // A tap on the card puts it away; the collection stays.
    UIButton* card = nullptr;
    // Keeps the first active button under the card; hidden ones are skipped.
    for (UIButton* button : Find<UIHeadCard>()->GetSceneObject().GetComponentsInChildren<UIButton>())
        if (!card && button->GetSceneObject().ActiveInHierarchy()) card = button;
    ASSERT_NE(card, nullptr);
    driver.TapControl(*card);
    driver.Frames(30);
    EXPECT_FALSE(Find<UIHeadCard>()->Showing()) << "the tap closed the card";
    EXPECT_TRUE(collection.IsShowing()) << "and left the collection up";
    // Back with a card up closes the collection and the card with it.
    driver.Tap({at.x, at.y});
    ASSERT_TRUE(driver.FramesUntil([this] { return Find<UIHeadCard>()->Showing(); }, 60));
    // A single press here has to take away two screens, unlike the options, where each press
    // closes one.
    Back();
    EXPECT_FALSE(Find<UIHeadCard>()->IsShowing()) << "the card went with the collection";
    EXPECT_FALSE(collection.IsShowing()) << "Back closes the collection";
    EXPECT_TRUE(Find<UITitle>()->IsShowing());
}

} // namespace
