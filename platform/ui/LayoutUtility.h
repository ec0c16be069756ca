#pragma once

#include "platform/ui/UiTypes.h"

namespace platform {

class RectTransform;
class SceneObject;

// Reads the sizes the layout elements on an object report.
class LayoutUtility {
public:
    static float MinSize(const RectTransform& rect, Axis axis);
    // Never less than the minimum.
    static float PreferredSize(const RectTransform& rect, Axis axis);
    static float FlexibleSize(const RectTransform& rect, Axis axis);
    // Children marked to be left out of their parent's layout.
    static bool IgnoresLayout(const SceneObject& object);
};

} // namespace platform
