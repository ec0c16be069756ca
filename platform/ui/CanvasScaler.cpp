/*
 * Turns a screen size in pixels into one canvas scale, from a fixed factor or from the ratios of
 * the screen to the reference resolution. It reads only its settings and the argument, and
 * unusable sizes or factors give 1.
 */
#include "platform/ui/CanvasScaler.h"

#include "platform/data/ComponentRegistry.h"

#include <algorithm>
#include <cmath>

namespace platform {

void CanvasScaler::Register(ComponentRegistry& registry)
{
    registry.Register<CanvasScaler>("CanvasScaler")
        .Field("scaleMode", &CanvasScaler::m_scaleMode)
        .Field("referenceResolution", &CanvasScaler::m_referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::m_matchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::m_match)
        .Field("scaleFactor", &CanvasScaler::m_scaleFactor);
}

float CanvasScaler::ScaleFactorFor(Vector2 screen) const
{
    if (m_scaleMode == ScaleMode::ConstantPixelSize) return m_scaleFactor > 0.0f ? m_scaleFactor : 1.0f;
    // Both divisions and the logarithms below need positive sizes.
    if (screen.x <= 0.0f || screen.y <= 0.0f || m_referenceResolution.x <= 0.0f || m_referenceResolution.y <= 0.0f)
        return 1.0f;
    const float byWidth = screen.x / m_referenceResolution.x;
    const float byHeight = screen.y / m_referenceResolution.y;
    switch (m_matchMode) {
    // With a 1080x1920 reference on a 1080x2400 screen the ratios are 1 and 1.25: Expand takes 1
    // so the whole reference fits, Shrink takes 1.25 so it covers the screen.
    case MatchMode::Expand: return std::min(byWidth, byHeight);
    case MatchMode::Shrink: return std::max(byWidth, byHeight);
    case MatchMode::MatchWidthOrHeight: break;
    }
    // Blending logarithms keeps a half-way match symmetric: twice as wide and half as tall
    // gives 1, not 1.25.
    const float match = std::clamp(m_match, 0.0f, 1.0f);
    return std::exp2(std::log2(byWidth) * (1.0f - match) + std::log2(byHeight) * match);
}

} // namespace platform
