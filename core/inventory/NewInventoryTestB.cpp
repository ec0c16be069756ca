/*
 * Creates a separate TestInventory for this component when it is constructed.
 */
#include "core/inventory/NewInventoryTestB.h"

namespace LGF {

NewInventoryTestB::NewInventoryTestB()
    : testInv(std::make_unique<TestInventory>())
{
}

} // namespace LGF
