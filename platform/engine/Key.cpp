/*
 * Maps SDL key codes to the game's keys with a single switch. Escape and the Back button share
 * Key::Escape, and a code not listed gives none.
 */
#include "platform/engine/Key.h"

namespace platform {

std::optional<Key> KeyFromSdl(SDL_Keycode code)
{
    switch (code) {
    case SDLK_ESCAPE: case SDLK_AC_BACK: return Key::Escape;
    case SDLK_SPACE: return Key::Space;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_RETURN: return Key::Return;
    case SDLK_r: return Key::R;
    case SDLK_t: return Key::T;
    case SDLK_h: return Key::H;
    case SDLK_f: return Key::F;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    default: return std::nullopt;
    }
}

} // namespace platform
