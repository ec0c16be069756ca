#pragma once

#include "platform/events/Event.h"
#include "platform/math/Vector2.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/scene/Ref.h"
#include "platform/ui/PointerEventData.h"

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace platform {
class Camera;
class Engine;
} // namespace platform

namespace LGF {

// The game's input object: answers whether the pointer is over the user interface and keeps
// the tap thresholds. Its frame step does nothing, so its events are never raised.
class InputControl {
public:
    static constexpr std::size_t MAX_HITS = 10;

    // The engine lives longer than this object. The camera casts the pointer into the world;
    // without one (or once it is destroyed) nothing in the world is under the pointer.
    explicit InputControl(platform::Engine& engine, platform::Camera* camera = nullptr);

    void SetCamera(platform::Camera* camera) { m_camera.Reset(camera); }
    // A fraction of the shorter screen side, measured on the screen as it is now.
    void SetMinTapRange(float range);
    void SetMinTapTime(float time) { m_minTapTime = time; }
    float MinTapRange() const { return m_minTapRange; }
    float MinTapRangeRawSqr() const { return m_minTapRangeRawSqr; }
    float MinTapTime() const { return m_minTapTime; }

    void Update() {}
    // The event system holds a press that landed on an interface object, or a ray-cast of
    // every interface graphic at the pointer hits one.
    bool IsInputOverUI();
    // The colliders along the camera's ray through the pointer, nearest first, at most
    // MAX_HITS of them, kept until the next call; returns how many.
    int RaycastPointer();
    std::span<const platform::RaycastHit2D> RayHits() const { return {m_rayCastHits.data(), m_rayHitCount}; }

    platform::Event<platform::Vector2> OnTapped;
    platform::Event<platform::Vector2> OnUp;
    platform::Event<platform::Vector2> OnDown;
    platform::Event<int, std::span<const platform::RaycastHit2D>> OnDownTappable;
    platform::Event<int, std::span<const platform::RaycastHit2D>> OnTappedTappable;
    platform::Event<platform::Vector2, platform::Vector2> OnDragged;

private:
    platform::Engine& m_engine;
    platform::Ref<platform::Camera> m_camera;
    platform::Vector2 m_posDown{};
    platform::Vector2 m_posLast{};
    float m_timeDown = 0.0f;
    float m_minTapTime = 0.5f;
    float m_minTapRange = 0.0f;
    float m_minTapRangeRawSqr = 0.0f;
    std::array<platform::RaycastHit2D, MAX_HITS> m_rayCastHits{};
    std::size_t m_rayHitCount = 0;
    std::vector<platform::RaycastResult> m_raycastResults;
};

} // namespace LGF
