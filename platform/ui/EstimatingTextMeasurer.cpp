#include "platform/ui/EstimatingTextMeasurer.h"

#include "platform/ui/Utf8.h"

namespace platform {

float EstimatingTextMeasurer::RunWidth(std::string_view utf8, float fontSize, bool bold) const
{
    float width = 0.0f;
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t code = Utf8::Next(utf8, at);
        // Wide scripts take a full em; Latin and Cyrillic about half of one.
        width += Utf8::IsWide(code) ? 1.0f : code == U' ' ? 0.3f : 0.55f;
    }
    return width * fontSize * (bold ? 1.05f : 1.0f);
}

} // namespace platform
