#pragma once

#include <string_view>

namespace platform {

// How wide text is in a font at a size; the label layout asks nothing else of the fonts,
// so it can run on estimated metrics headless and on the real fonts when drawing.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Advance of a run of UTF-8 text at a font size (canvas units).
    virtual float RunWidth(std::string_view utf8, float fontSize, bool bold) const = 0;
    // Distance between two baselines at a font size.
    virtual float LineHeight(float fontSize) const = 0;
    // Advance of an inline sprite; square at the line's font size unless the sheet says more.
    virtual float SpriteWidth(int /*index*/, float fontSize) const { return fontSize; }
};

} // namespace platform
