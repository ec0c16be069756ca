/*
 * Evaluates colour gradients and curves through one shared Sample function. Sample scans the keys
 * in order and relies on ascending times, so each path that stores keys sorts them first.
 */
#include "platform/video/Gradient.h"

#include <algorithm>

namespace platform {
namespace {

template <typename Key, typename Value, typename Get>
Value Sample(const std::vector<Key>& keys, float time, Value fallback, Get get)
{
    if (keys.empty()) return fallback;
    if (time <= keys.front().time) return get(keys.front());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (time <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            // Keys at 0.2 and 0.6 with values 1 and 3, sampled at 0.3, give t = 0.25 and a result
            // of 1.5. A span too small to divide by takes the later key.
            const float t = span > 1e-6f ? (time - keys[i - 1].time) / span : 1.0f;
            return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * t;
        }
    }
    return get(keys.back());
}

} // namespace

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas)
{
    SetColorKeys(std::move(colors));
    m_alphas = std::move(alphas);
    std::stable_sort(m_alphas.begin(), m_alphas.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
}

void Gradient::SetColorKeys(std::vector<GradientColorKey> colors)
{
    m_colors = std::move(colors);
    // The stable sort keeps keys with equal times in the order given, which makes a hard step: the
    // first holds up to and at that time, the last starts the blend after it.
    std::stable_sort(m_colors.begin(), m_colors.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float time) const
{
    // Alpha stored in a colour key is ignored; opacity comes from the alpha keys alone.
    Color color = Sample(m_colors, time, Color::White(), [](const GradientColorKey& k) { return k.color.WithAlpha(1.0f); });
    color.a = Sample(m_alphas, time, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return color;
}

Curve::Curve(std::vector<CurveKey> keys) : m_keys(std::move(keys))
{
    std::stable_sort(m_keys.begin(), m_keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
}

float Curve::Evaluate(float time) const
{
    return Sample(m_keys, time, 1.0f, [](const CurveKey& k) { return k.value; });
}

} // namespace platform
