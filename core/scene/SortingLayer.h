#pragma once

#include "platform/scene/Component.h"

namespace LGF {

// Puts its object's renderers on a sorting layer with an order, once, at start.
class SortingLayer : public platform::Component {
public:
    static constexpr int SORTING_LAYER_ID_DEFAULT = 0;

    void Start() override;

    // Reading gives the default id; writing takes effect at the next start.
    int SortingLayerId() const { return SORTING_LAYER_ID_DEFAULT; }
    void SetSortingLayerId(int id) { m_layer = id; }

    int Layer() const { return m_layer; }
    int SortingOrder() const { return m_sortingOrder; }

    int m_layer = SORTING_LAYER_ID_DEFAULT; // a Layers::SortingLayerIds value, set in the editor
    int m_sortingOrder = 0;                 // set in the editor
};

} // namespace LGF
