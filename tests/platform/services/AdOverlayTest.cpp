/*
 * Runs a headless engine with the advert overlay on top of a simulated advert SDK, and checks who
 * gets the input while an advert is up. The fixture loads a rewarded advert, shows it, and steps
 * the engine one frame at a time, pumping the SDK's events after each frame. Scripted input is
 * placed on frame numbers counted from the current frame. Two records tell the outcome: kinds
 * holds the events the advert raised, and game.seen holds the input that reached the game.
 */
#include "platform/services/ads/AdOverlay.h"

#include "OverlayTestGame.h"
#include "platform/services/ads/AdRequestBuilder.h"
#include "platform/services/ads/AdSdkSimulator.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace platform {
// Only declared here; the definition stands with the simulator's tests, and both must be linked
// into one program. It has to be in the enum's own namespace for GoogleTest to find it when
// printing a failed comparison.
void PrintTo(AdEventKind kind, std::ostream* os);
}

namespace {

using namespace overlay_test;
using K = AdEventKind;

constexpr float FRAME = 1.0f / 60.0f;
// Short enough to reach in about 120 frames, yet longer than the few frames the key tests run, so
// there it is the key and not the timeout that ends the advert.
constexpr double AUTO_RESOLVE_SECONDS = 2.0;
const Vector2 TAP_POINT{135, 240};

class AdOverlayTest : public ::testing::Test {
protected:
    // Pumped delivery holds events back until Frames asks for them, so the frame after which an
    // event shows up is predictable. The function is static because sdk is initialised from it
    // while the fixture is still being built.
    static AdSimulatorSettings Settings()
    {
        AdSimulatorSettings settings;
        settings.delivery = CallbackDelivery::Pumped;
        settings.autoResolveSeconds = AUTO_RESOLVE_SECONDS;
        return settings;
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            // Nothing here calls sdk.Update, so the load delay and the auto-resolve time have to
            // advance inside RunFrame. Pumping afterwards delivers what that frame caused before
            // the test looks at kinds.
            engine.RunFrame(FRAME);
            sdk.PumpEvents();
        }
    }
    std::int64_t Frame() { return engine.GetTime().FrameCount(); }

    // A rewarded advert that has filled and waits to be shown.
    void LoadRewarded()
    {
        AdScript script;
        script.loadDelaySeconds = 0.1;
        script.show = AdShowOutcome::Interactive;
        sdk.ScriptNext(AdType::Rewarded, script);
        ad = sdk.CreateRewarded("unit-rewarded-test");
        ad->SetListener([this](const AdEvent& event) { kinds.push_back(event.kind); });
        ad->Load(AdRequestBuilder().Build());
        // The 0.1 s load delay takes about 6 frames at 1/60 s, so 10 leave a margin.
        Frames(10);
        ASSERT_TRUE(ad->IsLoaded());
        ASSERT_EQ(kinds, std::vector<K>{K::Loaded});
        // Cleared so that a test compares only what happens after loading.
        kinds.clear();
    }

    // Shows it as the game would and runs a frame, so the overlay is up.
    void ShowRewarded()
    {
        LoadRewarded();
        ad->Show();
        Frames(1);
        ASSERT_EQ(kinds, std::vector<K>{K::Opened});
        ASSERT_TRUE(overlay.IsShowing());
        kinds.clear();
    }

    // Members are built in this order and destroyed in reverse. The overlay system is handed the
    // SDK, so sdk has to exist before engine and outlive it.
    AdSdkSimulator sdk{Settings()};
    Engine engine{HeadlessOptions()};
    AdOverlay& overlay = engine.AddSystem<AdOverlay>(engine, sdk);
    InputProbe& game = engine.GetScene().CreateObject("game").AddComponent<InputProbe>();
    std::shared_ptr<AdObject> ad;
    std::vector<K> kinds;
};

// One key that ends an advert, with the events expected after Opened; name also becomes part of
// the test's name.
struct KeyCase {
    const char* name;
    Key key;
    std::vector<K> afterKey;
};

void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

// AdOverlayTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AdOverlayKeys : public AdOverlayTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(AdOverlayKeys, EndTheAdWhileTheGameSeesNoInputAtAll)
{
    ShowRewarded();
    EXPECT_TRUE(engine.GetInput().IsBlocked());
    // Script frames count from here: Frames(2) runs f + 1 and f + 2 with the tap, Frames(5) runs f
    // + 3 to f + 7 with the key's press and release, and the last Frames(1) runs f + 8 with the
    // second tap.
    const auto f = Frame();
    engine.SetInputScript(InputScript()
                              .Tap(f + 1, TAP_POINT)
                              .KeyPress(f + 3, GetParam().key)
                              .KeyRelease(f + 5, GetParam().key)
                              .Tap(f + 8, TAP_POINT));
    Frames(2);
    EXPECT_TRUE(sdk.ShownAd().has_value()) << "a tap does not end the advert";
    Frames(5);
    EXPECT_EQ(kinds, GetParam().afterKey);
    EXPECT_FALSE(sdk.ShownAd().has_value());
    EXPECT_FALSE(overlay.IsShowing());
    EXPECT_FALSE(engine.GetInput().IsBlocked());
    // The input is unblocked once the advert is gone, but the key stays down until f + 5. The rest
    // of that press must not reach the game either.
    EXPECT_EQ(game.seen, std::vector<std::string>{}) << "neither the tap nor the key reached the game";

    Frames(1);
    EXPECT_EQ(game.seen, (std::vector<std::string>{fmt::format("{} update pointer down", f + 8),
                                                   fmt::format("{} update pointer held", f + 8),
                                                   fmt::format("{} late pointer down", f + 8),
                                                   fmt::format("{} late pointer held", f + 8)}))
        << "after the advert the game has its input back";
}

