#pragma once

#include <string>
#include <string_view>

namespace platform {

// Turns logical-order UTF-8 text into visual order (Unicode bidi algorithm with Arabic
// joining), so a renderer that lays glyphs out left to right shows it correctly. Each line
// is reordered on its own; the paragraph direction follows the first strong character, so
// Latin-only text comes back unchanged.
class RightToLeftFix {
public:
    static std::string Apply(std::string_view utf8);

private:
    static std::string ApplyToLine(std::string_view line);
};

} // namespace platform
