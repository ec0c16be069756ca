/*
 * Hands one registry to the static Register of each listed interface component, in a fixed
 * sequence. The types describe their own fields there, as ToggleGroup does with allowSwitchOff, so
 * this code holds only the list.
 */
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace platform {

// A new component type needs its header included above and its call added here; a type left out is
// not registered by this function. The registry is filled in place, so one call covers the whole
// list.
void RegisterUiComponents(ComponentRegistry& registry)
{
    RectTransform::Register(registry);
    Canvas::Register(registry);
    CanvasScaler::Register(registry);
    CanvasGroup::Register(registry);
    GraphicRaycaster::Register(registry);
    Image::Register(registry);
    Label::Register(registry);
    RawImage::Register(registry);
    RectMask2D::Register(registry);
    LayoutElement::Register(registry);
    HorizontalLayoutGroup::Register(registry);
    VerticalLayoutGroup::Register(registry);
    ContentSizeFitter::Register(registry);
    Button::Register(registry);
    ToggleGroup::Register(registry);
    Toggle::Register(registry);
    Slider::Register(registry);
    ScrollRect::Register(registry);
    EventTrigger::Register(registry);
}

} // namespace platform
