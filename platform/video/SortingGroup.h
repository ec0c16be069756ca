#pragma once

#include "platform/scene/Component.h"

namespace platform {

// Sorts every renderer below its object as one unit at its own layer and order; inside the
// group the renderers sort among themselves.
class SortingGroup : public Component {
public:
    int sortingLayerId = 0;
    int sortingOrder = 0;

    int SortingLayerId() const { return sortingLayerId; }
    void SetSortingLayerId(int id) { sortingLayerId = id; }
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order) { sortingOrder = order; }
};

} // namespace platform
