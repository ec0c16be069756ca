/*
 * Checks how the inventory awards, spends and consumes, using a small catalogue instead of the
 * shipped one. Each test gets a fresh inventory that already owns tovrin and 200 SO, and the
 * expected numbers build on that start. The fixture listens to the award and currency events, so a
 * test can compare what was announced with what is owned. Two tables cover ordinary awards and
 * ill-formed gifts or bundles, and the single tests after them cover balances, prices, consumption
 * and lookups.
 */
#include "InventoryTestCatalog.h"
#include "../support/StoreHost.h"

#include "platform/log/LogCapture.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

namespace {

using progress_tests::HostFixture;
using progress_tests::MakeTestInventory;

class Awards : public ::testing::Test {
protected:
    // MakeTestInventory has already run Init when the handlers are attached, so the lists hold
    // nothing from the starting head and coins. A currency event is kept as code and signed
    // change, such as "SO -100".
    void SetUp() override
    {
        inventory = MakeTestInventory();
        inventory->OnItemAwarded.Subscribe([this](OwnedItem& item) { awarded.push_back(item.Id); });
        inventory->OnCurrenciesUpdated.Subscribe([this](const std::string& code, int delta) {
            currencyEvents.push_back(code + " " + std::to_string(delta));
        });
    }

    // Gives -1 for an item that is not owned, which keeps it apart from an owned item with 0 uses
    // left.
    int Uses(const std::string& id) const
    {
        const OwnedItem* item = inventory->GetOwnedItemById(id);
        return item ? item->RemainingUses : -1;
    }

    // The host and the log capture are declared first, so both exist before SetUp makes the
    // inventory and outlive it.
    HostFixture host;
    platform::LogCapture log;
    std::unique_ptr<InventoryBopple> inventory;
    std::vector<std::string> awarded;
    std::vector<std::string> currencyEvents;
};

struct AwardCase {
    const char* name;
    const char* id;
    std::optional<int> owned; // uses already owned before the award
    int count;
    // The total after the award, not the uses added: 2 owned and 3 awarded give 5.
    int usesAfter;
};

class AwardTable : public Awards, public ::testing::WithParamInterface<AwardCase> {};

TEST_P(AwardTable, GivesTheUsesAndRaisesTheEvent)
{
    const AwardCase& c = GetParam();
    // Awards once so that the item exists, then overwrites its uses with the exact starting
    // number. This reaches INT_MAX - 1 without a long series of awards.
    if (c.owned) {
        inventory->AwardItem(c.id, 1);
        inventory->GetOwnedItemById(c.id)->RemainingUses = *c.owned;
    }
    // Drops the event raised by the preparation, leaving exactly one to expect from the award
    // under test.
    awarded.clear();
    OwnedItem* item = inventory->AwardItem(c.id, c.count);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item, inventory->GetOwnedItemById(c.id));
    EXPECT_EQ(item->RemainingUses, c.usesAfter);
    EXPECT_EQ(awarded, (std::vector<std::string>{c.id}));
    // The odela row gives this check its weight: tovrin is already in the head class, and the new
    // head must come after it.
    EXPECT_EQ(inventory->GetOwnedItems().GetItemsByClass(item->ItemClass).back(), item);
    EXPECT_GT(inventory->LastAwardedItemTimestamp(), 0);
}

// A non-stackable item gets one use whatever the count, and a second award leaves it at one. A
// stackable item awarded with count 0 is still owned, with 0 uses. At the limit, INT_MAX - 1 plus
// 5 stops at INT_MAX instead of overflowing.
INSTANTIATE_TEST_SUITE_P(Inventory, AwardTable,
                         ::testing::Values(AwardCase{"StackableOwnedAddsUses", "revive", 2, 3, 5},
                                           AwardCase{"NonStackableOwnedIsUnchanged", "tovrin", 1, 4, 1},
                                           AwardCase{"NewNonStackableGetsOneUse", "badge", std::nullopt, 3, 1},
                                           AwardCase{"NewNonStackableCountOne", "odela", std::nullopt, 1, 1},
                                           AwardCase{"NewStackableCountZeroGetsNone", "highJump", std::nullopt, 0, 0},
                                           AwardCase{"NewStackableTakesTheCount", "highJump", std::nullopt, 4, 4},
                                           AwardCase{"UsesStopAtTheLimit", "revive", INT_MAX - 1, 5, INT_MAX}),
                         [](const auto& info) { return std::string(info.param.name); });

