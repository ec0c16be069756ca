#pragma once

#include "core/procgen/RecordFields.h"

#include <cstdint>

namespace LGF::ProcGen {

// An integer range set in settings assets; both ends can be drawn.
class RandomRangeInt {
public:
    RandomRangeInt() = default;
    RandomRangeInt(std::int32_t min, std::int32_t max);

    std::int32_t Min() const { return m_min; }
    std::int32_t Max() const { return m_max; }
    void SetMin(std::int32_t min) { m_min = min; }
    void SetMax(std::int32_t max) { m_max = max; }

    std::int32_t GetValue() const;
    // No draw: progress 0..1 (clamped) across the range, rounded toward min.
    std::int32_t GetValue(float prog) const;

    template <typename Json>
    friend void to_json(Json& json, const RandomRangeInt& range)
    {
        json = Json{{"min", range.m_min}, {"max", range.m_max}};
    }
    template <typename Json>
    friend void from_json(const Json& json, RandomRangeInt& range)
    {
        if (!IsRecordObject(json, "RandomRangeInt")) return;
        ReadField(json, "RandomRangeInt", "min", range.m_min);
        ReadField(json, "RandomRangeInt", "max", range.m_max);
    }

private:
    std::int32_t m_min = 0;
    std::int32_t m_max = 0;
};

} // namespace LGF::ProcGen
