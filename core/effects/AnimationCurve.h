#pragma once

#include <vector>

namespace LGF {

// A curve over keys (time, value), straight between keys and flat outside them. An empty
// curve is 0 everywhere.
class AnimationCurve {
public:
    struct Key {
        float time;
        float value;
    };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Key> keys);

    float Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return m_keys; }

private:
    std::vector<Key> m_keys; // sorted by time
};

} // namespace LGF
