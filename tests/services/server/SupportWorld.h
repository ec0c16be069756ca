/*
 * Builds a small, fully fixed game state for support-report tests and hands it out through
 * Sources(). The constructor fills the device, clock, statistics, player, inventory and log in a
 * set order, and the expected reports depend on that order. Sources() returns pointers into the
 * world, so the world must outlive whatever reads them.
 */
#pragma once

#include "core/save/GameSave.h"
#include "core/stats/StatsSet.h"
#include "core/time/TimeManager.h"
#include "platform/engine/Clock.h"
#include "platform/services/device/DeviceBridge.h"
#include "platform/storage/MemorySettingsStore.h"
#include "progress/inventory/InventoryBopple.h"
#include "progress/record/PlayerProgress.h"
#include "services/server/SupportLogging.h"
#include "services/server/SupportSources.h"
#include "support/TestPaths.h"

#include <chrono>
#include <fstream>
#include <memory>
#include <string>

namespace server_tests {

// A heads catalogue small enough to read in a golden text.
inline const char* SUPPORT_CATALOG = R"({
  "m_catalog": {"Catalog": [
    {"Id": "tovrin", "ItemClass": "head", "CustomData": "{\"dist\":0,\"set\":\"makers\",\"cardNumber\":1}"},
    {"Id": "odela", "ItemClass": "head", "CustomData": "{\"set\":\"makers\",\"cardNumber\":2}"},
    {"Id": "revive", "ItemClass": "powerup", "IsStackable": true, "IsConsumable": true},
    {"Id": "highJump", "ItemClass": "powerup", "IsStackable": true, "IsConsumable": true},
    {"Id": "shield", "ItemClass": "powerup", "IsStackable": true, "IsConsumable": true},
    {"Id": "magnet", "ItemClass": "powerup", "IsStackable": true, "IsConsumable": true},
    {"Id": "slowMo", "ItemClass": "powerup", "IsStackable": true, "IsConsumable": true}
  ]},
  "m_sets": [{"id": "makers", "eggSprite": "", "cardIcon": "sprites/Sets/makers.svg"}]
})";

// Every fact a support report holds, fixed: who, the build, the language, the device, the
// clocks (synced 90 s ahead of the device), statistics, the player record, coins, owned items
// and two support log lines.
class SupportWorld {
public:
    // 2024-05-10 10:00:00.250 UTC; the device's local time is an hour ahead.
    static constexpr auto START = std::chrono::sys_days{std::chrono::year{2024} / 5 / 10} + std::chrono::hours{10} +
                                  std::chrono::milliseconds{250};

    // `synced`: the clock has had a server time, 90 s ahead of the device.
    explicit SupportWorld(bool synced = true)
    {
        // The temporary stream closes at the end of this statement, so the name is on disk before
        // the DeviceBridge is built. Reports are expected to show it without the newline.
        std::ofstream(folder.Path() / "product_name") << "Pebble Phone 7\n";
        platform::DeviceBridgeSettings settings;
        settings.productNameFile = folder.Path() / "product_name";
        device = std::make_unique<platform::DeviceBridge>(settings);
        // START is 10:00:00.250, so 10:01:30.250 puts the server 90 s ahead. Without this call the
        // world stands for a device that never had a server time.
        if (synced) time.SyncServerTime(platform::DateTime(2024, 5, 10, 10, 1, 30, 250, platform::DateTimeKind::Utc));

        // The order of these two calls is the order of the keys in the report.
        stats.AddNewStat("totalRuns", 12.0f);
        stats.AddNewStat("bestScore", 340.5f);
        player.totalScore = 4210;
        player.highScore = 340;
        player.prizeTokens = 3;
        player.currentSection = 2;

        inventory = InventoryBopple::FromJson(SUPPORT_CATALOG);
        inventory->Init();
        // Awards follow Init, and their order is the order in which the report lists the items.
        inventory->AwardItem("revive", 3);
        inventory->AwardItem("odela", 1);
        inventory->AddCurrency(75);

        // The logger asks for the time through this, so the world must not be moved or copied
        // while it is in use. Each change of gameSeconds below sets the stamp of the next line.
        logging.UseGameTime([this] { return gameSeconds; });
        gameSeconds = 1.5;
        logging.Log("Prize timer reset");
        gameSeconds = 62.25;
        logging.Log("RequestNetworkTimeUpdate");
    }

    SupportSources Sources() const
    {
        SupportSources sources;
        sources.uid = "user-7f3a";
        sources.version = "1.4.2 142-57";
        sources.language = "de";
        // Plain pointers to members: the world keeps ownership, and later changes to it show
        // through sources already handed out.
        sources.device = device.get();
        sources.time = &time;
        sources.stats = &stats;
        sources.player = &player;
        sources.inventory = inventory.get();
        sources.logging = &logging;
        return sources;
    }

    // Points time requests at this machine with a limit of 200 ms, so a test neither depends on a
    // network time server nor waits long for one.
    static platform::SntpSettings NoNetworkTime()
    {
        platform::SntpSettings settings;
        settings.host = "127.0.0.1";
        settings.port = 9; // discard: nothing answers
        settings.limit = std::chrono::milliseconds(200);
        return settings;
    }

    // Declaration order matters from here on: `save` is built on `store`, and `time` takes both
    // `save` and `clock`, so each must come after what it uses.
    testing_support::TempDir folder;
    platform::ManualClock clock{START, std::chrono::hours(1)};
    platform::MemorySettingsStore store;
    LGF::GameSave save{store};
    LGF::TimeManager time{"timeManager", save, clock, NoNetworkTime()};
    // Held by pointer because it can be built only after the constructor has written the product
    // name file.
    std::unique_ptr<platform::DeviceBridge> device;
    LGF::StatsSet stats;
    PlayerProgress player;
    std::unique_ptr<InventoryBopple> inventory;
    SupportLogging logging;
    double gameSeconds = 0.0;
};

} // namespace server_tests