INSTANTIATE_TEST_SUITE_P(EachKey, AdOverlayKeys,
                         ::testing::Values(KeyCase{"Space", Key::Space, {K::RewardEarned, K::Closed}},
                                           KeyCase{"Backspace", Key::Backspace, {K::Closed}},
                                           KeyCase{"F", Key::F, {K::FailedToShow}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdOverlayTest, KeysPressedTogetherAreAllTakenAndTheFirstInTheMapDecides)
{
    ShowRewarded();
    const auto f = Frame();
    // Neither key is released, so both are still down on the second frame, after the advert has
    // closed. The game must not see them there either.
    engine.SetInputScript(InputScript().KeyPress(f + 1, Key::F).KeyPress(f + 1, Key::Backspace));
    Frames(2);
    EXPECT_EQ(kinds, std::vector<K>{K::Closed}) << "Backspace comes before F";
    EXPECT_EQ(game.seen, std::vector<std::string>{});
}

TEST_F(AdOverlayTest, KeysMeanNothingWithoutAnAdOnScreen)
{
    // Loaded but not shown: the overlay must leave Space alone, though it would earn the reward
    // with an advert on screen.
    LoadRewarded();
    const auto f = Frame();
    engine.SetInputScript(InputScript().KeyPress(f + 1, Key::Space));
    Frames(1);
    EXPECT_EQ(game.seen, (std::vector<std::string>{fmt::format("{} update Space down", f + 1),
                                                   fmt::format("{} update Space held", f + 1),
                                                   fmt::format("{} late Space down", f + 1),
                                                   fmt::format("{} late Space held", f + 1)}));
    EXPECT_FALSE(engine.GetInput().IsBlocked());
}

TEST_F(AdOverlayTest, ThePressThatShowsTheAdDoesNotEndIt)
{
    LoadRewarded();
    game.onUpdate = [this](const Input& input) {
        if (input.KeyDown(Key::Space) && ad->IsLoaded()) ad->Show();
    };
    const auto f = Frame();
    // The game shows the advert on f + 1 with the same key that would complete it. That press must
    // not count, so after f + 3 only Opened has come; the fresh press on f + 4 earns the reward.
    engine.SetInputScript(
        InputScript().KeyPress(f + 1, Key::Space).KeyRelease(f + 2, Key::Space).KeyPress(f + 4, Key::Space));
    Frames(3);
    EXPECT_EQ(kinds, std::vector<K>{K::Opened});
    EXPECT_TRUE(sdk.ShownAd().has_value());
    Frames(1);
    EXPECT_EQ(kinds, (std::vector<K>{K::Opened, K::RewardEarned, K::Closed}));
    EXPECT_FALSE(sdk.ShownAd().has_value());
}

TEST_F(AdOverlayTest, EndsByItselfOnUnscaledTimeWhileTheGameIsPaused)
{
    // Set before loading, so the load delay has to pass on unscaled time as well.
    engine.GetTime().SetTimeScale(0.0f);
    ShowRewarded();
    const double pausedAt = engine.GetTime().SinceStart();
    const int framesToEnd = static_cast<int>(AUTO_RESOLVE_SECONDS * 60.0);
    // 2.0 s is 120 frames. With the frame in ShowRewarded, 115 more make 116, or about 1.93 s,
    // still short of the limit; the next 10 bring it to 126, or 2.1 s.
    Frames(framesToEnd - 5);
    EXPECT_TRUE(sdk.ShownAd().has_value());
    EXPECT_TRUE(kinds.empty());
    EXPECT_TRUE(engine.GetInput().IsBlocked());
    Frames(10);
    EXPECT_EQ(kinds, (std::vector<K>{K::RewardEarned, K::Closed}));
    EXPECT_FALSE(sdk.ShownAd().has_value());
    EXPECT_FALSE(engine.GetInput().IsBlocked());
    EXPECT_EQ(engine.GetTime().SinceStart(), pausedAt) << "the game's clock stood still throughout";
}

TEST_F(AdOverlayTest, DrawsADimmedWindowWithThePanelOverTheGame)
{
    engine.Renderer().SetScreenSize(540, 960); // the game's window
    engine.SetClearColor(0.0f, 1.0f, 0.0f);
    // Loads without showing, so that a picture of the bare game can be taken first.
    LoadRewarded();
    PixelImage plain = engine.Renderer().ReadPixels();
    ASSERT_EQ(plain.width, 540);
    EXPECT_TRUE(Near(plain.At(2, 2), Color(0, 1, 0))) << "no overlay before the advert";

    ad->Show();
    Frames(1);
    const PixelImage frame = engine.Renderer().ReadPixels();
    SaveShot(engine.Renderer(), "ad_overlay.png");
    const Color backdrop = frame.At(2, 2);
    EXPECT_LT(backdrop.g, 0.35f) << "the game is dimmed";
    EXPECT_GT(backdrop.g, 0.1f) << "but still shows through";

    // Down the middle: backdrop, then the panel's gold bar (a rewarded advert), then the panel.
    const int middle = frame.width / 2;
    // Walks down from the top edge to the first row that differs from the backdrop, which is where
    // the panel begins. This works because the game draws one flat colour. The assertion after it
    // stops the test if no panel is found in the upper half.
    int y = 0;
    while (y < frame.height && Near(frame.At(middle, y), backdrop)) ++y;
    ASSERT_LT(y, frame.height / 2);
    // Samples one row below the edge, where the bar's colour is less likely to be blended with the
    // backdrop.
    EXPECT_TRUE(Near(frame.At(middle, y + 1), Color(0.95f, 0.72f, 0.18f), 0.08f)) << "gold accent at " << y;
    EXPECT_TRUE(Near(frame.At(frame.width / 10, frame.height / 2), Color(0.13f, 0.15f, 0.2f), 0.06f)) << "panel";
    EXPECT_GT(BrightPixels(frame, 0, y, frame.width, frame.height - y), 300) << "the panel's text";

    engine.SetInputScript(InputScript().KeyPress(Frame() + 1, Key::Backspace));
    Frames(1);
    EXPECT_TRUE(Near(engine.Renderer().ReadPixels().At(2, 2), Color(0, 1, 0))) << "gone with the advert";
}

} // namespace
