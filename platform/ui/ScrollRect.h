#pragma once

#include "platform/data/BoundCalls.h"
#include "platform/events/Event.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/UiTypes.h"

#include <nlohmann/json.hpp>

namespace platform {

class ComponentRegistry;
class RectTransform;

// A viewport over a larger content rectangle that the finger drags. Released, the content
// keeps its speed and slows down (inertia); past an edge it stretches like rubber while
// dragged and springs back when let go (elastic), or stops at the edge (clamped).
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    static void Register(ComponentRegistry& registry);

    RectTransform* Content() const { return m_content.Get(); }
    void SetContent(RectTransform* content) { m_content.Reset(content); }
    // The visible area; the scroll view's own rectangle when none is set.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { m_viewport.Reset(viewport); }
    void SetAxes(bool horizontal, bool vertical)
    {
        m_horizontal = horizontal;
        m_vertical = vertical;
    }
    MovementType GetMovementType() const { return m_movementType; }
    void SetMovementType(MovementType type) { m_movementType = type; }
    void SetElasticity(float seconds) { m_elasticity = seconds; }
    void SetInertia(bool on) { m_inertia = on; }
    // The share of its speed the content keeps after one second.
    void SetDecelerationRate(float rate) { m_decelerationRate = rate; }
    Vector2 Velocity() const { return m_velocity; }
    void SetVelocity(Vector2 velocity) { m_velocity = velocity; }
    void StopMovement() { m_velocity = {}; }
    bool IsDragging() const { return m_dragging; }

    // 0 shows the content's left (bottom) end, 1 its right (top) end.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetNormalizedPosition(Axis axis, float value);
    Event<Vector2>& OnValueChanged() { return m_onValueChanged; }

    // One step of the release motion; LateUpdate runs it with the frame's unscaled time.
    void Tick(float deltaTime);

    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    // Both in the viewport's own space.
    Rect ViewBounds() const;
    Rect ContentBounds() const;
    // How far the content, moved by delta, must shift to be back inside the view.
    Vector2 CalculateOffset(Vector2 delta) const;
    bool PointerInViewport(Vector2 screen, Vector2& local) const;
    void SetContentPosition(Vector2 position);
    bool Moves(Axis axis) const { return axis == Axis::Horizontal ? m_horizontal : m_vertical; }

    Ref<RectTransform> m_content;
    Ref<RectTransform> m_viewport;
    bool m_horizontal = true;
    bool m_vertical = true;
    MovementType m_movementType = MovementType::Elastic;
    float m_elasticity = 0.1f;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;
    Vector2 m_velocity{};
    bool m_dragging = false;
    Vector2 m_pointerStart{};
    Vector2 m_contentStart{};
    Vector2 m_previousPosition{};
    bool m_hasPrevious = false;
    Event<Vector2> m_onValueChanged;
    BoundCalls m_onValueChangedBound; // the template's, after the listeners code added
};

NLOHMANN_JSON_SERIALIZE_ENUM(ScrollRect::MovementType, {{ScrollRect::MovementType::Unrestricted, "Unrestricted"},
                                                        {ScrollRect::MovementType::Elastic, "Elastic"},
                                                        {ScrollRect::MovementType::Clamped, "Clamped"}})

} // namespace platform
