#pragma once

#include "platform/math/Vector2.h"
#include "platform/ui/RichText.h"

#include <vector>

namespace platform {

class TextMeasurer;

// A run placed on a line: text in one style, or an inline sprite.
struct LaidOutRun {
    TextElement::Kind kind = TextElement::Kind::Text;
    std::string text;
    int sprite = -1;
    TextStyle style; // size already scaled
    float x = 0.0f;
    float width = 0.0f;
};

struct LaidOutLine {
    std::vector<LaidOutRun> runs;
    float width = 0.0f;
    float height = 0.0f;
};

struct TextLayoutResult {
    std::vector<LaidOutLine> lines;
    float width = 0.0f;  // the widest line
    float height = 0.0f; // all lines
    bool overflow = false; // a word had to be cut to fit the width
};

// Lines of parsed text: words wrap at spaces (and around ideographs and Hangul), a word
// longer than a whole line is cut between characters.
class TextLayout {
public:
    // `scale` multiplies every size in the elements (auto-size tries sizes this way).
    static TextLayoutResult Build(const std::vector<TextElement>& elements, float maxWidth, bool wrap, float scale,
                                  const TextMeasurer& measurer);
    // The largest size between min and max (to 0.05) at which the text fits the box; min
    // when none does.
    static float FitSize(const std::vector<TextElement>& elements, float baseSize, float minSize, float maxSize,
                         Vector2 box, bool wrap, const TextMeasurer& measurer);
};

} // namespace platform
