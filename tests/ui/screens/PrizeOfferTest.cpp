/*
 * Opens offers on the prize screen of a whole game and checks the price, the visible buttons and
 * the answer that comes back. Open hands the screen a callback that appends to answers, so the
 * vector shows both how many answers came and in which order. Some cases tap the button objects
 * through the world, others call the tap handlers directly to reach them whatever is visible. The
 * stop button works differently: its tap is read from HasTappedStop and not delivered through a
 * callback.
 */
#include "ui/support/UiWorld.h"

#include "core/localisation/Localisation.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "ui/controls/UIButton.h"
#include "ui/root/UI.h"
#include "ui/screens/UIPrize.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Result = UIPrize::PrizeOfferResult;

class PrizeOfferTest : public ::testing::Test {
protected:
    PrizeOfferTest() : world(ui_tests::UiWorld::WholeGame{}) {}

    UIPrize& Offer() { return *world.Ui().Prize(); }
    // A missing button counts as not shown, so callers can pass the getter's result straight in.
    static bool Shows(const UIButton* button) { return button && button->GetSceneObject().ActiveSelf(); }
    void Open(int cost, bool allowSkip, bool showAd)
    {
        Offer().ShowPrizeButtons(cost, allowSkip, showAd, [this](Result result) { answers.push_back(result); });
    }

    ui_tests::UiWorld world;
    std::vector<Result> answers;
};

struct OfferCase {
    const char* name;
    int cost;
    bool allowSkip;
    bool showAd;
};

class PrizeOfferLooksTest : public PrizeOfferTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(PrizeOfferLooksTest, TheOfferShowsItsPriceAndOnlyTheButtonsOnOffer)
{
    const OfferCase& c = GetParam();
    Open(c.cost, c.allowSkip, c.showAd);
    EXPECT_TRUE(Offer().IsShowing());
    // A cost of 0 is shown as the localised word for free, while 25 is shown as plain "25".
    EXPECT_EQ(Offer().Cost()->Text(), c.cost == 0 ? LGF::Localisation::Localise("GAME/FREE") : std::to_string(c.cost));
    EXPECT_EQ(Shows(Offer().PlayWithAd()), c.showAd);
    EXPECT_TRUE(Shows(Offer().PlayWithCoins()));
    // The coin button is there in each case, so there are two buttons to separate exactly when the
    // advert is offered.
    EXPECT_EQ(Offer().OrText()->ActiveSelf(), c.showAd) << "the or-label sits between two buttons";
    EXPECT_EQ(Shows(Offer().SkipButton()), c.allowSkip);
    EXPECT_FALSE(Offer().StopButton()->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Offers, PrizeOfferLooksTest,
                         ::testing::Values(OfferCase{"FreeWithEverything", 0, true, true},
                                           OfferCase{"PricedWithoutAdvert", 25, true, false},
                                           OfferCase{"PricedNoSkip", 100, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrizeOfferTest, EachOfferIsAnsweredOnce)
{
    Open(25, true, true);
    world.TapObject(Offer().PlayWithCoins()->GetSceneObject());
    // The offer was already answered by the coins tap, so this second tap must add nothing to the
    // vector.
    world.TapObject(Offer().PlayWithAd()->GetSceneObject());
    EXPECT_EQ(answers, (std::vector<Result>{Result::PAY_COINS}));

    // A new showing takes answers again. The vector is not cleared, so the new answer has to
    // follow the old one.
    Open(25, true, true);
    world.TapObject(Offer().PlayWithAd()->GetSceneObject());
    EXPECT_EQ(answers, (std::vector<Result>{Result::PAY_COINS, Result::WATCH_AD}));
}

TEST_F(PrizeOfferTest, AHiddenSkipButtonIgnoresTheTap)
{
    Open(25, false, true);
    // Calling the handler skips the hidden button object, so it is the handler's own refusal that
    // is tested.
    Offer().OnTapSkip();
    EXPECT_TRUE(answers.empty());
    // The offer before this one was never answered; the single DECLINE at the end also shows that
    // it does not answer late.
    Open(25, true, true);
    world.TapObject(Offer().SkipButton()->GetSceneObject());
    EXPECT_EQ(answers, (std::vector<Result>{Result::DECLINE}));
}

TEST_F(PrizeOfferTest, ACallbackThatOpensTheNextOfferKeepsIt)
{
    // The callback opens the next offer while the first answer is still being delivered. If the
    // screen dropped its stored callback after the call instead of before it, the new one would be
    // lost and the advert tap would add no WATCH_AD.
    Offer().ShowPrizeButtons(0, true, true, [this](Result first) {
        answers.push_back(first);
        Open(10, true, true);
    });
    Offer().OnTapPlayCoins();
    Offer().OnTapPlayAd();
    EXPECT_EQ(answers, (std::vector<Result>{Result::PAY_COINS, Result::WATCH_AD}));
}

TEST_F(PrizeOfferTest, TheStopButtonReplacesTheOfferAndEveryShowingClearsTheTap)
{
    world.Ui().HideTitle();
    // English comes last on purpose of order: the language is static, this fixture does not reset
    // it, and the loop therefore leaves it at English.
    for (const char* code : {"ko", "ru", "en"}) {
        LGF::Localisation::SetLanguage(code);
        Open(0, true, true);
        world.Frames(2);
        world.Shot(std::string("prize_offer_free_") + code);
        Open(25, true, true);
        world.Frames(2);
        world.Shot(std::string("prize_offer_") + code);
    }
    const int pops = world.Sound().Count("event:/General/subtlePop");
    // The last priced offer is still open and unanswered here, so all of its parts have to be
    // taken away by this call.
    Offer().ShowStopButton();
    EXPECT_TRUE(Offer().StopButton()->ActiveSelf());
    EXPECT_FALSE(Shows(Offer().PlayWithAd()));
    EXPECT_FALSE(Shows(Offer().PlayWithCoins()));
    EXPECT_FALSE(Offer().OrText()->ActiveSelf());
    EXPECT_FALSE(Shows(Offer().SkipButton()));
    EXPECT_EQ(world.Sound().Count("event:/General/subtlePop"), pops + 1);
    world.Seconds(0.45f);
    world.Shot("prize_stop");
    EXPECT_FALSE(Offer().HasTappedStop());
    world.TapObject(*Offer().StopButton());
    EXPECT_TRUE(Offer().HasTappedStop());
    EXPECT_FALSE(Offer().IsShowing());
    // The flag is still set from the tap above, so showing the button again has to clear it.
    Offer().ShowStopButton();
    EXPECT_FALSE(Offer().HasTappedStop()) << "a new stop button waits for a new tap";
}

} // namespace
