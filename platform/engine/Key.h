#pragma once

#include <SDL_keycode.h>

#include <optional>

namespace platform {

// The keys the game reads. Escape is the hardware Back key.
enum class Key { Escape, Space, Backspace, Return, R, T, H, F, Left, Right, Up, Down, Count };

// The game's key for an SDL key code; none for keys the game does not read.
std::optional<Key> KeyFromSdl(SDL_Keycode code);

} // namespace platform
