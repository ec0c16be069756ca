/*
 * Covers what home does around a run: the consent questions before it, and the advert slot, the
 * returning egg and the rating question after it; one test also looks at the revive offer during a
 * run. The tests with a world seed the settings store before boot, step frames until home or a
 * dialog reaches the wanted state, and then answer through the dialog. The HomeAfterRun fixture
 * holds the shared steps: leave one advert slot on, wait for its advert to load, play a run that
 * dies at once and return home. The waits written here are capped in frames, so a stuck flow ends
 * in a failed check.
 */
#include "../root/GameWorld.h"

#include "core/host/AdSdkStandIn.h"
#include "core/host/GameLGF.h"
#include "progress/record/PlayerProgress.h"
#include "gameplay/character/Player.h"
#include "gameplay/level/Level.h"
#include "gameplay/level/LevelChunk.h"
#include "gameplay/level/LevelChunkManager.h"
#include "gameplay/root/Game.h"
#include "gameplay/states/GameStateHome.h"
#include "gameplay/states/GameStatePlaying.h"
#include "platform/engine/InputScript.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "progress/inventory/InventoryBopple.h"
#include "progress/prizes/Egg.h"
#include "services/ads/AdManager.h"
#include "services/consent/ConsentManager.h"
#include "services/rating/AppRating.h"
#include "ui/controls/UIButton.h"
#include "ui/dialogs/UIDialogConsent.h"
#include "ui/dialogs/UIDialogGeneric.h"
#include "ui/dialogs/UIDialogManager.h"
#include "ui/root/UI.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using AdShowResult = LGF::AdManager::AdShowResult;
using LGF::AdOfferType;

struct AdCoinsCase {
    const char* name;
    AdShowResult result;
    // Empty when there was no advert to offer.
    std::optional<AdOfferType> type;
    int coins;
};

class PostRunAdCoins : public testing::TestWithParam<AdCoinsCase> {};

TEST_P(PostRunAdCoins, OnlyARewardedAdvertWatchedToTheEndPays)
{
    // Two things must hold together, a completed result and a rewarded type: the same completion
    // pays 30 for a rewarded advert and 0 for an interstitial.
    EXPECT_EQ(Game::GameStateHome::PostRunAdCoins(GetParam().result, GetParam().type), GetParam().coins);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, PostRunAdCoins,
    testing::Values(AdCoinsCase{"rewardedCompleted", AdShowResult::AD_COMPLETED, AdOfferType::REWARDED, 30},
                    AdCoinsCase{"interstitialCompleted", AdShowResult::AD_COMPLETED, AdOfferType::INTERSTITIAL, 0},
                    AdCoinsCase{"rewardedFailed", AdShowResult::AD_FAILED, AdOfferType::REWARDED, 0},
                    AdCoinsCase{"rewardedRefused", AdShowResult::OFFER_REFUSED, AdOfferType::REWARDED, 0},
                    AdCoinsCase{"noAdvert", AdShowResult::NO_AD_AVAILABLE, std::nullopt, 0}),
    [](const auto& info) { return std::string(info.param.name); });

UIDialogManager& Dialogs() { return Game::Ui()->DialogManager(); }

// Gives the current dialog only while it is showing, is not on its way out and is a T; otherwise
// null. Callers poll it frame by frame, so a dialog that has been answered but is still closing is
// not taken for a new one.
template <typename T>
T* ShownDialog()
{
    UIDialogBase* current = Dialogs().CurrentDialog();
    return current && current->IsShowing() && !current->IsHiding() ? dynamic_cast<T*>(current) : nullptr;
}

// The region comes from the stored record alone: no locale names a currency.
class NoLocaleCurrency {
public:
    NoLocaleCurrency()
    {
        // Copied into a string at once, because the setenv that follows may invalidate the pointer
        // getenv returned.
        if (const char* value = std::getenv("LC_ALL")) m_saved = value;
        setenv("LC_ALL", "C", 1);
    }
    ~NoLocaleCurrency()
    {
        // The optional tells a variable that was unset from one that was set but empty, so each
        // goes back to just what it was.
        if (m_saved) setenv("LC_ALL", m_saved->c_str(), 1);
        else unsetenv("LC_ALL");
    }
    // A copy would put the environment back a second time, when its own life ended.
    NoLocaleCurrency(const NoLocaleCurrency&) = delete;
    NoLocaleCurrency& operator=(const NoLocaleCurrency&) = delete;

private:
    std::optional<std::string> m_saved;
};