// The count of 7 does not multiply the contents: 200 + 50 coins make 250, with 3 revive and 1
// highJump as the bundle lists them. The bundle itself never becomes an owned item, hence the
// null.
TEST_F(Awards, ABundleAddsItsCoinsFirstThenItsItemsAndGivesNull)
{
    // Both handlers write to one list, because the fixture's two separate lists could not show
    // that coins come before items.
    std::vector<std::string> order;
    inventory->OnCurrenciesUpdated.Subscribe([&](const std::string& code, int) { order.push_back(code); });
    inventory->OnItemAwarded.Subscribe([&](OwnedItem& item) { order.push_back(item.Id); });
    EXPECT_EQ(inventory->AwardItem("coins50", 7), nullptr);
    EXPECT_EQ(order, (std::vector<std::string>{"SO", "revive", "highJump"}));
    EXPECT_EQ(inventory->GetCurrency("SO"), 250);
    EXPECT_EQ(Uses("revive"), 3);
    EXPECT_EQ(Uses("highJump"), 1);
    EXPECT_EQ(inventory->GetOwnedItemById("coins50"), nullptr);
}

// Gifts and bundles come from outside: each misfit has one decided result.
struct OutsideCase {
    const char* name;
    const char* id;
    int count;
    int reviveUses;  // -1: not owned
    int jumpUses;    // -1: not owned
    int coins;
    // Text the log must contain; an empty string means the log is not checked.
    const char* line;
};

class OutsideInput : public Awards, public ::testing::WithParamInterface<OutsideCase> {};

// The returned pointer is ignored, and the outcome is read from the inventory and the log.
TEST_P(OutsideInput, GivesTheDecidedResult)
{
    const OutsideCase& c = GetParam();
    inventory->AwardItem(c.id, c.count);
    EXPECT_EQ(Uses("revive"), c.reviveUses);
    EXPECT_EQ(Uses("highJump"), c.jumpUses);
    EXPECT_EQ(inventory->GetCurrency("SO"), c.coins);
    if (*c.line) {
        EXPECT_TRUE(log.Contains(c.line)) << c.line;
    }
}

// In the loop row the bundle contains itself and is opened 8 times before the depth limit, each
// time giving one coin and one revive: 8 uses and 200 + 8 = 208 coins. In the ghost row the
// unknown item is skipped but the revive after it still arrives. In the hoard row 200 + INT_MAX
// stays at INT_MAX.
INSTANTIATE_TEST_SUITE_P(
    Inventory, OutsideInput,
    ::testing::Values(
        OutsideCase{"ShortAmountsGiveOne", "short", 1, 2, 1, 200, "Inventory: bundle short gives no amount for highJump, giving 1"},
        OutsideCase{"ExtraAmountsAreIgnored", "extra", 1, 2, -1, 200, ""},
        OutsideCase{"UnknownItemIsSkipped", "ghost", 1, 1, -1, 200, "WinItem: item not defined in catalog nowhere"},
        OutsideCase{"UnknownIdGivesNothing", "crown", 1, -1, -1, 200, "WinItem: item not defined in catalog crown"},
        OutsideCase{"UnheldCurrencyChangesNothing", "gems", 1, -1, -1, 200, "Unknown currency GEM"},
        OutsideCase{"SelfNestingStopsAtItsDepth", "loop", 1, 8, -1, 208,
                    "Inventory: bundle loop is nested too deeply, its contents are not awarded"},
        OutsideCase{"HugeAmountsSaturate", "hoard", 1, INT_MAX, -1, INT_MAX, ""},
        OutsideCase{"NegativeCountAwardsNothing", "revive", -3, -1, -1, 200, "Inventory: refused to award -3 of revive"}),
    [](const auto& info) { return std::string(info.param.name); });

// A timestamp of 0 means no balance has changed since the inventory was made, so the refused
// change must leave it at 0.
TEST_F(Awards, AnUnheldCurrencyRaisesNoEventAndStampsNothing)
{
    EXPECT_EQ(inventory->ModifyCurrency("GEM", 5), 0);
    EXPECT_TRUE(currencyEvents.empty());
    EXPECT_EQ(inventory->LastCurrencyUpdateTimestamp(), 0);
    EXPECT_EQ(inventory->GetCurrency("GEM"), 0);
    EXPECT_TRUE(log.Contains("Unknown currency GEM"));
}

