/*
 * Plays the app at each size from play::PhoneScreens() and measures the interface where it lies on
 * the screen. The fixture builds a driver for the size; the tests tap their way to a screen, wait
 * for it to report itself showing, let more frames pass and hand its root object to ExpectFits.
 * One test goes from the title through the options and the collection to a head card, the other
 * plays a run to its end and its results. The steps of a test depend on their order, since each
 * starts from the screen the step before left up.
 */
#include "HopPolicy.h"
#include "OnScreen.h"
#include "PlayDriver.h"

#include "gameplay/camera/GameCamera.h"
#include "gameplay/character/Player.h"
#include "gameplay/root/Game.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/video/Camera.h"
#include "progress/inventory/InventoryBopple.h"
#include "ui/controls/UIButton.h"
#include "ui/root/UI.h"
#include "ui/screens/CharacterPillar.h"
#include "ui/screens/UICollection.h"
#include "ui/screens/UIHeadCard.h"
#include "ui/screens/UIInGame.h"
#include "ui/screens/UIOptions.h"
#include "ui/screens/UIResults.h"
#include "ui/screens/UITitle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using play::Overlap;
using play::ScreenSize;
using play::ScreenRect;

std::string Describe(const platform::SceneObject& object, const platform::Rect& rect)
{
    return object.Name() + " at " + play::Describe(rect);
}

// GoogleTest builds a new fixture for each pairing of test and size, so a case never inherits the
// driver of another. GetParam() is already valid in the constructor, which is why the driver can
// be given its size there.
class ScreenFit : public ::testing::TestWithParam<ScreenSize> {
protected:
    ScreenFit()
        : driver(
              [](platform::SettingsStore& store) {
                  // A player with a run and a prize-machine play behind them: the title shows
                  // the options and the collection.
                  nlohmann::json stats;
                  // The two arrays pair up by position, so totalRuns is 1 and prizeMachinePlays is
                  // 1. A key added to one needs its value at the same place in the other.
                  stats["m_keys"] = {"totalRuns", "prizeMachinePlays"};
                  stats["m_values"] = {1.0f, 1.0f};
                  store.SetString("stats", stats.dump());
              },
              {GetParam().width, GetParam().height})
    {
    }

    // Searches the scene anew at each call and keeps nothing. The cast lets this const helper
    // reach the driver's engine. Callers here use the result at once, so the screen asked for has
    // to be in the scene.
    template <typename T>
    T* Find() const
    {
        return const_cast<play::PlayDriver&>(driver).Engine().GetScene().FindComponent<T>(true);
    }