struct ConsentCase {
    const char* name;
    const char* record; // the stored "consent" record; none for a new player
    // The questions expected, in order; empty when home gets ready without asking.
    std::vector<std::string> asked;
};

class HomeConsent : public testing::TestWithParam<ConsentCase> {};

// Each question that is still due comes up alone at home, the age first; the age given decides
// whether tracking is asked at all. Home is not ready while one is up.
TEST_P(HomeConsent, AsksTheDueQuestionsOneAtATimeBeforeHomeIsReady)
{
    // Declared before the world, so the locale is fixed before boot and restored only after the
    // world is gone.
    NoLocaleCurrency locale;
    const char* record = GetParam().record;
    game_tests::GameWorld world([record](platform::SettingsStore& store) {
        // A null record leaves the key out of the store, which is how a new player starts.
        if (record) store.SetString("consent", record);
    });
    ASSERT_TRUE(world.Boot());
    ASSERT_TRUE(world.RunUntilLoaded());
    std::vector<std::string> asked;
    // Each answer clears the way for the next question or for home, so one loop both waits and
    // answers.
    for (int frame = 0; frame < 600 && !Game::StateHome().ReadyToStart(); ++frame) {
        world.Frames(1);
        UIDialogConsent* dialog = ShownDialog<UIDialogConsent>();
        if (!dialog) continue;
        // This reads zero while a dialog is up, so the count covers those waiting besides the
        // current one.
        EXPECT_EQ(Dialogs().GetNumDialogsOnStack(), 0) << "one question at a time";
        EXPECT_FALSE(Game::StateHome().ReadyToStart());
        // One dialog class asks both questions; an age slider active in the scene marks the age
        // question.
        if (dialog->AgeSlider()->GetSceneObject().ActiveInHierarchy()) {
            asked.push_back("age");
            // Thirty is old enough for tracking to be asked next where the region calls for it;
            // the stored age of 14 in teenInTheGdpr is asked nothing.
            dialog->AgeSlider()->SetValue(30.0f);
            dialog->OnAgeConfirmButtonPressed();
        } else {
            asked.push_back("tracking");
            dialog->OnTrackingConfirmButtonPressed(true);
        }
        // Stops early if a question keeps coming back after its answer.
        ASSERT_LE(asked.size(), 3u);
    }
    EXPECT_TRUE(Game::StateHome().ReadyToStart());
    EXPECT_EQ(asked, GetParam().asked);
    const LGF::ConsentManager& consent = *LGF::GameLGF::ConsentManager();
    EXPECT_FALSE(consent.IsPromptRequiredAgeGate());
    EXPECT_FALSE(consent.IsPromptRequiredTracking());
}

