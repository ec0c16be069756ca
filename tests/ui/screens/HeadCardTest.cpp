/*
 * Puts the head card screen up inside a whole game world and checks what a player would see and
 * hear. A test shows or hides the card through UIHeadCard, lets time pass where an animation has
 * to finish, then reads the card's child objects by name and counts the sound events. Those counts
 * add up within a test, so an expected 1 after a second call means that call was silent. Card
 * colours and patterns come from lists on the theme manager, which have to be set before ShowCard
 * because the looks are checked straight after it.
 */
#include "ui/support/UiWorld.h"

#include "gameplay/camera/GameCamera.h"
#include "gameplay/level/ThemeManager.h"
#include "gameplay/root/Game.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/video/MeshRenderer.h"
#include "platform/video/Renderer.h"
#include "progress/inventory/InventoryBopple.h"
#include "ui/root/UI.h"
#include "ui/screens/UIHeadCard.h"

#include <gtest/gtest.h>

namespace {

TEST(HeadCardPicks, IndicesWrapOnTheCardNumberAndNeverGoNegative)
{
    // The remainder gives the index: 7 over 5 entries leaves 2, and 7 over 4 leaves 3.
    EXPECT_EQ(UIHeadCard::PickIndex(7, 5), 2);
    EXPECT_EQ(UIHeadCard::PickIndex(7, 4), 3);
    EXPECT_EQ(UIHeadCard::PickIndex(0, 6), 0);
    // C++ gives -1 % 4 as -1, which would index before the start of a list, so a negative number
    // has to be brought back into range: -1 becomes 3, the last of four.
    EXPECT_EQ(UIHeadCard::PickIndex(-1, 4), 3);
    const platform::Color light = UIHeadCard::LightColour({0.0f, 0.5f, 1.0f, 1.0f});
    // The three channels fit 0.7 + 0.3 * channel: 0 rises to 0.7, 0.5 to 0.85, and 1 stays at 1.
    EXPECT_FLOAT_EQ(light.r, 0.7f);
    EXPECT_FLOAT_EQ(light.g, 0.85f);
    EXPECT_FLOAT_EQ(light.b, 1.0f);
}

class HeadCardTest : public ::testing::Test {
protected:
    HeadCardTest() : world(ui_tests::UiWorld::WholeGame{}) {}

    UIHeadCard& Card() { return *world.Ui().HeadCard(); }
    // Neither this lookup nor the two below check for null, so an id has to be in the catalogue
    // and a name has to belong to an object under the card.
    const CatalogItemDefinition& Head(const char* id) { return *Game::Inventory()->GetCatalogItemById(id); }
    platform::SceneObject& Part(const char* name) { return *Card().GetSceneObject().FindDescendant(name); }
    template <typename T>
    T& Of(const char* name) { return *Part(name).GetComponent<T>(); }

    ui_tests::UiWorld world;
};

TEST_F(HeadCardTest, CardNumberSevenTakesColourTwoAndPatternThree)
{
    ThemeManager& themes = *Game::ThemeManager();
    // Five colours but four patterns, so card number 7 lands on a different index in each list.
    // Picking both with one list's length would fail here.
    themes.m_cardColors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 1, 1}};
    themes.m_cardPatterns = {"p0.svg", "p1.svg", "p2.svg", "p3.svg"};
    Card().ShowCard(Head("quillan"), false); // card number 7
    const platform::Color blue{0, 0, 1, 1};
    const platform::Color light = UIHeadCard::LightColour(blue);
    // The card and its number take the picked colour as it is, while the date and bio take the
    // lighter one, here {0.7, 0.7, 1}.
    EXPECT_EQ(Of<platform::Image>("Card").GetColor(), blue);
    EXPECT_EQ(Of<platform::Label>("Number").GetColor(), blue);
    EXPECT_EQ(Of<platform::Label>("Date").GetColor(), light);
    EXPECT_EQ(Of<platform::Label>("Bio").GetColor(), light);
    EXPECT_EQ(Of<platform::Image>("Pattern").SpriteName(), "p3.svg");
    EXPECT_EQ(Of<platform::Label>("Number").Text(), "#7");
    EXPECT_EQ(Of<platform::Label>("Date").Text(), "1654 - 1720");
    EXPECT_EQ(Of<platform::Image>("Icon").SpriteName(), "sprites/Sets/thinkers.svg");
    EXPECT_FALSE(Of<platform::Label>("Name").Text().empty());
    EXPECT_TRUE(Of<platform::Image>("Photo").SpriteAsset()) << "the head's photo";
}

TEST_F(HeadCardTest, WithoutColoursOrPatternsTheCardKeepsItsLooks)
{
    ThemeManager& themes = *Game::ThemeManager();
    // Read before the lists are emptied. A length of zero leaves no index to pick, so ShowCard has
    // to leave both the colour and the pattern alone.
    const platform::Color before = Of<platform::Image>("Card").GetColor();
    const std::string pattern = Of<platform::Image>("Pattern").SpriteName();
    themes.m_cardColors.clear();
    themes.m_cardPatterns.clear();
    Card().ShowCard(Head("tovrin"), false);
    EXPECT_EQ(Of<platform::Image>("Card").GetColor(), before);
    EXPECT_EQ(Of<platform::Image>("Pattern").SpriteName(), pattern);
}

