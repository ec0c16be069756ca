/*
 * Turns pointer positions into a slider value and the value back into anchors for the fill and
 * handle. A press or drag is measured as a fraction of the track, corrected by the grab offset and
 * by reversal, then turned into a value. Value changes all meet in Apply, which cleans, stores,
 * redraws and only then notifies. The grab offset set at the press is reused by the drags that
 * follow it.
 */
#include "platform/ui/Slider.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

float& Along(Vector2& v, Axis axis) { return axis == Axis::Horizontal ? v.x : v.y; }

} // namespace

void Slider::Register(ComponentRegistry& registry)
{
    auto builder = registry.Register<Slider>("Slider");
    RegisterSelectableFields(builder);
    builder.Field("fillRect", &Slider::m_fillRect)
        .Field("handleRect", &Slider::m_handleRect)
        .Field("direction", &Slider::m_direction)
        .Field("minValue", &Slider::m_minValue)
        .Field("maxValue", &Slider::m_maxValue)
        .Field("wholeNumbers", &Slider::m_wholeNumbers)
        .Field("value", &Slider::m_value)
        .Field("onValueChanged", &Slider::m_onValueChangedBound);
}

Axis Slider::SliderAxis() const
{
    return m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft ? Axis::Horizontal : Axis::Vertical;
}

float Slider::Clean(float value) const
{
    // The limits are sorted because std::clamp is undefined when the low bound exceeds the high
    // one, and the range may be given upside down.
    const float lo = std::min(m_minValue, m_maxValue);
    const float hi = std::max(m_minValue, m_maxValue);
    float clean = std::clamp(value, lo, hi);
    if (m_wholeNumbers) clean = std::round(clean);
    return clean;
}

void Slider::SetValue(float value) { Apply(value, true); }
void Slider::SetValueWithoutNotify(float value) { Apply(value, false); }

void Slider::Apply(float value, bool notify)
{
    const float clean = Clean(value);
    // Compared after cleaning, so a drag inside one whole step stays silent: 3.2 and 3.4 both
    // become 3.
    const bool changed = clean != m_value;
    // Stored and drawn before the events, so a listener reads the new value, and one that sets the
    // same value again raises nothing more.
    m_value = clean;
    UpdateVisuals();
    if (!changed || !notify) return;
    m_onValueChanged.Raise(m_value);
    m_onValueChangedBound.Invoke(m_value);
}

void Slider::SetRange(float min, float max)
{
    m_minValue = min;
    m_maxValue = max;
    // Puts the old value through the new limits: 8 in 0..10 becomes 5 in 0..5 and notifies. Even
    // an unchanged value is redrawn, since its share of the range may differ.
    SetValue(m_value);
}

void Slider::SetWholeNumbers(bool on)
{
    m_wholeNumbers = on;
    SetValue(m_value);
}

float Slider::NormalizedValue() const
{
    // An empty range would divide by zero. An inverted one works, as both signs flip: 7.5 in 10..0
    // gives -2.5 / -10 = 0.25.
    if (m_maxValue == m_minValue) return 0.0f;
    return std::clamp((m_value - m_minValue) / (m_maxValue - m_minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized)
{
    SetValue(m_minValue + (m_maxValue - m_minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::SetDirection(Direction direction)
{
    m_direction = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* fill)
{
    m_fillRect.Reset(fill);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle)
{
    m_handleRect.Reset(handle);
    UpdateVisuals();
}

void Slider::UpdateVisuals()
{
    const Axis axis = SliderAxis();
    const float n = NormalizedValue();
    if (RectTransform* fill = m_fillRect.Get()) {
        Vector2 min = fill->AnchorMin();
        Vector2 max = fill->AnchorMax();
        // Only the anchors along the slider's axis move; the others keep their values. At n = 0.3
        // the fill spans 0..0.3, or 0.7..1 when reversed.
        Along(min, axis) = Reversed() ? 1.0f - n : 0.0f;
        Along(max, axis) = Reversed() ? 1.0f : n;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = m_handleRect.Get()) {
        Vector2 min = handle->AnchorMin();
        Vector2 max = handle->AnchorMax();
        Along(min, axis) = Along(max, axis) = Reversed() ? 1.0f - n : n;
        handle->SetAnchors(min, max);
    }
}

RectTransform* Slider::TrackRect() const
{
    // Anchors are fractions of the parent's rectangle, so the pointer is measured in that same
    // rectangle.
    const RectTransform* inner = m_handleRect.Get() ? m_handleRect.Get() : m_fillRect.Get();
    if (inner && inner->ParentRect()) return inner->ParentRect();
    return GetComponent<RectTransform>();
}

bool Slider::TrackFraction(Vector2 screen, float& fraction) const
{
    const RectTransform* track = TrackRect();
    const Canvas* canvas = GetSceneObject().GetComponentInParent<Canvas>();
    Vector3 world;
    if (!track || !canvas || !canvas->ScreenToWorldAtZ(screen, track->GetTransform().Position().z, world)) return false;
    const Vector2 local = track->WorldToLocal(world);
    const Rect r = track->GetRect();
    const float span = SliderAxis() == Axis::Horizontal ? r.width : r.height;
    if (span <= 0.0f) return false;
    // Measured from the rectangle's low edge: local x -20 with r.x -100 and width 200 gives 0.4. A
    // pointer beyond the ends gives less than 0 or more than 1.
    fraction = SliderAxis() == Axis::Horizontal ? (local.x - r.x) / span : (local.y - r.y) / span;
    return true;
}

void Slider::FollowPointer(Vector2 screen)
{
    float fraction = 0.0f;
    if (!TrackFraction(screen, fraction)) return;
    // The offset is in unreversed track units, so it comes off before the reversal below.
    fraction = std::clamp(fraction - m_grabOffset, 0.0f, 1.0f);
    SetNormalizedValue(Reversed() ? 1.0f - fraction : fraction);
}

void Slider::OnPointerDown(PointerEventData& event)
{
    Selectable::OnPointerDown(event);
    if (!IsInteractable()) return;
    // Cleared so that a press beside the handle brings the value right to the pointer, whatever
    // the last grab left here.
    m_grabOffset = 0.0f;
    const RectTransform* handle = m_handleRect.Get();
    const Canvas* canvas = GetSceneObject().GetComponentInParent<Canvas>();
    Vector3 world;
    if (handle && canvas && canvas->ScreenToWorldAtZ(event.position, handle->GetTransform().Position().z, world)
        && handle->ContainsWorldPoint(world)) {
        // Grabbing the handle off-centre must not make it jump under the finger.
        float pointer = 0.0f;
        if (TrackFraction(event.position, pointer)) {
            const float n = NormalizedValue();
            // With the handle at 0.5 and the press at 0.53 the offset is 0.03, so following that
            // same point yields 0.5 again.
            m_grabOffset = pointer - (Reversed() ? 1.0f - n : n);
        }
        return;
    }
    FollowPointer(event.position);
}

void Slider::OnDrag(PointerEventData& event)
{
    if (IsInteractable()) FollowPointer(event.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& event) { event.useDragThreshold = false; }

} // namespace platform
