/*
 * Exercises a currency whose balance is the sum of three parts: what the server has, what changed
 * locally, and what was sent but not yet confirmed. Changes go into the local part, a sync request
 * moves that part to the sent one, and the initial sync takes the server's number and settles what
 * had been sent. The sum is cut to the range from 0 to INT_MAX only when it is read, while the
 * parts keep their sign. Loading falls back to a starting balance when the stored text is no
 * usable record.
 */
#include "../support/StoreHost.h"

#include "core/save/GameSave.h"
#include "platform/log/LogCapture.h"
#include "progress/inventory/ServerCurrency.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using progress_tests::HostFixture;

class Coins : public ::testing::Test {
protected:
    // Each call builds a new object from the store, so a second Load sees only what Save has
    // written. The 200 is the starting balance.
    ServerCurrency Load() { return ServerCurrency::Load(host.Save(), "SO", 200); }

    HostFixture host;
};

TEST_F(Coins, AFirstStartHas200AndKeepsChangesInTheLocalPart)
{
    ServerCurrency coins = Load();
    EXPECT_EQ(coins.Balance(), 200);
    coins.ModifyBalance(15, "session");
    coins.ModifyBalance(-100, "session");
    // 200 + 15 - 100 = 115. The server part stays at 200 and the local part alone carries the -85.
    EXPECT_EQ(coins.Balance(), 115);
    coins.Save(host.Save());
    EXPECT_EQ(host.Store().GetString("SO", ""), R"({"serverBal":200,"localBal":-85,"syncBal":0})");
    EXPECT_EQ(Load().Balance(), 115);
}

TEST_F(Coins, ADeficitReadsAsZeroUntilEarningsMakeItUp)
{
    host.Store().SetString("SO", R"({"serverBal":10,"localBal":-40,"syncBal":0})");
    ServerCurrency coins = Load();
    // The sum is -30 and reads as 0. Adding 20 gives -10, still 0, and adding 40 more gives 30. If
    // the deficit were dropped at the first read, the end would be 60.
    EXPECT_EQ(coins.Balance(), 0);
    coins.ModifyBalance(20, "session");
    EXPECT_EQ(coins.Balance(), 0);
    coins.ModifyBalance(40, "session");
    EXPECT_EQ(coins.Balance(), 30);
}

// One stored text and the balance that a load must make of it.
struct StoredCase {
    const char* name;
    const char* text;
    int balance;
};

class StoredCoins : public Coins, public ::testing::WithParamInterface<StoredCase> {};

// A readable record counts its absent parts as 0, so a lone local 7 gives 7 and not 207, while a
// wrong type makes the whole record unusable and brings back 200. Two parts at 2147483647 plus 5
// exceed an int, so the sum has to be cut to INT_MAX instead of wrapping round.
TEST_P(StoredCoins, LoadAs)
{
    host.Store().SetString("SO", GetParam().text);
    EXPECT_EQ(Load().Balance(), GetParam().balance);
}

