/*
 * Registers the row layout under its name, with the fields supplied by the shared base class.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include "platform/data/ComponentRegistry.h"

namespace platform {

void HorizontalLayoutGroup::Register(ComponentRegistry& registry)
{
    auto builder = registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    RegisterGroupFields(builder);
}

} // namespace platform
