#pragma once

#include "platform/ui/TextMeasurer.h"

#include <map>
#include <string>

namespace platform {

class TextRenderer;

// Label metrics from the real fonts: runs are measured once at a reference size and scaled,
// so layout at any size (auto-size tries many) costs one shaping per run.
class FontTextMeasurer final : public TextMeasurer {
public:
    static constexpr int REFERENCE_PIXELS = 64;

    explicit FontTextMeasurer(TextRenderer& text) : m_text(text) {}

    float RunWidth(std::string_view utf8, float fontSize, bool bold) const override;
    float LineHeight(float fontSize) const override;

private:
    TextRenderer& m_text;
    mutable std::map<std::string, float, std::less<>> m_widths;
    mutable float m_lineHeight = -1.0f;
};

} // namespace platform
