#pragma once

#include "core/procgen/RecordFields.h"

namespace LGF::ProcGen {

// A float range set in settings assets; plain draws use the shared generator.
class RandomRange {
public:
    RandomRange() = default;
    RandomRange(float min, float max);

    float Min() const { return m_min; }
    float Max() const { return m_max; }

    float GetValue() const;
    float GetValueSkewedTowardsMin() const;
    float GetValueSkewedTowardsMax() const;
    // No draw: progress 0..1 (clamped) across the range.
    float GetValue(float prog) const;

    template <typename Json>
    friend void to_json(Json& json, const RandomRange& range)
    {
        json = Json{{"min", range.m_min}, {"max", range.m_max}};
    }
    template <typename Json>
    friend void from_json(const Json& json, RandomRange& range)
    {
        if (!IsRecordObject(json, "RandomRange")) return;
        ReadField(json, "RandomRange", "min", range.m_min);
        ReadField(json, "RandomRange", "max", range.m_max);
    }

private:
    float m_min = 0.0f;
    float m_max = 0.0f;
};

} // namespace LGF::ProcGen
