#pragma once

#include "platform/engine/Input.h"
#include "platform/events/Event.h"
#include "platform/math/Vector2.h"

#include <array>
#include <functional>
#include <span>
#include <vector>

namespace platform {
class SceneObject;
}

namespace LGF {

// The game's input object: answers whether the pointer is over the user interface and keeps
// the tap thresholds. Its frame step does nothing, so its events are never raised.
class InputControl {
public:
    // One object hit by a ray from the pointer.
    struct RayHit {
        platform::SceneObject* object = nullptr;
        platform::Vector2 point{};
    };

    // The user interface as the input object asks it: whether its event system has the
    // pointer over an element, and every element under a screen position.
    struct UiQuery {
        std::function<bool()> isPointerOverUi;
        std::function<void(platform::Vector2 screenPosition, std::vector<platform::SceneObject*>& results)> raycastAll;
    };

    static constexpr std::size_t MAX_HITS = 10;

    InputControl(const platform::Input& input, int screenWidth, int screenHeight, UiQuery ui = {});

    void SetMinTapRange(float range);
    void SetMinTapTime(float time) { m_minTapTime = time; }
    float MinTapRange() const { return m_minTapRange; }
    float MinTapRangeRawSqr() const { return m_minTapRangeRawSqr; }
    float MinTapTime() const { return m_minTapTime; }

    void Update() {}
    bool IsInputOverUI();

    platform::Event<platform::Vector2> OnTapped;
    platform::Event<platform::Vector2> OnUp;
    platform::Event<platform::Vector2> OnDown;
    platform::Event<int, std::span<const RayHit>> OnDownTappable;
    platform::Event<int, std::span<const RayHit>> OnTappedTappable;
    platform::Event<platform::Vector2, platform::Vector2> OnDragged;

private:
    const platform::Input& m_input;
    int m_screenWidth;
    int m_screenHeight;
    platform::Vector2 m_posDown{};
    platform::Vector2 m_posLast{};
    float m_timeDown = 0.0f;
    float m_minTapTime = 0.5f;
    float m_minTapRange = 0.0f;
    float m_minTapRangeRawSqr = 0.0f;
    UiQuery m_eventDataCurrentPosition;
    std::array<RayHit, MAX_HITS> m_rayCastHits{};
    std::vector<platform::SceneObject*> m_raycastResults;
};

} // namespace LGF
