/*
 * Holds an input range and an output range and converts between them in two steps, first to a
 * fraction and then to an output. The steps can be used separately, so a fraction worked out
 * elsewhere can be fed straight into the second. The output ends may be equal or descending, since
 * only the input span is divided by.
 */
#pragma once

#include "core/procgen/RecordFields.h"

namespace LGF::ProcGen {

// Maps an input range onto an output range through 0..1. The input range must not be empty.
class RangeNormaliser {
public:
    RangeNormaliser() = default;
    RangeNormaliser(float inputLower, float inputUpper, float outputLower, float outputUpper);

    float InputLower() const { return m_inputLower; }
    float InputUpper() const { return m_inputUpper; }
    float OutputLower() const { return m_outputLower; }
    float OutputUpper() const { return m_outputUpper; }

    // Clamped to 0..1.
    float Normalise(float input) const;
    float GetOutput(float input) const;
    // Runs the output range backwards: for input 0..10 and output 100..200, input 2 gives 180
    // where GetOutput gives 120.
    float GetOutputReversed(float input) const;
    // Not clamped: a normalised value outside 0..1 extrapolates.
    float GetOutputFromNormalised(float normalised) const;

    template <typename Json>
    friend void to_json(Json& json, const RangeNormaliser& n)
    {
        // These keys must match the ones from_json reads, or saved values would be skipped on
        // load.
        json = Json{{"m_inputLower", n.m_inputLower},
                    {"m_inputUpper", n.m_inputUpper},
                    {"m_outputLower", n.m_outputLower},
                    {"m_outputUpper", n.m_outputUpper}};
    }
    template <typename Json>
    friend void from_json(const Json& json, RangeNormaliser& n)
    {
        if (!IsRecordObject(json, "RangeNormaliser")) return;
        ReadField(json, "RangeNormaliser", "m_inputLower", n.m_inputLower);
        ReadField(json, "RangeNormaliser", "m_inputUpper", n.m_inputUpper);
        ReadField(json, "RangeNormaliser", "m_outputLower", n.m_outputLower);
        ReadField(json, "RangeNormaliser", "m_outputUpper", n.m_outputUpper);
    }

private:
    float m_inputLower = 0.0f;
    float m_inputUpper = 1.0f;
    float m_outputLower = 0.0f;
    float m_outputUpper = 1.0f;
};

} // namespace LGF::ProcGen
