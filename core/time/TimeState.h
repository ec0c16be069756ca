#pragma once

#include "core/save/StateSaveBase.h"

#include <cstdint>
#include <tuple>

namespace LGF {

// The clock's saved record: how far the device clock was off network time, in whole seconds.
struct TimeState : StateSaveBase {
    std::int32_t netTimeOffset = 0;

    static constexpr auto Fields() { return std::tuple(platform::Field("netTimeOffset", &TimeState::netTimeOffset)); }
};

} // namespace LGF
