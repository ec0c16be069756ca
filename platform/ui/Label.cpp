/*
 * Turns label text into placed runs through two lazy caches. Setters that affect parsing or
 * measuring raise a revision; Elements parses again when it has moved, and Layout rebuilds when
 * the revision, the rectangle's size or the measurer differs. PlacedRuns applies the alignment
 * afterwards, so changing that needs no new layout. The caches are mutable, so even const calls
 * can write to the label.
 */
#include "platform/ui/Label.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/EstimatingTextMeasurer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace platform {
namespace {

// One shared instance keeps one address, which matters because the layout cache compares measurers
// by address.
const EstimatingTextMeasurer& Estimates()
{
    static const EstimatingTextMeasurer estimates;
    return estimates;
}

} // namespace

void Label::Register(ComponentRegistry& registry)
{
    auto builder = registry.Register<Label>("Label");
    RegisterLabelFields(builder);
}

void Label::SetText(std::string text)
{
    // Setting the same text again keeps both caches.
    if (text == m_text) return;
    m_text = std::move(text);
    Touch();
}

void Label::SetFontSize(float size)
{
    m_fontSize = size;
    Touch();
}

void Label::SetBold(bool bold)
{
    m_bold = bold;
    Touch();
}

void Label::SetWordWrap(bool wrap)
{
    m_wrap = wrap;
    Touch();
}

void Label::SetRichText(bool on)
{
    m_richText = on;
    Touch();
}

void Label::SetAutoSize(bool on, float minSize, float maxSize)
{
    m_autoSize = on;
    m_fontSizeMin = minSize;
    m_fontSizeMax = maxSize;
    Touch();
}

void Label::SetFont(std::string font)
{
    m_font = std::move(font);
    Touch();
}

void Label::SetMeasurer(const TextMeasurer* measurer)
{
    // The label does not own the measurer, which must stay alive while it is set. Null returns to
    // the engine's measurer or the estimates.
    m_measurer = measurer;
    Touch();
}

const TextMeasurer& Label::Measurer() const
{
    if (m_measurer) return *m_measurer;
    if (Engine* engine = GetScene().GetEngine()) return engine->Ui().Measurer();
    return Estimates();
}

TextStyle Label::BaseStyle() const { return {Color::White(), m_fontSize, m_bold, false}; }

const std::vector<TextElement>& Label::Elements() const
{
    if (m_parsedRevision != m_revision) {
        // Size and weight go into the elements during parsing, which is why their setters must
        // raise the revision.
        m_elements = RichText::Parse(m_text, BaseStyle(), m_richText);
        m_parsedRevision = m_revision;
    }
    return m_elements;
}

const TextLayoutResult& Label::Layout() const
{
    const RectTransform* rect = Rect();
    const Vector2 size = rect ? rect->Size() : Vector2{};
    const TextMeasurer& measurer = Measurer();
    const CacheKey key{size.x, size.y, &measurer, m_revision};
    // The initial key holds revision 0 while the label starts at 1, so the first call always
    // builds.
    if (key == m_layoutKey) return m_layout;
    const auto& elements = Elements();
    m_resolvedSize = m_autoSize ? TextLayout::FitSize(elements, m_fontSize, m_fontSizeMin, m_fontSizeMax, size, m_wrap, measurer)
                                : m_fontSize;
    // Elements carry sizes based on the set font size, so a fitted size is applied as a ratio: 18
    // against 36 gives 0.5. A font size of zero falls back to 1.
    const float scale = m_fontSize > 0.0f ? m_resolvedSize / m_fontSize : 1.0f;
    m_layout = TextLayout::Build(elements, size.x, m_wrap, scale, measurer);
    m_layoutKey = key;
    return m_layout;
}

float Label::ResolvedFontSize() const
{
    // Refreshes the fitted size before it is read.
    Layout();
    return m_resolvedSize;
}

std::vector<Label::PlacedRun> Label::PlacedRuns() const
{
    std::vector<PlacedRun> placed;
    const RectTransform* rect = Rect();
    if (!rect) return placed;
    const platform::Rect box = rect->GetRect();
    const TextLayoutResult& layout = Layout();
    // Here y points up. A box 100 high with 40 of text and an alignment of 0.5 starts 30 below the
    // top, and each line then moves y down.
    float y = box.yMax() - (box.height - layout.height) * AlignmentFromTop(m_alignment);
    for (const LaidOutLine& line : layout.lines) {
        const float x = box.xMin() + (box.width - line.width) * AlignmentX(m_alignment);
        for (const LaidOutRun& run : line.runs) placed.push_back({run, {x + run.x, y}, line.height});
        y -= line.height;
    }
    return placed;
}

float Label::PreferredSize(Axis axis) const
{
    const auto& elements = Elements();
    // Auto-size reports its maximum, since the fitted size depends on the very rectangle a layout
    // may be about to set.
    const float size = m_autoSize ? m_fontSizeMax : m_fontSize;
    const float scale = m_fontSize > 0.0f ? size / m_fontSize : 1.0f;
    if (axis == Axis::Horizontal) return TextLayout::Build(elements, 0.0f, false, scale, Measurer()).width;
    const RectTransform* rect = Rect();
    // The height depends on the current width when wrapping, so the width must be set first.
    const float width = rect ? rect->Size().x : 0.0f;
    return TextLayout::Build(elements, width, m_wrap, scale, Measurer()).height;
}

} // namespace platform
