#include "core/scene/SortingLayer.h"

namespace LGF {

void SortingLayer::Start()
{
    // Slot: the object's renderer, then its mesh renderer, take m_layer and m_sortingOrder
    // here once the engine has renderers.
}

} // namespace LGF
