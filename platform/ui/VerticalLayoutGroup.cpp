/*
 * Registers the vertical layout group by name, with the fields that RegisterGroupFields adds to
 * the builder.
 */
#include "platform/ui/VerticalLayoutGroup.h"

#include "platform/data/ComponentRegistry.h"

namespace platform {

void VerticalLayoutGroup::Register(ComponentRegistry& registry)
{
    auto builder = registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    RegisterGroupFields(builder);
}

} // namespace platform
