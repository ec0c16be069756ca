#include "platform/ui/FontTextMeasurer.h"

#include "platform/ui/EstimatingTextMeasurer.h"
#include "platform/video/TextRenderer.h"

namespace platform {
namespace {

// Cached widths are cleared past this many runs so a stream of changing numbers cannot grow it.
constexpr std::size_t MAX_CACHED_RUNS = 4096;
// Bold is drawn as a doubled stroke one pixel apart.
constexpr float BOLD_EXTRA = 1.0f / FontTextMeasurer::REFERENCE_PIXELS;

} // namespace

float FontTextMeasurer::RunWidth(std::string_view utf8, float fontSize, bool bold) const
{
    if (utf8.empty()) return 0.0f;
    auto found = m_widths.find(utf8);
    if (found == m_widths.end()) {
        if (m_widths.size() >= MAX_CACHED_RUNS) m_widths.clear();
        float width = m_text.Measure(utf8, REFERENCE_PIXELS).x;
        // Without fonts the estimates keep layouts sensible.
        if (width <= 0.0f) width = EstimatingTextMeasurer().RunWidth(utf8, float(REFERENCE_PIXELS), false);
        found = m_widths.emplace(std::string(utf8), width).first;
    }
    const float scale = fontSize / float(REFERENCE_PIXELS);
    return found->second * scale + (bold ? BOLD_EXTRA * fontSize : 0.0f);
}

float FontTextMeasurer::LineHeight(float fontSize) const
{
    if (m_lineHeight < 0.0f) {
        const float height = m_text.Measure("Hg", REFERENCE_PIXELS).y;
        m_lineHeight = height > 0.0f ? height : EstimatingTextMeasurer().LineHeight(float(REFERENCE_PIXELS));
    }
    return m_lineHeight * fontSize / float(REFERENCE_PIXELS);
}

} // namespace platform
