#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

#include <nlohmann/json.hpp>

namespace platform {

class ComponentRegistry;

// Chooses a canvas's scale: a constant factor, or one that makes a reference resolution fit
// the screen, matching its width, its height or a blend of the two.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class MatchMode { MatchWidthOrHeight, Expand, Shrink };

    static void Register(ComponentRegistry& registry);

    ScaleMode GetScaleMode() const { return m_scaleMode; }
    void SetScaleMode(ScaleMode mode) { m_scaleMode = mode; }
    Vector2 ReferenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(Vector2 resolution) { m_referenceResolution = resolution; }
    MatchMode GetMatchMode() const { return m_matchMode; }
    void SetMatchMode(MatchMode mode) { m_matchMode = mode; }
    // 0 matches the width, 1 the height; in between blends them on a log scale.
    float MatchWidthOrHeight() const { return m_match; }
    void SetMatchWidthOrHeight(float match) { m_match = match; }
    void SetScaleFactor(float factor) { m_scaleFactor = factor; }

    float ScaleFactorFor(Vector2 screenPixels) const;

private:
    ScaleMode m_scaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 m_referenceResolution{1080.0f, 1920.0f};
    MatchMode m_matchMode = MatchMode::MatchWidthOrHeight;
    float m_match = 0.0f;
    float m_scaleFactor = 1.0f;
};

NLOHMANN_JSON_SERIALIZE_ENUM(CanvasScaler::ScaleMode, {{CanvasScaler::ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
                                                       {CanvasScaler::ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"}})
NLOHMANN_JSON_SERIALIZE_ENUM(CanvasScaler::MatchMode, {{CanvasScaler::MatchMode::MatchWidthOrHeight, "MatchWidthOrHeight"},
                                                       {CanvasScaler::MatchMode::Expand, "Expand"},
                                                       {CanvasScaler::MatchMode::Shrink, "Shrink"}})

} // namespace platform
