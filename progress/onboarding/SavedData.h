#pragma once

#include "core/save/StateSaveBase.h"

#include <string>
#include <tuple>
#include <vector>

// The acknowledged onboarding points, in the order they were acknowledged.
struct OnboardingSavedData : LGF::StateSaveBase {
    std::vector<std::string> points;

    static constexpr auto Fields() { return std::tuple(platform::Field("points", &OnboardingSavedData::points)); }
};