// The records differ by one value at a time. An age of 30 with tracking 0 is asked about tracking
// under specialRegions 2 but not under 1, and tracking 1 counts as answered. An age of -1 brings
// up the age question, and tracking follows from the answer given there.
INSTANTIATE_TEST_SUITE_P(
    Records, HomeConsent,
    testing::Values(ConsentCase{"newPlayer", nullptr, {"age"}},
                    ConsentCase{"newPlayerInTheGdpr", R"({"age":-1,"tracking":0,"targettedAds":0,"specialRegions":2})",
                                {"age", "tracking"}},
                    ConsentCase{"adultInTheGdprNotAskedAboutTracking",
                                R"({"age":30,"tracking":0,"targettedAds":0,"specialRegions":2})", {"tracking"}},
                    ConsentCase{"teenInTheGdpr", R"({"age":14,"tracking":0,"targettedAds":0,"specialRegions":2})", {}},
                    ConsentCase{"adultWhoAnswered", R"({"age":30,"tracking":1,"targettedAds":0,"specialRegions":2})", {}},
                    ConsentCase{"adultOutsideTheGdpr", R"({"age":30,"tracking":0,"targettedAds":0,"specialRegions":1})",
                                {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A player past the tutorial and the advert play times, who has answered the age question.
void SeedSeasonedPlayer(platform::SettingsStore& store)
{
    game_tests::SeedAnsweredConsent(store);
    // The two lists are matched by position: totalRuns is 3 and gameTimeExTut is 200.
    store.SetString("stats", R"({"m_keys":["totalRuns","gameTimeExTut"],"m_values":[3.0,200.0]})");
}

class HomeAfterRun : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.Boot());
        ASSERT_TRUE(world.RunUntilLoaded());
        ASSERT_TRUE(RunUntilReady());
    }
    bool RunUntilReady(int limit = 300)
    {
        for (int i = 0; i < limit && !Game::StateHome().ReadyToStart(); ++i) world.Frames(1);
        // Asked again after the loop, so readiness reached on the last allowed frame still counts.
        return Game::StateHome().ReadyToStart();
    }
    LGF::AdManager& Ads() { return *LGF::GameLGF::AdManager(); }
    // Only the post-run slot of that type is on, and it is due now.
    void OnlyPostRunSlot(AdOfferType type)
    {
        for (auto& slot : Ads().OfferTiming().offerSlots) {
            // A slot must both serve the postRun placement and be of the wanted type; the others
            // go off, so that no other advert can come in between.
            slot.enabled = slot.HasPlacementSlot("postRun") && slot.AdType() == type;
            slot.initial = 0.0f;
        }
        // Comes after the edits, so that the slots are set up from the changed values.
        Ads().OfferTiming().InitSlots();
    }
    bool RunUntilLoaded(AdOfferType type, int limit = 600)
    {
        // Each type has its own query, and loading goes on as frames pass, so the loop steps
        // frames and asks the query that fits.
        auto loaded = [&] {
            return type == AdOfferType::REWARDED ? Ads().IsRewardedVideoLoaded() : Ads().IsInterstitialLoaded();
        };
        for (int i = 0; i < limit && !loaded(); ++i) world.Frames(1);
        return loaded();
    }
    // A run that ends at once: the character dies as it would in the water.
    void PlayAndDie()
    {
        Game::StateHome().StartGame();
        // These ASSERTs need a helper that returns void, and they end the helper, not the test
        // that called it.
        ASSERT_EQ(Game::StateCurrentId(), "playing");
        world.Frames(5);
        Game::StatePlaying().OnPlayerDie(Game::Player());
        // The results screen stands between the death and home, so the loop tries to continue past
        // it on each frame until home is current.
        for (int i = 0; i < 120 && Game::StateCurrentId() != "home"; ++i) {
            game_tests::GameWorld::ContinuePastResults();
            world.Frames(1);
        }
        ASSERT_EQ(Game::StateCurrentId(), "home");
        // The egg must still be hidden here, since FramesUntilEgg counts from this point to the
        // frame it appears on.
        ASSERT_FALSE(Game::StateHome().HomeEgg()->GetSceneObject().ActiveSelf()) << "the egg hatched";
    }
    void PressKey(platform::Key key)
    {
        // Input scripts are keyed by frame number: the press falls on the next frame and the
        // release on the one after. Nothing happens until the caller steps those frames.
        const std::int64_t next = world.Engine().GetTime().FrameCount() + 1;
        platform::InputScript script;
        script.KeyPress(next, key).KeyRelease(next + 1, key);
        world.Engine().SetInputScript(std::move(script));
    }
    int Coins() const { return Game::Inventory()->GetCurrency(InventoryBopple::CURRENCY_SOFT); }
    bool AdvertShown() { return world.Engine().FindSystem<LGF::AdSdkStandIn>()->Sdk().ShownAd().has_value(); }
    // Steps frames until the home egg is active and returns how many that took, 300 at the most. A
    // missing egg counts as not shown yet.
    int FramesUntilEgg()
    {
        auto eggShown = [] {
            const Egg* egg = Game::StateHome().HomeEgg();
            return egg && egg->GetSceneObject().ActiveSelf();
        };
        int frames = 0;
        while (!eggShown() && frames < 300) {
            world.Frames(1);
            ++frames;
        }
        return frames;
    }

    game_tests::GameWorld world{SeedSeasonedPlayer};
};

struct PostRunCase {
    const char* name;
    AdOfferType slot;
    // Empty for an interstitial, which shows without asking first.
    std::optional<UIDialogManager::DialogResult> answer; // the offer's answer, for a rewarded slot
    std::optional<platform::Key> overlayKey;             // how the player ends the advert
    // The expected change in the balance, not the balance itself.
    int coins;
    bool waited; // the half second after a shown advert
};

// Takes its parameter through WithParamInterface, because TestWithParam would bring in a second
// testing::Test base next to the one in HomeAfterRun.
class PostRunAdvert : public HomeAfterRun, public testing::WithParamInterface<PostRunCase> {};

// Home after a run tries the "postRun" slot: a rewarded one is offered first, an interstitial
// just shows; only a rewarded advert watched to the end pays, and a shown advert is followed
// by a half second before home goes on.
TEST_P(PostRunAdvert, PaysAndWaitsByTheAdvertsOutcome)
{
    const PostRunCase& c = GetParam();
    OnlyPostRunSlot(c.slot);
    // The advert has to be loaded before the run, because home tries the slot right after it.
    ASSERT_TRUE(RunUntilLoaded(c.slot));
    const int coinsBefore = Coins();
    PlayAndDie();

    if (c.answer) {
        UIDialogGeneric* offer = nullptr;
        for (int i = 0; i < 60 && !offer; ++i) {
            world.Frames(1);
            offer = ShownDialog<UIDialogGeneric>();
        }
        ASSERT_NE(offer, nullptr) << "the rewarded offer";
        EXPECT_EQ(offer->Body()->Text(), "It will give you 30 coins!");
        EXPECT_FALSE(Game::StateHome().ReadyToStart());
        // The answer's enum value serves as the button index, so the order of the DialogResult
        // values has to match the order of the buttons.
        offer->Button(static_cast<int>(*c.answer))->Click();
    }
    if (c.overlayKey) {
        for (int i = 0; i < 60 && !AdvertShown(); ++i) world.Frames(1);
        ASSERT_TRUE(AdvertShown()) << "the advert overlay";
        world.Frames(2);
        // Space sees the advert through and Backspace closes it early; of the two rewarded cases
        // only the first pays.
        PressKey(*c.overlayKey);
        for (int i = 0; i < 30 && AdvertShown(); ++i) world.Frames(1);
        EXPECT_FALSE(AdvertShown());
        // The provider settles a closed advert in its own time; the half second counts from then.
        for (int i = 0; i < 300 && (Ads().IsShowingRewardedVideo() || Ads().IsShowingInterstitial()); ++i)
            world.Frames(1);
    }
    // Counting begins once the advert is settled, or right after the click on a refused offer, so
    // the advert's own length stays out of the number.
    const int frames = FramesUntilEgg();
    EXPECT_TRUE(RunUntilReady());
    EXPECT_EQ(Coins(), coinsBefore + c.coins);
    // The egg comes after the powerup row's half second, and after the advert's own before it.
    if (c.waited) {
        // At 60 frames a second two half seconds are about 60 frames and one is about 30. The
        // bounds of 58 and 45 tell the two apart with some slack.
        EXPECT_GE(frames, 58);
    } else {
        EXPECT_LE(frames, 45);
    }
}

// A rewarded advert closed early brings neither coins nor the extra wait, while an interstitial
// pays nothing and still has the wait.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, PostRunAdvert,
    testing::Values(PostRunCase{"rewardedWatched", AdOfferType::REWARDED, UIDialogManager::DialogResult::YES,
                                platform::Key::Space, 30, true},
                    PostRunCase{"rewardedClosedEarly", AdOfferType::REWARDED, UIDialogManager::DialogResult::YES,
                                platform::Key::Backspace, 0, false},
                    PostRunCase{"rewardedRefused", AdOfferType::REWARDED, UIDialogManager::DialogResult::NO,
                                std::nullopt, 0, false},
                    PostRunCase{"interstitial", AdOfferType::INTERSTITIAL, std::nullopt, platform::Key::Space, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The revive offer goes to a run that earns one, and only while a rewarded advert is ready.
TEST_F(HomeAfterRun, TheReviveOfferNeedsAGoodRunAndAReadyAdvert)
{
    Game::StateHome().StartGame();
    ASSERT_EQ(Game::StateCurrentId(), "playing");
    ::Player& player = *Game::Player();
    using Playing = Game::GameStatePlaying;
    // Gathers the facts afresh at each call, so its answer follows the score and the attempts as
    // they change below.
    auto earned = [&player] { return Playing::AllowAdToRevive(Playing::ReviveFactsFor(player)); };
    EXPECT_FALSE(earned()) << "score 0 on a first attempt earns none";

    // A few pillars along, on the fifth try at this section: better than the last run.
    ::Level& level = *Game::Level();
    // Reports each spawned chunk as touched, which raises the score without a single jump.
    for (LevelChunk* pillar : level.ChunkManager()->GetSpawnedChunks()) level.OnChunkTouched(*pillar);
    ASSERT_GT(level.GetScore(), Game::PlayerProgress()->PrevScore());
    EXPECT_FALSE(earned()) << "too few attempts for a short run";
    // Nothing but the attempts changes between the refusal above and the grant below, so they
    // alone tip the decision.
    Game::PlayerProgress()->SetNumAttemptsAtSection(Playing::MIN_REVIVE_ATTEMPTS + 1);
    ASSERT_TRUE(earned());
    EXPECT_FALSE(Game::GameStatePlaying::ReviveOfferFor(player)) << "no advert loaded yet";
    ASSERT_TRUE(RunUntilLoaded(AdOfferType::REWARDED));
    // The same earned run as before the wait; the loaded advert is what makes the difference.
    const auto offer = Game::GameStatePlaying::ReviveOfferFor(player);
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->Id(), "offerReviveRewarded");
}

struct RatingCase {
    const char* name;
    int button;
    LGF::AppRatingState state;
};

class RatingAnswer : public HomeAfterRun, public testing::WithParamInterface<RatingCase> {};

// The rating question's three buttons: rate now, never, later.
TEST_P(RatingAnswer, GoesToTheRatingRecord)
{
    Game::Instance()->ShowAppRatingDialog();
    UIDialogGeneric* dialog = nullptr;
    // The dialog comes up over the next frames, so it is polled for and not expected at once.
    for (int i = 0; i < 30 && !dialog; ++i) {
        world.Frames(1);
        dialog = ShownDialog<UIDialogGeneric>();
    }
    ASSERT_NE(dialog, nullptr);
    dialog->Button(GetParam().button)->Click();
    world.Frames(30);
    const LGF::AppRating& rating = *LGF::GameLGF::Rating();
    EXPECT_EQ(rating.State(), GetParam().state);
    if (GetParam().state == LGF::AppRatingState::REMIND_ME) {
        // "Later" moves the next prompt one interval beyond the present total, so it is points,
        // not time, that bring the question back. No points are scored between the click and this
        // check, so the total is still the one used.
        EXPECT_FLOAT_EQ(rating.NextRatingPrompt(),
                        static_cast<float>(rating.PromptInterval() + Game::PlayerProgress()->TotalScore()));
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, RatingAnswer,
                         testing::Values(RatingCase{"ok", 0, LGF::AppRatingState::RATED},
                                         RatingCase{"no", 1, LGF::AppRatingState::DONT_RATE},
                                         RatingCase{"later", 2, LGF::AppRatingState::REMIND_ME}),
                         [](const auto& info) { return std::string(info.param.name); });

// The player said "later" at a total of 5 and has 40 now: home after a run asks again, once
// the egg is in and before the title.
TEST(HomeRatingPrompt, ComesAtHomeAfterARunWhenDue)
{
    // Builds its own world, because the one in HomeAfterRun is tied to its seed and this test
    // needs two more records in the store before boot.
    game_tests::GameWorld world([](platform::SettingsStore& store) {
        SeedSeasonedPlayer(store);
        store.SetString("appRating", R"({"state":2,"nextRatingPrompt":5.0})");
        store.SetString("playerProgress", R"({"totalScore":40})");
    });
    ASSERT_TRUE(world.Boot());
    ASSERT_TRUE(world.RunUntilLoaded());
    for (int i = 0; i < 300 && !Game::StateHome().ReadyToStart(); ++i) world.Frames(1);
    ASSERT_TRUE(Game::StateHome().ReadyToStart());
    // The prompt is already due here, 40 being past 5, so its absence shows that start-up alone
    // does not ask.
    EXPECT_EQ(ShownDialog<UIDialogGeneric>(), nullptr) << "not at start-up";

    Game::StateHome().StartGame();
    world.Frames(5);
    Game::StatePlaying().OnPlayerDie(Game::Player());
    UIDialogGeneric* dialog = nullptr;
    // One loop covers both the results screen and the time at home, and looks for the dialog after
    // each frame.
    for (int i = 0; i < 300 && !dialog; ++i) {
        game_tests::GameWorld::ContinuePastResults();
        world.Frames(1);
        dialog = ShownDialog<UIDialogGeneric>();
    }
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Game::StateCurrentId(), "home");
    // The rating question shares its dialog class with other questions, such as the advert offer,
    // so the text has to tell them apart.
    EXPECT_NE(dialog->Body()->Text().find("rate the game"), std::string::npos) << dialog->Body()->Text();
}

} // namespace
