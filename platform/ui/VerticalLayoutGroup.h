/*
 * A layout group that passes true to its base constructor and registers itself as a component.
 */
#pragma once

#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace platform {

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    static void Register(ComponentRegistry& registry);
};

} // namespace platform
