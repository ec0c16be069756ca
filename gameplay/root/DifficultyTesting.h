#pragma once

#include "platform/data/JsonField.h"
#include "services/remote/RemoteConfigRecord.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

// Remotely tuned shape of the level's difficulty ramp. The fields are the remote JSON's keys;
// readers read the properties each time, so a value applied later takes effect at once.
class DifficultyTesting : public LGF::RemoteConfigRecord<DifficultyTesting> {
public:
    static constexpr std::string_view KEY = "difficulty_testing";

    DifficultyTesting() = default;
    DifficultyTesting(float maxGapValue, float difficultyCurveValue, std::int32_t difficultyRangeValue)
        : maxGap(maxGapValue), difficultyCurve(difficultyCurveValue), difficultyRange(difficultyRangeValue)
    {
    }

    float MaxGap() const { return maxGap; }
    float DifficultyCurve() const { return difficultyCurve; }
    float DifficultyRange() const { return static_cast<float>(difficultyRange); }
    // Every remote value is taken; the level guards values it cannot use.
    bool Validate() const override { return true; }
    std::string RemoteConfigKey() const override { return std::string(KEY); }
    bool AutoApply() const override { return true; }

    // The widest gap between pillars late in the ramp.
    float maxGap = 7.0f;
    // Exponent on section progress in the pillar-count and gap ramps.
    float difficultyCurve = 0.5f;
    // The section at which the ramp reaches its end.
    std::int32_t difficultyRange = 500;

    static constexpr auto Fields()
    {
        return std::tuple(platform::Field("maxGap", &DifficultyTesting::maxGap),
                          platform::Field("difficultyCurve", &DifficultyTesting::difficultyCurve),
                          platform::Field("difficultyRange", &DifficultyTesting::difficultyRange));
    }
};
