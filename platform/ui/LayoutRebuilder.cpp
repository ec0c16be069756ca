#include "platform/ui/LayoutRebuilder.h"

#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/RectTransform.h"

#include <vector>

namespace platform {
namespace {

void CalculateInputs(SceneObject& object, Axis axis)
{
    if (!object.ActiveInHierarchy()) return;
    for (Transform* child : object.GetTransform().Children()) CalculateInputs(child->GetSceneObject(), axis);
    for (const auto& component : object.Components())
        if (component->IsActiveAndEnabled())
            if (auto* element = dynamic_cast<ILayoutElement*>(component.get())) element->CalculateLayoutInput(axis);
}

void SetLayouts(SceneObject& object, Axis axis)
{
    if (!object.ActiveInHierarchy()) return;
    std::vector<ILayoutController*> others;
    for (const auto& component : object.Components()) {
        if (!component->IsActiveAndEnabled()) continue;
        auto* controller = dynamic_cast<ILayoutController*>(component.get());
        if (!controller) continue;
        if (controller->IsSelfController()) controller->SetLayout(axis);
        else others.push_back(controller);
    }
    for (ILayoutController* controller : others) controller->SetLayout(axis);
    for (Transform* child : object.GetTransform().Children()) SetLayouts(child->GetSceneObject(), axis);
}

} // namespace

void LayoutRebuilder::Rebuild(RectTransform& root)
{
    for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        CalculateInputs(root.GetSceneObject(), axis);
        SetLayouts(root.GetSceneObject(), axis);
    }
}

} // namespace platform
