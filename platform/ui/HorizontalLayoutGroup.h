/*
 * Fixes the shared layout to a row by passing false for vertical, adding no state.
 */
#pragma once

#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace platform {

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    static void Register(ComponentRegistry& registry);
};

} // namespace platform
