#pragma once

#include "platform/math/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct TextStyle {
    Color color = Color::White();
    float size = 36.0f;
    bool bold = false;
    bool italic = false;
    // Set by a colour tag; untagged text takes the label's own colour.
    bool hasColor = false;
    bool operator==(const TextStyle&) const = default;
};

// One piece of parsed text: a run of characters in one style, an inline sprite, or a break.
struct TextElement {
    enum class Kind { Text, Sprite, LineBreak };
    Kind kind = Kind::Text;
    std::string text;
    int sprite = -1;
    TextStyle style;
    bool operator==(const TextElement&) const = default;
};

// Reads the tags the game's labels use: <b>, <i>, <color=#RRGGBB[AA]> or a colour name,
// <size=N> or <size=N%>, their closing tags, <br>, <sprite=N> (also <sprite index=N>) and
// "\n". A tag it does not know stays in the text as written.
class RichText {
public:
    static std::vector<TextElement> Parse(std::string_view text, const TextStyle& base, bool richText = true);
    // "#RGB", "#RRGGBB", "#RRGGBBAA" or a plain colour name; false when it is neither.
    static bool ParseColor(std::string_view text, Color& color);
};

} // namespace platform
