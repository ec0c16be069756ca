#pragma once

namespace platform {

// The keys the game reads. Escape is the hardware Back key.
enum class Key { Escape, Space, Backspace, Return, R, T, H, F, Left, Right, Up, Down, Count };

} // namespace platform