TEST_F(HeadCardTest, TheSameHeadAgainChangesNothing)
{
    Card().ShowCard(Head("tovrin"), false);
    // Lets the first entry animation end, otherwise the tween check below would find that one
    // still running.
    world.Seconds(0.5f);
    platform::SceneObject& card = Part("Card");
    const platform::Vector3 angles = card.GetTransform().EulerAngles();
    Card().ShowCard(Head("tovrin"), false);
    EXPECT_EQ(world.Sound().Count("event:/General/cardShow"), 1);
    EXPECT_FALSE(world.Engine().Tweens().IsTweening(card)) << "no entry animation";
    // Equal angles show that the second call did not turn the card afresh.
    EXPECT_EQ(card.GetTransform().EulerAngles(), angles);
    EXPECT_NEAR(card.GetTransform().LocalScale().x, UIHeadCard::SHOWN_SCALE, 1e-4f);
}

TEST_F(HeadCardTest, ACollectionCardSoundsAndANewHeadHasItsBadgeAndBackdrop)
{
    Card().ShowCard(Head("tovrin"), false);
    EXPECT_EQ(world.Sound().Count("event:/General/cardShow"), 1);
    EXPECT_FALSE(Part("NewBadge").ActiveSelf());
    EXPECT_FALSE(Part("Backdrop").ActiveSelf());
    EXPECT_EQ(Of<platform::RectTransform>("Card").AnchorMin(), UIHeadCard::COLLECTION_ANCHOR);
    world.Seconds(0.3f);
    world.Shot("head_card_collection");

    Card().ShowCard(Head("marisol"), true);
    EXPECT_EQ(world.Sound().Count("event:/General/cardShow"), 1) << "a new head's card is silent";
    EXPECT_TRUE(Part("NewBadge").ActiveSelf());
    EXPECT_TRUE(Part("Backdrop").ActiveSelf());
    EXPECT_FALSE(Part("TapToContinue").ActiveSelf());
    EXPECT_EQ(Of<platform::RectTransform>("Card").AnchorMin(), UIHeadCard::NEW_HEAD_ANCHOR_PORTRAIT)
        << "a portrait screen puts it low in the middle";
    world.Seconds(0.3f);
    // ShowCard leaves this object inactive, as checked above, so the test switches it on for the
    // picture.
    Card().TapToContinue()->SetActive(true);
    world.Frames(2);
    world.Shot("head_card_new");
}

TEST_F(HeadCardTest, ALandscapeScreenPutsANewHeadsCardRightOfCentre)
{
    world.Engine().Renderer().SetScreenSize(960, 540);
    world.Frames(2);
    // The anchor is chosen from the screen's shape when the card is shown, so the camera must
    // already see 960 by 540, an aspect of about 1.78, before ShowCard runs.
    ASSERT_GT(Game::Camera()->Aspect(), 1.0f);
    Card().ShowCard(Head("marisol"), true);
    EXPECT_EQ(Of<platform::RectTransform>("Card").AnchorMin(), UIHeadCard::NEW_HEAD_ANCHOR_LANDSCAPE);
}

TEST_F(HeadCardTest, HidingRunsOnlyWhileShowing)
{
    Card().HideCard();
    EXPECT_EQ(world.Sound().Count("event:/General/cardHide"), 0) << "hidden already: silent";

    Card().ShowCard(Head("tovrin"), true);
    Card().HideCard();
    EXPECT_EQ(world.Sound().Count("event:/General/cardHide"), 1);
    // The backdrop goes in the same call, while the card itself counts as showing until its shrink
    // has ended.
    EXPECT_FALSE(Part("Backdrop").ActiveSelf());
    EXPECT_TRUE(Card().IsShowing()) << "until it has shrunk";
    world.Seconds(0.3f);
    EXPECT_FALSE(Card().IsShowing());
    Card().HideCard();
    EXPECT_EQ(world.Sound().Count("event:/General/cardHide"), 1);
}

TEST_F(HeadCardTest, ShowingAgainDuringTheHideKeepsTheCardUp)
{
    Card().ShowCard(Head("tovrin"), false);
    Card().HideCard();
    // Long enough for the shrink to start but not to finish.
    world.Frames(3);
    // The same head is normally ignored while its card is up. During a hide it has to count as a
    // new show, or the card would go on shrinking.
    Card().ShowCard(Head("tovrin"), false);
    // Longer than the whole shrink takes, so a leftover step at its end would have hidden the card
    // by now.
    world.Seconds(0.5f);
    EXPECT_TRUE(Card().IsShowing()) << "the cancelled shrink never hides it";
    EXPECT_TRUE(Card().Showing());
}

TEST_F(HeadCardTest, TapToContinueHidesAtOnce)
{
    Card().ShowCard(Head("tovrin"), true);
    Card().OnTapContinue();
    // No time passes between the tap and these checks, so this way out has no shrink to wait for,
    // and it is silent where HideCard plays its sound.
    EXPECT_FALSE(Card().IsShowing());
    EXPECT_FALSE(Card().Showing());
    EXPECT_FALSE(Part("Backdrop").ActiveSelf());
    EXPECT_EQ(world.Sound().Count("event:/General/cardHide"), 0);
}

TEST_F(HeadCardTest, TheBackdropSitsBehindTheHeadsAndTheCardOverTheScreens)
{
    for (auto* mesh : Part("Backdrop").GetComponentsInChildren<platform::MeshRenderer>(true)) {
        EXPECT_EQ(mesh->SortingLayerId(), 1902916781) << "Player";
        EXPECT_EQ(mesh->SortingOrder(), -10);
    }
    EXPECT_EQ(Card().GetCanvas()->SortingOrder(), 50);
}

} // namespace