// The balance goes 200 + 15 = 215, then 215 - 100 = 115. A change does not count as newer than its
// own timestamp, so asking with the latest stamp gives false. UpdateInventory clears the need to
// sync.
TEST_F(Awards, ABalanceChangeRaisesItsEventStampsAndNeedsSync)
{
    EXPECT_EQ(inventory->AddCurrency(15), 215);
    EXPECT_EQ(inventory->SpendTokens(100), 115);
    EXPECT_EQ(currencyEvents, (std::vector<std::string>{"SO 15", "SO -100"}));
    EXPECT_TRUE(inventory->NeedsCurrencySync());
    EXPECT_TRUE(inventory->HasChangedSinceTimestamp(0));
    EXPECT_FALSE(inventory->HasChangedSinceTimestamp(inventory->LastCurrencyUpdateTimestamp()));
    inventory->UpdateInventory();
    EXPECT_FALSE(inventory->NeedsCurrencySync());
}

// The badge costs 40 SO. A balance equal to the price is enough, while the 30 left after spending
// 170 is not. An item without a price cannot be afforded at all, rather than being free.
TEST_F(Awards, AffordingNeedsAPriceInThatCode)
{
    const CatalogItemDefinition& badge = *inventory->GetCatalogItemById("badge");
    const CatalogItemDefinition& revive = *inventory->GetCatalogItemById("revive");
    EXPECT_TRUE(inventory->CanAfford("SO", 200));
    EXPECT_FALSE(inventory->CanAfford("SO", 201));
    EXPECT_TRUE(inventory->CanAfford(badge));
    EXPECT_FALSE(inventory->CanAfford(badge, "GEM"));
    EXPECT_FALSE(inventory->CanAfford(revive));
    EXPECT_EQ(revive.GetPrice().amount, CatalogItemDefinition::PRICE_NO_PRICE);
    EXPECT_TRUE(log.Contains("Price for revive not defined"));
    inventory->SpendTokens(170);
    EXPECT_FALSE(inventory->CanAfford(badge));
}

// Taking 5 from 2 uses removes the item instead of leaving a negative number. The lookup by id,
// the unlock check, the class list and the full list are each asked, since a stale entry in one
// would not show in the others. The next powerup then becomes the active one.
TEST_F(Awards, ConsumingMoreThanLeftRemovesTheItemEverywhere)
{
    inventory->AwardItem("revive", 2);
    inventory->AwardItem("highJump", 3);
    ASSERT_EQ(inventory->GetActivePowerup()->Id, "revive");
    inventory->ConsumeItem("revive", 5);
    EXPECT_EQ(inventory->GetOwnedItemById("revive"), nullptr);
    EXPECT_FALSE(inventory->IsUnlocked("revive"));
    EXPECT_EQ(inventory->GetOwnedItemsByClass("powerup").size(), 1u);
    for (const auto& item : inventory->GetOwnedItems().All()) EXPECT_NE(item->Id, "revive");
    EXPECT_EQ(inventory->GetActivePowerup()->Id, "highJump");
    // ConsumeItem saves at once.
    EXPECT_EQ(host.Store().GetString("inventory", "").find("revive"), std::string::npos);
    EXPECT_NE(host.Store().GetString("inventory", "").find("highJump"), std::string::npos);
}

// The revive is owned with 0 uses and was awarded first, yet the query moves on to highJump. The
// last line consumes an item that is not owned, which has to pass without effect.
TEST_F(Awards, AnEmptyPowerupIsSkippedByTheActiveQuery)
{
    inventory->AwardItem("revive", 0);
    inventory->AwardItem("highJump", 1);
    EXPECT_EQ(inventory->GetActivePowerup()->Id, "highJump");
    inventory->ConsumeItem("highJump", 1);
    EXPECT_EQ(inventory->GetActivePowerup(), nullptr);
    inventory->ConsumeItem("nothing", 1);
}

// Callers may hold on to an OwnedItem pointer, so storage must not move items when others are
// added or removed. Awarding odela matters here, as it joins the same class as tovrin.
TEST_F(Awards, OwnedItemsKeepTheirAddressesWhileOthersComeAndGo)
{
    OwnedItem* head = inventory->GetOwnedItemById("tovrin");
    inventory->AwardItem("revive", 1);
    inventory->AwardItem("odela", 1);
    inventory->AwardItem("highJump", 1);
    inventory->ConsumeItem("revive", 1);
    EXPECT_EQ(inventory->GetOwnedItemById("tovrin"), head);
    EXPECT_EQ(head->Id, "tovrin");
}

// With tovrin the sole owned head, the random choice has one possible result and the test stays
// repeatable.
TEST_F(Awards, RandomOwnedNamesAClassNeverOwned)
{
    EXPECT_EQ(inventory->GetRandomOwned("head")->Id, "tovrin");
    EXPECT_EQ(inventory->GetRandomOwned("powerup"), nullptr);
    EXPECT_TRUE(log.Contains("GetRandomItemInClass nothing in class powerup"));
}

} // namespace
