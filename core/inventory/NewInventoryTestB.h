#pragma once

#include "core/inventory/NewInventoryTest.h"

namespace LGF {

// The second trial component: the same item types as NewInventoryTest, its own inventory.
class NewInventoryTestB : public platform::Component {
public:
    using GameItem = NewInventoryTest::GameItem;
    using GameItemPart = NewInventoryTest::GameItemPart;
    using GameItemInstance = NewInventoryTest::GameItemInstance;
    using GameItemInstancePart = NewInventoryTest::GameItemInstancePart;
    using TestInventory = NewInventoryTest::TestInventory;

    NewInventoryTestB();

    std::unique_ptr<TestInventory> testInv;
};

} // namespace LGF
