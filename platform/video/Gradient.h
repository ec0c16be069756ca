#pragma once

#include "platform/math/Color.h"

#include <vector>

namespace platform {

struct GradientColorKey {
    Color color;
    float time = 0.0f;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

// Colour keys and alpha keys over 0..1, blended linearly; before the first key and after
// the last one the end keys hold. No keys reads as opaque white.
class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) { SetKeys(colors, alphas); }

    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    void SetColorKeys(std::vector<GradientColorKey> colors);
    const std::vector<GradientColorKey>& ColorKeys() const { return m_colors; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return m_alphas; }
    Color Evaluate(float time) const;

private:
    std::vector<GradientColorKey> m_colors;
    std::vector<GradientAlphaKey> m_alphas;
};

// A piecewise-linear curve of (time, value) keys over 0..1; no keys reads as 1.
struct CurveKey {
    float time = 0.0f;
    float value = 1.0f;
};

class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<CurveKey> keys);
    float Evaluate(float time) const;
    const std::vector<CurveKey>& Keys() const { return m_keys; }

private:
    std::vector<CurveKey> m_keys;
};

} // namespace platform
