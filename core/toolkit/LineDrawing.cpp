/*
 * Draws a line by stepping one pixel at a time along its longer axis and splitting the intensity
 * between the two pixels that straddle it on the shorter one. Horizontal, vertical and exactly
 * diagonal lines hit pixel centres, so they leave early with single unblended pixels. Output goes
 * only through the drawer.
 */
#include "core/toolkit/LineDrawing.h"

#include <cstdint>
#include <utility>

namespace LGF {

void LineDrawing::DrawWuLine(ITexDrawer& tex, int X0, int Y0, int X1, int Y1, int BaseColor, int NumLevels,
                             int IntensityBits)
{
    // Ordering the ends by Y means Y only ever increases below, leaving just X with a variable
    // direction.
    if (Y0 > Y1) {
        std::swap(X0, X1);
        std::swap(Y0, Y1);
    }
    tex.DrawPixel(X0, Y0, BaseColor);

    int dx = X1 - X0;
    const int xStep = dx >= 0 ? 1 : -1;
    if (dx < 0) dx = -dx;
    int dy = Y1 - Y0;

    if (dy == 0) {
        while (dx-- != 0) tex.DrawPixel(X0 += xStep, Y0, BaseColor);
        return;
    }
    if (dx == 0) {
        while (dy-- != 0) tex.DrawPixel(X0, ++Y0, BaseColor);
        return;
    }
    if (dx == dy) {
        while (dy-- != 0) tex.DrawPixel(X0 += xStep, ++Y0, BaseColor);
        return;
    }

    const int shift = 16 - IntensityBits;
    const int mask = NumLevels - 1;
    std::uint16_t accumulator = 0;
    if (dy > dx) {
        // The X advance per row as a 16-bit fraction: dx 1 and dy 4 give 16384. With 2 intensity
        // bits, the three inner rows get weights 1, 2, 3 and complements 2, 1, 0.
        const auto adjust = static_cast<std::uint16_t>((static_cast<std::uint32_t>(dx) << 16) / static_cast<std::uint32_t>(dy));
        while (--dy != 0) {
            const std::uint16_t before = accumulator;
            accumulator = static_cast<std::uint16_t>(accumulator + adjust);
            // The 16-bit sum wrapping round means a whole pixel has been crossed.
            if (accumulator <= before) X0 += xStep;
            ++Y0;
            const int weight = accumulator >> shift;
            tex.DrawPixel(X0, Y0, BaseColor + weight);
            tex.DrawPixel(X0 + xStep, Y0, BaseColor + (weight ^ mask));
        }
    } else {
        const auto adjust = static_cast<std::uint16_t>((static_cast<std::uint32_t>(dy) << 16) / static_cast<std::uint32_t>(dx));
        // Decrementing first leaves the end pixel to the final draw.
        while (--dx != 0) {
            const std::uint16_t before = accumulator;
            accumulator = static_cast<std::uint16_t>(accumulator + adjust);
            if (accumulator <= before) ++Y0;
            X0 += xStep;
            const int weight = accumulator >> shift;
            tex.DrawPixel(X0, Y0, BaseColor + weight);
            tex.DrawPixel(X0, Y0 + 1, BaseColor + (weight ^ mask));
        }
    }
    tex.DrawPixel(X1, Y1, BaseColor);
}

} // namespace LGF
