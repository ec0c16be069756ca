/*
 * Registers the hand-set sizes as vector fields, x for width and y for height; the layout priority
 * is fixed in code.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/data/ComponentRegistry.h"

namespace platform {

void LayoutElement::Register(ComponentRegistry& registry)
{
    registry.Register<LayoutElement>("LayoutElement")
        .Field("ignoreLayout", &LayoutElement::m_ignoreLayout)
        .Field("minSize", &LayoutElement::m_min)
        .Field("preferredSize", &LayoutElement::m_preferred)
        .Field("flexibleSize", &LayoutElement::m_flexible);
}

} // namespace platform