    // Every control and every text shown under `roots` lies inside the screen, and no two
    // controls of one screen lie over each other.
    void ExpectFits(const std::vector<const platform::SceneObject*>& roots, const std::string& shot)
    {
        // Taken ahead of the checks, so a picture is there to look at when one fails. The size's
        // name in the file name keeps the sizes from overwriting each other.
        driver.Screenshot("fit_" + shot + "_" + GetParam().name);
        const platform::Rect screen{0.0f, 0.0f, float(GetParam().width), float(GetParam().height)};
        std::vector<std::pair<const platform::SceneObject*, platform::Rect>> controls;
        for (const platform::SceneObject* root : roots) {
            // A fatal assertion leaves only this helper, not the test that called it.
            ASSERT_NE(root, nullptr) << shot;
            for (const auto* rect : root->GetComponentsInChildren<platform::RectTransform>()) {
                const platform::SceneObject& object = rect->GetSceneObject();
                const auto* label = object.GetComponent<platform::Label>();
                const bool control = object.GetComponent<platform::Selectable>() != nullptr;
                // A button without text still counts as a control, and a label counts only with
                // text in it. Plain images and empty labels may reach past the edge.
                if (!control && !(label && !label->Text().empty())) continue;
                const platform::Rect at = ScreenRect(*rect);
                EXPECT_TRUE(play::Within(at, screen))
                    << shot << ": " << Describe(object, at) << " leaves the screen";
                // Only controls go on to the overlap check, because a text normally lies on the
                // button it names. The list runs across all roots, so controls of two roots are
                // compared as well.
                if (control) controls.emplace_back(&object, at);
            }
        }
        // Starting j after i compares each pair once and no control with itself: three controls
        // give 0-1, 0-2 and 1-2.
        for (std::size_t i = 0; i < controls.size(); ++i)
            for (std::size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(Overlap(controls[i].second, controls[j].second))
                    << shot << ": " << Describe(*controls[i].first, controls[i].second) << " lies over "
                    << Describe(*controls[j].first, controls[j].second);
    }

    // Handed to ExpectFits as a root of its own, beside the title, the run and the results.
    const platform::SceneObject* Coins() const { return Game::Ui()->Currency(); }

    play::PlayDriver driver;
};

TEST_P(ScreenFit, TheTitleOptionsCollectionAndCardFitTheScreen)
{
    ASSERT_TRUE(driver.Start());
    const UITitle* title = Find<UITitle>();
    ExpectFits({&title->GetSceneObject(), Coins()}, "home");

    // Stays null both when the object is missing and when it has no UIButton, so the one assertion
    // below covers both.
    UIButton* options = nullptr;
    if (auto* object = title->GetSceneObject().FindDescendant("Options")) options = object->GetComponent<UIButton>();
    ASSERT_NE(options, nullptr);
    driver.TapControl(*options);
    ASSERT_TRUE(driver.FramesUntil([this] { return Find<UIOptions>()->IsShowing(); }, 60));
    // The screen already reports itself showing here; the extra frames let it come to rest before
    // its rectangles are measured.
    driver.Frames(40);
    ExpectFits({&Find<UIOptions>()->GetSceneObject()}, "options");
    driver.KeyTap(platform::Key::Escape);
    // Both halves are needed: the next tap is meant for the title, so the options must be gone as
    // well as the title up.
    ASSERT_TRUE(driver.FramesUntil([&] { return title->IsShowing() && !Find<UIOptions>()->IsShowing(); }, 90));
    driver.Frames(30);

    UIButton* collectionButton = nullptr;
    if (auto* object = title->GetSceneObject().FindDescendant("Collection"))
        collectionButton = object->GetComponent<UIButton>();
    ASSERT_NE(collectionButton, nullptr);
    driver.TapControl(*collectionButton);
    UICollection* collection = Find<UICollection>();
    ASSERT_TRUE(driver.FramesUntil([&] { return collection->IsShowing(); }, 60));
    driver.Frames(40);
    ExpectFits({&collection->GetSceneObject()}, "collection");

    const UICollection::CharacterPillar* owned = nullptr;
    // The null checks come before each use, and the inventory is asked last. There is no break, so
    // with several owned heads the last one in pillar order is taken.
    for (const auto& pillar : collection->Pillars())
        if (pillar->Character() && pillar->Character()->GetSceneObject().ActiveInHierarchy() && pillar->Item() &&
            Game::Inventory()->GetOwnedItemById(pillar->Item()->Id))
            owned = pillar.get();
    ASSERT_NE(owned, nullptr);
    // The head is an object in the world, not a control, so its place has to be projected to
    // screen coordinates before it can be tapped.
    const platform::Vector3 at =
        Game::Camera()->Camera()->WorldToScreenPoint(owned->Character()->GetTransform().Position());
    // The edges themselves fail: at a width of 540, an x of 0 or 540 is refused. The check is not
    // fatal, so the tap is still tried.
    EXPECT_TRUE(at.x > 0.0f && at.x < GetParam().width && at.y > 0.0f && at.y < GetParam().height)
        << "the player's head stands on the screen";
    driver.Tap({at.x, at.y});
    ASSERT_TRUE(driver.FramesUntil([this] { return Find<UIHeadCard>()->Showing(); }, 60));
    driver.Frames(40);
    ExpectFits({&Find<UIHeadCard>()->GetSceneObject()}, "head_card");
}

TEST_P(ScreenFit, ARunAndItsResultsFitTheScreen)
{
    ASSERT_TRUE(driver.Start());
    ASSERT_TRUE(driver.TapToStart());
    // The same policy drives both stretches of play, so the long hold set further down takes
    // effect in the run already under way.
    play::HopPolicy policy;
    play::PlayUntil(driver, policy, [&] { return policy.Hops() >= 2; }, 600);
    ExpectFits({&Game::Ui()->UiInGame()->GetSceneObject(), Coins()}, "run");

    // A hop held far too long ends in the water; the results count up and wait for a tap.
    policy.HoldEveryHopFor(90);
    ASSERT_TRUE(play::PlayUntil(driver, policy, [&] { return !driver.Look().alive; }, 3000)) << "the run ended";
    UIResults* results = Game::Ui()->Results();
    ASSERT_TRUE(driver.FramesUntil(
        [&] {
            // The button may be null, so it is tested before use. Waiting for it to be active, not
            // just for the screen, means the results are measured with the button in place.
            const UIButton* next = results->TapToContinue();
            return results->IsShowing() && next && next->GetSceneObject().ActiveInHierarchy();
        },
        1500))
        << "the results came up";
    driver.Frames(30);
    ExpectFits({&results->GetSceneObject(), Coins()}, "results");
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenFit, play::PhoneScreens(), play::ScreenName);

} // namespace
