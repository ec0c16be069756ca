/*
 * Checks that a settings asset reads and writes its record as JSON under its own key in the
 * running host's store, and that without a host it falls back to default values and logs both the
 * load and the save.
 */
#include "core/save/StateSaveContainerSO.h"

#include "../host/TestHost.h"
#include "platform/log/LogCapture.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

struct PrizeRecord : LGF::StateSaveBase {
    int m_plays = 0;
    static constexpr auto Fields() { return std::tuple(platform::Field("m_plays", &PrizeRecord::m_plays)); }
};

// A settings asset that owns one record, as the prize manager does.
class PrizeAsset : public LGF::StateSaveContainerSO<PrizeRecord> {
public:
    PrizeAsset() : StateSaveContainerSO("Prizes") {}
};

} // namespace

TEST(StateSaveContainerSO, GoesThroughTheHostsStore)
{
    host_tests::HostWorld world("Test.RecordingHost");
    ASSERT_TRUE(world.Boot());
    // The field defaults to 0, so a 4 after LoadState can only have come from this stored text.
    world.Store().SetString("Prizes", R"({"m_plays":4})");

    PrizeAsset asset;
    asset.LoadState();
    EXPECT_EQ(asset.State().m_plays, 4);
    asset.State().m_plays = 5;
    asset.SaveState();
    EXPECT_EQ(world.Store().GetString("Prizes", ""), R"({"m_plays":5})");
}

TEST(StateSaveContainerSO, WithoutAHostStartsFreshAndSaysSo)
{
    // The fallback needs the game instance to be null, so the test stops here if one is still
    // alive.
    ASSERT_EQ(LGF::GameLGF::InstanceLGF(), nullptr);
    platform::LogCapture log;
    PrizeAsset asset;
    asset.LoadState();
    EXPECT_EQ(asset.State().m_plays, 0);
    asset.SaveState();
    EXPECT_TRUE(log.Contains("Save: no game to load \"Prizes\" from, using a fresh record"));
    EXPECT_TRUE(log.Contains("Save: no game to save \"Prizes\" to"));
}
