#pragma once

#include "platform/data/BoundCalls.h"
#include "platform/events/Event.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiTypes.h"

#include <nlohmann/json.hpp>

namespace platform {

class ComponentRegistry;
class RectTransform;

// A value in a range set by pressing and dragging along a track; the fill grows to the value
// and the handle sits at it.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    static void Register(ComponentRegistry& registry);

    float Value() const { return m_value; }
    // Clamped to the range (and rounded for whole numbers); raises the change event when
    // the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float MinValue() const { return m_minValue; }
    float MaxValue() const { return m_maxValue; }
    void SetRange(float min, float max);
    bool WholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool on);
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);
    Direction GetDirection() const { return m_direction; }
    void SetDirection(Direction direction);
    void SetFillRect(RectTransform* fill);
    void SetHandleRect(RectTransform* handle);
    Event<float>& OnValueChanged() { return m_onValueChanged; }

    void OnPointerDown(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnInitializePotentialDrag(PointerEventData& event) override;
    void Awake() override { UpdateVisuals(); }

private:
    Axis SliderAxis() const;
    bool Reversed() const { return m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom; }
    float Clean(float value) const;
    void Apply(float value, bool notify);
    void UpdateVisuals();
    RectTransform* TrackRect() const;
    // The pointer's place along the track, 0..1 (before reversal).
    bool TrackFraction(Vector2 screen, float& fraction) const;
    void FollowPointer(Vector2 screen);

    Ref<RectTransform> m_fillRect;
    Ref<RectTransform> m_handleRect;
    Direction m_direction = Direction::LeftToRight;
    float m_minValue = 0.0f;
    float m_maxValue = 1.0f;
    bool m_wholeNumbers = false;
    float m_value = 0.0f;
    float m_grabOffset = 0.0f; // where on the handle the press landed, as a track fraction
    Event<float> m_onValueChanged;
    BoundCalls m_onValueChangedBound; // the template's, after the listeners code added
};

NLOHMANN_JSON_SERIALIZE_ENUM(Slider::Direction, {{Slider::Direction::LeftToRight, "LeftToRight"},
                                                 {Slider::Direction::RightToLeft, "RightToLeft"},
                                                 {Slider::Direction::BottomToTop, "BottomToTop"},
                                                 {Slider::Direction::TopToBottom, "TopToBottom"}})

} // namespace platform
