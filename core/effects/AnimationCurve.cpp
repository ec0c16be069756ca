/*
 * Sorts the keys once at construction so that evaluation can clamp at the ends and binary-search
 * the segment between them.
 */
#include "core/effects/AnimationCurve.h"

#include <algorithm>

namespace LGF {

AnimationCurve::AnimationCurve(std::vector<Key> keys) : m_keys(std::move(keys))
{
    std::stable_sort(m_keys.begin(), m_keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const
{
    if (m_keys.empty()) return 0.0f;
    if (time <= m_keys.front().time) return m_keys.front().value;
    if (time >= m_keys.back().time) return m_keys.back().value;
    // The end checks have returned, so next has a key before it. Keys (0, 0) and (2, 10) at time
    // 0.5 give 2.5.
    auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time, [](float t, const Key& key) { return t < key.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    return a.value + (b.value - a.value) * ((time - a.time) / span);
}

} // namespace LGF
