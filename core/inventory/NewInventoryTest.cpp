/*
 * Creates the component's TestInventory at construction, so testInv starts out non-null.
 */
#include "core/inventory/NewInventoryTest.h"

namespace LGF {

NewInventoryTest::NewInventoryTest()
    : testInv(std::make_unique<TestInventory>())
{
}

} // namespace LGF
