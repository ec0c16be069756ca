#include "core/input/InputControl.h"

#include <algorithm>
#include <utility>

namespace LGF {

InputControl::InputControl(const platform::Input& input, int screenWidth, int screenHeight, UiQuery ui)
    : m_input(input), m_screenWidth(screenWidth), m_screenHeight(screenHeight)
{
    OnTapped.Subscribe([](platform::Vector2) {});
    OnUp.Subscribe([](platform::Vector2) {});
    OnDown.Subscribe([](platform::Vector2) {});
    OnDownTappable.Subscribe([](int, std::span<const RayHit>) {});
    OnTappedTappable.Subscribe([](int, std::span<const RayHit>) {});
    OnDragged.Subscribe([](platform::Vector2, platform::Vector2) {});
    m_minTapTime = 0.5f;
    m_raycastResults.reserve(MAX_HITS);
    SetMinTapRange(0.05f);
    m_eventDataCurrentPosition = std::move(ui);
}

void InputControl::SetMinTapRange(float range)
{
    m_minTapRange = range;
    const float rawRange = range * static_cast<float>(std::min(m_screenWidth, m_screenHeight));
    m_minTapRangeRawSqr = rawRange * rawRange;
}

bool InputControl::IsInputOverUI()
{
    if (m_eventDataCurrentPosition.isPointerOverUi && m_eventDataCurrentPosition.isPointerOverUi()) return true;
    if (!m_eventDataCurrentPosition.raycastAll) return false;
    m_raycastResults.clear();
    m_eventDataCurrentPosition.raycastAll(m_input.PointerPosition(), m_raycastResults);
    return !m_raycastResults.empty();
}

} // namespace LGF
