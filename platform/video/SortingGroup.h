#pragma once

#include "platform/scene/Component.h"

namespace platform {

// Sorts every renderer below its object as one unit at its own layer and order; inside the
// group the renderers sort among themselves. A group that sorts at the root ignores the groups
// above it, so a part of a grouped object can go behind what the rest of it covers.
class SortingGroup : public Component {
public:
    int sortingLayerId = 0;
    int sortingOrder = 0;
    bool sortAtRoot = false;

    int SortingLayerId() const { return sortingLayerId; }
    void SetSortingLayerId(int id) { sortingLayerId = id; }
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order) { sortingOrder = order; }
};

} // namespace platform
