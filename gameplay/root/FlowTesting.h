#pragma once

#include "platform/data/JsonField.h"
#include "services/remote/RemoteConfigRecord.h"

#include <string>
#include <string_view>
#include <tuple>

// Remotely tuned pace of the prize machines' refills. The fields are the remote JSON's keys.
class FlowTesting : public LGF::RemoteConfigRecord<FlowTesting> {
public:
    static constexpr std::string_view KEY = "flow_testing";

    FlowTesting() = default;
    FlowTesting(float newPrizeHours, float newCoinsHours, float timeModifier)
        : newPrizeIntervalHours(newPrizeHours), newCoinsIntervalHours(newCoinsHours), prizeTimeModifier(timeModifier)
    {
    }

    float NewPrizeIntervalHours() const { return newPrizeIntervalHours; }
    float NewCoinsIntervalHours() const { return newCoinsIntervalHours; }
    float PrizeTimeModifier() const { return prizeTimeModifier; }
    // Every remote value is taken; the prize scheduler guards values it cannot use.
    bool Validate() const override { return true; }
    std::string RemoteConfigKey() const override { return std::string(KEY); }
    bool AutoApply() const override { return true; }

    // Hours between refills of the head machine.
    float newPrizeIntervalHours = 24.0f;
    // Hours between refills of the coin machine.
    float newCoinsIntervalHours = 8.0f;
    // Factor on the prize timers.
    float prizeTimeModifier = 1.0f;

    static constexpr auto Fields()
    {
        return std::tuple(platform::Field("newPrizeIntervalHours", &FlowTesting::newPrizeIntervalHours),
                          platform::Field("newCoinsIntervalHours", &FlowTesting::newCoinsIntervalHours),
                          platform::Field("prizeTimeModifier", &FlowTesting::prizeTimeModifier));
    }
};