// An empty object is a readable record whose parts all stay 0.
INSTANTIATE_TEST_SUITE_P(ServerCurrency, StoredCoins,
                         ::testing::Values(StoredCase{"Absent", "", 200}, StoredCase{"NotJson", "coins!", 200},
                                           StoredCase{"AnArray", "[1,2]", 200},
                                           StoredCase{"AWrongType", R"({"serverBal":"lots"})", 200},
                                           StoredCase{"EmptyObject", "{}", 0},
                                           StoredCase{"OnlyLocal", R"({"localBal":7})", 7},
                                           StoredCase{"SumsPastTheLimit",
                                                      R"({"serverBal":2147483647,"localBal":2147483647,"syncBal":5})",
                                                      INT_MAX}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Coins, ChangesSaturateAtTheLimits)
{
    ServerCurrency coins = Load();
    // The first call fills the local part and the second must leave it at the limit.
    coins.ModifyBalance(INT_MAX, "session");
    coins.ModifyBalance(INT_MAX, "session");
    EXPECT_EQ(coins.localBal, INT_MAX);
    EXPECT_EQ(coins.Balance(), INT_MAX);
    // INT_MAX + INT_MIN is -1, so only the second subtraction reaches the lower limit. The
    // balance, 200 plus that, is negative and reads as 0.
    coins.ModifyBalance(INT_MIN, "session");
    coins.ModifyBalance(INT_MIN, "session");
    EXPECT_EQ(coins.localBal, INT_MIN);
    EXPECT_EQ(coins.Balance(), 0);
}

TEST_F(Coins, AnUnreadableTextIsKeptOnceBeforeTheFirstSave)
{
    platform::LogCapture log;
    host.Store().SetString("SO", "{\"serverBal\": 9");
    ServerCurrency coins = Load();
    EXPECT_EQ(coins.Balance(), 200);
    coins.Save(host.Save());
    EXPECT_EQ(host.Store().GetString("SO.unreadable", ""), "{\"serverBal\": 9");
    EXPECT_TRUE(log.Contains("Save: the unreadable record under \"SO\" was kept as \"SO.unreadable\""));
    // The second save finds a readable record in the store. It must neither replace the kept text
    // with that record nor log the line again.
    coins.ModifyBalance(1, "session");
    coins.Save(host.Save());
    EXPECT_EQ(host.Store().GetString("SO.unreadable", ""), "{\"serverBal\": 9");
    EXPECT_EQ(log.Count("Save: the unreadable record under \"SO\" was kept as \"SO.unreadable\""), 1u);
    EXPECT_EQ(host.Store().GetString("SO", ""), R"({"serverBal":200,"localBal":1,"syncBal":0})");
}

TEST_F(Coins, SyncRequestMovesTheLocalPartToTheSentPart)
{
    ServerCurrency coins = Load();
    coins.ModifyBalance(30, "session");
    EXPECT_TRUE(coins.HasUnsynced());
    // The return value is the amount to send. Moving it between parts leaves the balance at 200 +
    // 30, so the player sees no jump while the request is under way.
    EXPECT_EQ(coins.OnBalanceSyncRequest(), 30);
    EXPECT_EQ(coins.localBal, 0);
    EXPECT_EQ(coins.syncBal, 30);
    EXPECT_EQ(coins.Balance(), 230);
    // This is asked of the class, not of this object, and making the request alone does not turn
    // it on.
    EXPECT_FALSE(ServerCurrency::IsSyncing());
}

// The three parts before the sync, the server's balance now, whether to clear, the local part
// expected afterwards, and a log line, left empty where none is checked.
struct SyncCase {
    const char* name;
    int server, local, sync;
    int serverNow;
    bool clear;
    int localAfter;
    const char* line;
};

class InitialSync : public Coins, public ::testing::WithParamInterface<SyncCase> {};

// Whatever the case, the server part takes the reported balance and the sent part ends at 0; only
// the fate of the local part differs.
TEST_P(InitialSync, Reconciles)
{
    const SyncCase& c = GetParam();
    platform::LogCapture log;
    ServerCurrency coins;
    coins.serverBal = c.server;
    coins.localBal = c.local;
    coins.syncBal = c.sync;
    coins.OnInitialSync(c.serverNow, c.clear);
    EXPECT_EQ(coins.serverBal, c.serverNow);
    EXPECT_EQ(coins.localBal, c.localAfter);
    EXPECT_EQ(coins.syncBal, 0);
    if (*c.line) {
        EXPECT_TRUE(log.Contains(c.line)) << c.line;
    }
}

// With 100 known and 20 sent, a server at 120 has received the 20, so it is dropped and local
// stays 5. A server still at 100 has not, so the 20 goes back and local becomes 25. With nothing
// sent, a jump to 300 is simply accepted. Clearing discards both the 5 and the 7.
INSTANTIATE_TEST_SUITE_P(
    ServerCurrency, InitialSync,
    ::testing::Values(
        SyncCase{"ClearDropsEverythingLocal", 100, 5, 7, 90, true, 0, ""},
        SyncCase{"SentPartTheServerHas", 100, 5, 20, 120, false, 5,
                 "ServerCurrency OnInitialSync, Had vestigial sync balance, but matches server balance."},
        SyncCase{"SentPartTheServerLacks", 100, 5, 20, 100, false, 25,
                 "ServerCurrency OnInitialSync, Had vestigial sync balance, moving to local."},
        SyncCase{"NothingSent", 100, 5, 0, 300, false, 5, ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
