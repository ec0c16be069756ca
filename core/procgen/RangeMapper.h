/*
 * One pair of ends serves both directions: values in the range become fractions, and fractions
 * become values in the range. Both directions clamp, so a round trip returns the input only if it
 * started inside the range.
 */
#pragma once

#include "core/procgen/RecordFields.h"

namespace LGF::ProcGen {

// Maps between an input range and 0..1. The range must not be empty (lower != upper).
class RangeMapper {
public:
    RangeMapper() = default;
    RangeMapper(float lower, float upper);

    float InputLower() const { return m_lower; }
    float InputUpper() const { return m_upper; }

    float GetNormalisedInput(float input) const;
    float GetMappedOutput(float input) const;

    template <typename Json>
    friend void to_json(Json& json, const RangeMapper& mapper)
    {
        json = Json{{"m_lower", mapper.m_lower}, {"m_upper", mapper.m_upper}};
    }
    template <typename Json>
    friend void from_json(const Json& json, RangeMapper& mapper)
    {
        if (!IsRecordObject(json, "RangeMapper")) return;
        // A missing or unusable key leaves the end the mapper already had.
        ReadField(json, "RangeMapper", "m_lower", mapper.m_lower);
        ReadField(json, "RangeMapper", "m_upper", mapper.m_upper);
    }

private:
    float m_lower = 0.0f;
    float m_upper = 1.0f;
};

} // namespace LGF::ProcGen
