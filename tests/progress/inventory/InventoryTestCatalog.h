/*
 * Supplies a small catalogue and builds ready inventories from it. The tests count on its exact
 * amounts, so changing a bundle or price here changes their expected numbers. The faulty entries
 * each break one thing: short lists two items but one amount, extra lists more amounts than items,
 * ghost names an unknown item, gems uses a currency the inventory does not hold, and loop contains
 * itself. The hoard bundle carries the largest int, so adding it to an existing balance would
 * overflow without a limit.
 */
#pragma once

#include "progress/inventory/InventoryBopple.h"

#include <memory>
#include <string>

namespace progress_tests {

// A small catalogue: three heads (one the starting head), two stackable powerups, a head-like
// item that does not stack, coin bundles and bundles that misbehave.
inline const char* TEST_CATALOG = R"({
  "m_catalog": {"Catalog": [
    {"Id": "tovrin", "ItemClass": "head", "CustomData": "{\"dist\":0,\"set\":\"makers\",\"wiki\":\"Tovrin\",\"cardNumber\":1,\"born\":1820,\"died\":1889}"},
    {"Id": "odela", "ItemClass": "head", "CustomData": "{\"set\":\"thinkers\",\"cardNumber\":2,\"born\":-356,\"died\":-323}"},
    {"Id": "quillan", "ItemClass": "head", "CustomData": "not json at all"},
    {"Id": "hidden", "ItemClass": "head", "exclude": true},
    {"Id": "revive", "ItemClass": "powerup", "IsStackable": true, "IsConsumable": true, "CustomData": "{\"set\":\"powerups\"}"},
    {"Id": "highJump", "ItemClass": "powerup", "IsStackable": true, "IsConsumable": true},
    {"Id": "badge", "ItemClass": "trinket", "PricesSerialised": [{"code": "SO", "amount": 40}]},
    {"Id": "coins50", "ItemClass": "bundle", "CatalogItemBundleInfo": {"BundledItems": ["revive", "highJump"],
      "BundledItemAmounts": [3, 1], "BundledCurrencyAmounts": [{"code": "SO", "amount": 50}]}},
    {"Id": "short", "ItemClass": "bundle", "CatalogItemBundleInfo": {"BundledItems": ["revive", "highJump"],
      "BundledItemAmounts": [2]}},
    {"Id": "extra", "ItemClass": "bundle", "CatalogItemBundleInfo": {"BundledItems": ["revive"],
      "BundledItemAmounts": [2, 7, 9]}},
    {"Id": "ghost", "ItemClass": "bundle", "CatalogItemBundleInfo": {"BundledItems": ["nowhere", "revive"],
      "BundledItemAmounts": [1, 1]}},
    {"Id": "gems", "ItemClass": "bundle", "CatalogItemBundleInfo": {"BundledCurrencyAmounts": [{"code": "GEM", "amount": 5}]}},
    {"Id": "loop", "ItemClass": "bundle", "CatalogItemBundleInfo": {"BundledItems": ["loop", "revive"],
      "BundledItemAmounts": [1, 1], "BundledCurrencyAmounts": [{"code": "SO", "amount": 1}]}},
    {"Id": "hoard", "ItemClass": "bundle", "CatalogItemBundleInfo": {"BundledItems": ["revive"],
      "BundledItemAmounts": [2147483647], "BundledCurrencyAmounts": [{"code": "SO", "amount": 2147483647}]}}
  ]},
  "m_sets": [
    {"id": "makers", "eggSprite": "", "cardIcon": "sprites/Sets/makers.svg"},
    {"id": "thinkers", "eggSprite": "", "cardIcon": "sprites/Sets/thinkers.svg"}
  ]
})";

// Runs Init before returning, so the caller receives an inventory that already has its starting
// head and coins, and handlers subscribed afterwards miss the events of that setup. JSON that
// cannot be loaded gives null, which is passed on without calling Init.
inline std::unique_ptr<InventoryBopple> MakeTestInventory(const char* json = TEST_CATALOG)
{
    auto inventory = InventoryBopple::FromJson(json);
    if (inventory) inventory->Init();
    return inventory;
}

} // namespace progress_tests
