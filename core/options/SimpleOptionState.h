#pragma once

#include <cstdint>

namespace LGF {

// A player's on/off choice, saved as its integer. UNSET reads as on.
enum class SimpleOptionState : std::int32_t { UNSET = 0, ON = 1, OFF = 2 };

} // namespace LGF
