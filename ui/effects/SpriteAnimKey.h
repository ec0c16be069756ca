#pragma once

#include "platform/data/JsonField.h"

#include <tuple>

// One step of an inline icon animation: a sprite of the sheet and how many rendered frames it
// stays after it is first shown.
struct SpriteAnimKey {
    int m_sprite = 0;
    int m_frames = 0;

    int Sprite() const { return m_sprite; }
    int Frames() const { return m_frames; }

    static constexpr auto Fields()
    {
        return std::tuple(platform::Field("m_sprite", &SpriteAnimKey::m_sprite),
                          platform::Field("m_frames", &SpriteAnimKey::m_frames));
    }
};
