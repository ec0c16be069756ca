#pragma once

#include <cstdint>

namespace LGF {

// How an instance stops: at once, or letting the event's own fade-out play.
enum class SoundStopMode : std::int32_t { IMMEDIATE = 0, ALLOW_FADE_OUT = 1 };

} // namespace LGF
