#include "core/scene/SortingLayer.h"

#include "platform/scene/SceneObject.h"
#include "platform/video/RenderComponent.h"

namespace LGF {

void SortingLayer::Start()
{
    // Every renderer on this object (sprite, mesh, text); renderers further down keep their own.
    for (platform::RenderComponent* renderer : GetSceneObject().GetComponents<platform::RenderComponent>()) {
        renderer->SetSortingLayerId(m_layer);
        renderer->SetSortingOrder(m_sortingOrder);
    }
}

} // namespace LGF
