#pragma once

#include "platform/ui/UiTypes.h"

namespace platform {

// Something that reports the size it would like. A negative size means "no opinion".
// Higher priorities win; among equals the greatest value does.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Children are calculated before their parents, widths before heights.
    virtual void CalculateLayoutInput(Axis /*axis*/) {}
    virtual float MinSize(Axis) const { return -1.0f; }
    virtual float PreferredSize(Axis) const { return -1.0f; }
    virtual float FlexibleSize(Axis) const { return -1.0f; }
    virtual int LayoutPriority() const { return 0; }
};

// Something that sets rectangles: its own (a self controller, such as a size fitter) or its
// children's (a layout group). Parents are set before their children, self controllers
// first on each object.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayout(Axis axis) = 0;
    virtual bool IsSelfController() const { return false; }
};

} // namespace platform
