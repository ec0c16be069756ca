/*
 * Tells whether the pointer is over the interface and which colliders lie under it, and converts
 * the tap range to squared pixels. Both queries read the engine's current pointer position and
 * keep their results in buffers reused by the next call.
 */
#include "core/input/InputControl.h"

#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UiSystem.h"
#include "platform/video/Camera.h"

#include <algorithm>

namespace LGF {

InputControl::InputControl(platform::Engine& engine, platform::Camera* camera) : m_engine(engine), m_camera(camera)
{
    OnTapped.Subscribe([](platform::Vector2) {});
    OnUp.Subscribe([](platform::Vector2) {});
    OnDown.Subscribe([](platform::Vector2) {});
    OnDownTappable.Subscribe([](int, std::span<const platform::RaycastHit2D>) {});
    OnTappedTappable.Subscribe([](int, std::span<const platform::RaycastHit2D>) {});
    OnDragged.Subscribe([](platform::Vector2, platform::Vector2) {});
    m_minTapTime = 0.5f;
    m_raycastResults.reserve(MAX_HITS);
    SetMinTapRange(0.05f);
}

void InputControl::SetMinTapRange(float range)
{
    m_minTapRange = range;
    // On a 1920 by 1080 screen a range of 0.05 gives 54 pixels, stored as 2916, so a squared
    // distance can be compared without a root. It must be set again after the screen size changes.
    const float rawRange = range * static_cast<float>(std::min(m_engine.ScreenWidth(), m_engine.ScreenHeight()));
    m_minTapRangeRawSqr = rawRange * rawRange;
}

bool InputControl::IsInputOverUI()
{
    const platform::EventSystem& events = m_engine.Ui().Events();
    // The cheaper test goes first; the ray-cast runs only when it finds nothing.
    if (const platform::PointerEventData* pointer = events.CurrentPointer(); pointer && pointer->currentRaycast.IsValid())
        return true;
    events.RaycastAll(m_engine.GetInput().PointerPosition(), m_raycastResults);
    return !m_raycastResults.empty();
}

int InputControl::RaycastPointer()
{
    // Cleared before the camera check, so without a camera RayHits is empty instead of showing the
    // previous call's hits.
    m_rayHitCount = 0;
    const platform::Camera* camera = m_camera.Get();
    if (!camera) return 0;
    const platform::Ray ray = camera->ScreenPointToRay(m_engine.GetInput().PointerPosition());
    // What lies beyond the far plane is not on screen, so it cannot be tapped.
    const auto hits = m_engine.Physics().GetRayIntersectionAll(ray.origin, ray.direction, camera->farClip);
    // The array is fixed: of 14 hits the first 10 are copied and the rest dropped.
    m_rayHitCount = std::min(hits.size(), MAX_HITS);
    std::copy_n(hits.begin(), m_rayHitCount, m_rayCastHits.begin());
    return static_cast<int>(m_rayHitCount);
}

} // namespace LGF
