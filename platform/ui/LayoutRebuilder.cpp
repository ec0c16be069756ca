/*
 * Flattens the active tree into a list of nodes and then runs over that list twice, once for each
 * axis. Walking it backwards lets children report before parents, and walking it forwards lets
 * parents set sizes before children use them. The list is built once, so objects activated during
 * a rebuild are not picked up by it.
 */
#include "platform/ui/LayoutRebuilder.h"

#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/RectTransform.h"

#include <vector>

namespace platform {
namespace {

// The layout parts of one active object, gathered once per rebuild.
struct Node {
    // These pointers are borrowed from the components and must stay valid until the rebuild ends.
    std::vector<ILayoutElement*> elements;
    std::vector<ILayoutController*> selfControllers;
    std::vector<ILayoutController*> controllers;
};

// Pre-order: parents before children, so reversed it puts every child before its parent.
void Gather(SceneObject& object, std::vector<Node>& nodes)
{
    if (!object.ActiveInHierarchy()) return;
    Node node;
    for (const auto& [component, element] : object.ComponentsOfType<ILayoutElement>())
        if (component->IsActiveAndEnabled()) node.elements.push_back(element);
    for (const auto& [component, controller] : object.ComponentsOfType<ILayoutController>())
        if (component->IsActiveAndEnabled())
            (controller->IsSelfController() ? node.selfControllers : node.controllers).push_back(controller);
    // Objects without layout parts get no node, but their children are still visited.
    if (!node.elements.empty() || !node.selfControllers.empty() || !node.controllers.empty()) nodes.push_back(std::move(node));
    for (Transform* child : object.GetTransform().Children()) Gather(child->GetSceneObject(), nodes);
}

} // namespace

void LayoutRebuilder::Rebuild(RectTransform& root)
{
    std::vector<Node> nodes;
    Gather(root.GetSceneObject(), nodes);
    bool anyController = false;
    for (const Node& node : nodes) anyController |= !node.selfControllers.empty() || !node.controllers.empty();
    if (!anyController) return; // nothing sets a rectangle: sizes reported would go unused
    for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        for (auto node = nodes.rbegin(); node != nodes.rend(); ++node)
            for (ILayoutElement* element : node->elements) element->CalculateLayoutInput(axis);
        for (const Node& node : nodes) {
            // An object settles its own size first, so a group on the same object divides the new
            // size among the children.
            for (ILayoutController* controller : node.selfControllers) controller->SetLayout(axis);
            for (ILayoutController* controller : node.controllers) controller->SetLayout(axis);
        }
    }
}

} // namespace platform
