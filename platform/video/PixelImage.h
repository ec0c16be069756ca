#pragma once

#include "platform/math/Color.h"

#include <cstdint>
#include <vector>

namespace platform {

// Pixels read back from a drawn frame: RGBA bytes, rows from the top.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool Empty() const { return width <= 0 || height <= 0; }
    // Clamped to the image; x from the left, y from the top.
    Color At(int x, int y) const
    {
        if (Empty()) return Color::Clear();
        x = x < 0 ? 0 : (x >= width ? width - 1 : x);
        y = y < 0 ? 0 : (y >= height ? height - 1 : y);
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }
};

} // namespace platform
