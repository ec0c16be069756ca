/*
 * Plays the debug provider's fake rewarded advert in a headless engine and checks that it ends
 * with the right result, by running out or by a key press. Each case goes the whole way through
 * the manager: automatic fetch, load, show, result callback and removal of the advert from the
 * scene.
 */
#include "services/ads/AdProviderDebug.h"

#include "ManualAdTime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/InputScript.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Label.h"
#include "services/ads/AdManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using LGF::AdManager;
using Result = AdManager::AdShowResult;
using platform::Key;

struct DebugCase {
    const char* name;
    std::optional<Key> key;
    Result expected;
    int maxFrames; // from the show to the result
};

class DebugProvider : public ::testing::TestWithParam<DebugCase> {};

TEST_P(DebugProvider, FakeRewardedAdvertEndsByTimeOrKey)
{
    const DebugCase& c = GetParam();
    platform::Engine engine(platform::EngineOptions::Headless());
    adtest::ManualAdTime time;
    AdManager manager;
    auto settings = std::make_unique<LGF::AdConfigMobileSdk>();
    LGF::AdOfferTimingConfig::TimingSlot slot;
    slot.id = "r";
    slot.adType = LGF::AdOfferType::REWARDED;
    settings->m_offerTimingDefaults.offerSlots.push_back(slot);
    manager.PreInit(std::move(settings), time);
    auto owned = std::make_unique<LGF::AdProviderDebug>(engine);
    std::vector<bool> debugAd;
    owned->SetDebugAdFunction([&](bool shown) { debugAd.push_back(shown); });
    manager.Init(std::move(owned), nullptr);
    // One step drives the engine, the clock and the manager by the same amount; leaving one out
    // would let key input, load delays or timeouts drift apart.
    auto frame = [&] {
        engine.RunFrame(1.0f / 60.0f);
        time.Advance(1.0 / 60.0);
        manager.UpdateAds(1.0f / 60.0f);
    };
    int frames = 0;
    // The limit of 600 frames, 10 s, turns a load that never finishes into a failed check instead
    // of an endless loop.
    while (!manager.IsRewardedVideoLoaded() && frames < 600) {
        frame();
        ++frames;
    }
    // Seven seconds is 420 frames; the 2 taken off allow for rounding in the summed steps.
    EXPECT_GE(frames, (3 + 4) * 60 - 2) << "fetched at 3 s, loaded 4 s later";
    ASSERT_TRUE(manager.IsRewardedVideoLoaded());

    std::optional<Result> result;
    manager.ShowRewardedVideo([&](Result r) { result = r; });
    const std::int64_t start = engine.GetTime().FrameCount();
    // Input is scheduled by absolute frame number, so the start is read right after the show. The
    // key goes down 30 frames in, and the limit of 35 leaves a few frames for the result.
    if (c.key) engine.SetInputScript(platform::InputScript().KeyPress(start + 30, *c.key).KeyRelease(start + 31, *c.key));
    frame();
    auto* label = engine.GetScene().FindComponent<platform::Label>(true);
    ASSERT_NE(label, nullptr) << "the debugAd template is up";
    EXPECT_EQ(label->Text(), "Watch an AD! \n REWARDED");
    int shown = 0;
    while (!result && shown < 300) {
        frame();
        ++shown;
    }
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, c.expected);
    EXPECT_LE(shown, c.maxFrames);
    // Runs one more frame after the result before looking for the label, so that the removal can
    // take effect.
    frame();
    EXPECT_EQ(engine.GetScene().FindComponent<platform::Label>(true), nullptr) << "the fake advert is gone";
    EXPECT_EQ(debugAd, (std::vector<bool>{true, false}));
    EXPECT_FALSE(manager.IsShowingRewardedVideo());
}

// Two seconds is 120 frames, and the limit of 125 adds a small margin.
const DebugCase kDebugCases[] = {
    {"RunsOutAfterTwoSeconds", std::nullopt, Result::AD_COMPLETED, 125},
    {"SpaceFinishes", Key::Space, Result::AD_COMPLETED, 35},
    {"BackspaceFails", Key::Backspace, Result::AD_FAILED, 35},
};
INSTANTIATE_TEST_SUITE_P(Table, DebugProvider, ::testing::ValuesIn(kDebugCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
