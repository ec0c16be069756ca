#pragma once

#include "platform/math/Color.h"
#include "platform/math/Rect.h"

#include <string_view>

namespace platform {

class Renderer;

// The few drawing calls the desktop stand-in overlays need, straight on the frame in window
// pixels (origin at the top left): blended rectangles and centred lines of text.
class OverlayPainter {
public:
    enum class Align { Left, Center, Right };

    explicit OverlayPainter(Renderer& renderer);

    bool CanDraw() const;
    int Width() const;
    int Height() const;

    void Fill(const Rect& area, Color color);
    // Draws one line with its top at top, placed on x by align; gives the line's height.
    float Line(std::string_view text, int pixelSize, float x, float top, Color color, Align align = Align::Center);
    float TextWidth(std::string_view text, int pixelSize);
    // The largest size up to preferred (and no smaller than a readable minimum) at which the
    // line fits in maxWidth.
    int FittingSize(std::string_view text, int preferred, float maxWidth);

private:
    Renderer& m_renderer;
};

} // namespace platform
