/*
 * Plays the revive offer through a booted game host, from the advert settings in the asset folder
 * to the result the caller gets. The test waits until the revive slot has a ready offer, queues a
 * key press, starts CoShowAdOffer as a routine and steps frames until the callback fires. On the
 * way it watches that game input is blocked and that the overlay is drawn, and afterwards that
 * nothing is left running or blocked.
 */
#include "../host/ServicesTestWorld.h"

#include "core/host/AdSdkStandIn.h"
#include "platform/data/AssetPaths.h"
#include "platform/engine/Engine.h"
#include "platform/engine/InputScript.h"
#include "platform/video/Renderer.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdsDefines.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using LGF::AdManager;
using Result = AdManager::AdShowResult;
using platform::Key;

std::string ShippedAdSettings()
{
    // A file that cannot be opened gives an empty string here, not an error.
    std::ifstream file(platform::AssetPaths::DefaultRoot() / "settings" / "adSettings.json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

struct ReviveCase {
    const char* name;
    std::optional<Key> key; // pressed a second into the advert; none lets it run out
    Result expected;
    double minSeconds; // from the show to the result
    double maxSeconds;
};

class AdRevivePlay : public ::testing::TestWithParam<ReviveCase> {};

// The game's host on the shipped advert settings: the SDK fills, the revive slot is due at
// once, and the revive flow shows its offer through the desktop overlay.
TEST_P(AdRevivePlay, TheOverlayEndsTheAdvertAsItsKeySays)
{
    const ReviveCase& c = GetParam();
    services_tests::ServicesTestWorld world;
    // Written before Boot, so that the host starts on these settings.
    world.WriteSettings("adSettings", ShippedAdSettings());
    ASSERT_TRUE(world.Boot());
    ASSERT_TRUE(world.RunUntil([&] { return world.Host() && world.Host()->IsInited(); }));
    AdManager* ads = LGF::GameLGF::AdManager();
    ASSERT_NE(ads, nullptr);
    std::optional<AdManager::TimingSlot> offer;
    // The device clock moves with the frames, as on a phone; the SDK's callbacks of the last
    // frame have all arrived before the next one starts.
    auto* standIn = world.Engine().FindSystem<LGF::AdSdkStandIn>();
    ASSERT_NE(standIn, nullptr);
    auto tick = [&] {
        // 17 ms is a little more than a sixtieth of a second, so the device clock runs slightly
        // ahead of the frames.
        world.Clock().Advance(std::chrono::milliseconds(17));
        standIn->Sdk().WaitForEvents();
    };
    ASSERT_TRUE(world.RunUntil([&] {
        tick();
        offer = ads->GetNextReadyAdOffer(AdsDefines::AdSlots::REVIVE, AdManager::AdSelectionType::MOST_OVERDUE);
        return offer.has_value();
    }, 1200)) << "a rewarded advert loads a few seconds in";
    EXPECT_EQ(offer->id, AdsDefines::OfferIds::OFFER_REVIVE);

    platform::Engine& engine = world.Engine();
    std::vector<std::string> sounds;
    ads->OnAdEvent.Subscribe([&](LGF::AdOfferType, LGF::AdEventType e) { sounds.push_back(std::to_string(int(e))); });

    const std::int64_t start = engine.GetTime().FrameCount();
    if (c.key) {
        platform::InputScript script;
        // The times are absolute frame numbers: one second after the start, held for two frames.
        script.KeyPress(start + 60, *c.key).KeyRelease(start + 62, *c.key);
        engine.SetInputScript(std::move(script));
    }
    std::optional<Result> result;
    std::int64_t resultFrame = 0;
    ads->AcknowledgeOfferShown(offer->id);
    auto routine = engine.GetScheduler().Start(ads->CoShowAdOffer(offer, [&](Result r, std::optional<LGF::AdOfferType>) {
        result = r;
        // Taken inside the callback, so the extra frames run later do not count in the measured
        // time.
        resultFrame = engine.GetTime().FrameCount();
    }));
    // This can only turn false, and it stays true if the overlay is never seen; the screenshot
    // flag is what proves that it was up.
    bool blockedWhileUp = true;
    bool screenshot = false;
    ASSERT_TRUE(world.RunUntil(
        [&] {
            tick();
            // Tried on each frame with the overlay up until one save succeeds.
            if (standIn->Sdk().ShownAd() && standIn->Overlay().IsShowing() && !screenshot)
                screenshot = engine.Renderer().SaveScreenshot((world.DataFolder() / "advert.png").string());
            if (standIn->Sdk().ShownAd() && standIn->Overlay().IsShowing())
                blockedWhileUp = blockedWhileUp && engine.GetInput().IsBlocked()
                                 && !engine.GetInput().KeyDown(Key::Space);
            return result.has_value();
        },
        900));
    // Gives the flow 1.5 seconds to finish after the result before the routine, the offer and the
    // input block are checked.
    world.Frames(90);
    EXPECT_EQ(*result, c.expected);
    const double seconds = double(resultFrame - start) / 60.0;
    EXPECT_GE(seconds, c.minSeconds);
    EXPECT_LE(seconds, c.maxSeconds);
    EXPECT_TRUE(blockedWhileUp) << "no input reaches the game while the advert is up";
    EXPECT_TRUE(screenshot) << "the overlay drew a frame";
    if (const char* keep = std::getenv("BOPPLE_KEEP_AD_SCREENSHOT"))
        std::filesystem::copy_file(world.DataFolder() / "advert.png", keep, std::filesystem::copy_options::overwrite_existing);
    ASSERT_GE(sounds.size(), 2u);
    EXPECT_EQ(sounds.front(), "1") << "the sound facade mutes at SHOW";
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_FALSE(ads->IsOfferDue(offer->id)) << "the accept push-back applied";
    EXPECT_FALSE(engine.GetInput().IsBlocked());
}

// The windows count from the show, and the key comes one second in. Space and Backspace end the
// advert about a second after the key, F almost at once, and without a key it ends about six
// seconds after the show.
const ReviveCase kReviveCases[] = {
    {"SpaceCompletes", Key::Space, Result::AD_COMPLETED, 1.9, 2.3},
    {"BackspaceClosesWithoutReward", Key::Backspace, Result::AD_FAILED, 1.9, 2.3},
    {"FFailsToShowAndIsRewarded", Key::F, Result::AD_COMPLETED, 0.9, 1.3},
    {"NoKeyEndsByItselfAfterFiveSeconds", std::nullopt, Result::AD_COMPLETED, 5.9, 6.3},
};
INSTANTIATE_TEST_SUITE_P(Table, AdRevivePlay, ::testing::ValuesIn(kReviveCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
