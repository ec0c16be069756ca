#pragma once

namespace LGF {

// Xiaolin Wu's anti-aliased line in its integer form. Colours are indices from BaseColor
// upward; NumLevels is expected to be 2^IntensityBits.
class LineDrawing {
public:
    class ITexDrawer {
    public:
        virtual ~ITexDrawer() = default;
        virtual void DrawPixel(int X0, int Y0, int intensity) = 0;
    };

    static void DrawWuLine(ITexDrawer& tex, int X0, int Y0, int X1, int Y1, int BaseColor, int NumLevels,
                           int IntensityBits);
};

} // namespace LGF
