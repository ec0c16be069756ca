#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiTypes.h"

#include <string>

namespace platform {

class TextMeasurer;

// A text label: rich text with inline sprites from its sprite sheet, wrapping, alignment and
// auto-size (the largest size between a minimum and a maximum that fits the rectangle).
// It reports its text's size to layouts.
class Label : public Graphic, public ILayoutElement {
public:
    // A run with its top-left corner in the label's own space.
    struct PlacedRun {
        LaidOutRun run;
        Vector2 topLeft;
        float lineHeight;
    };

    static void Register(ComponentRegistry& registry);

    const std::string& Text() const { return m_text; }
    void SetText(std::string text);
    float FontSize() const { return m_fontSize; }
    void SetFontSize(float size);
    bool Bold() const { return m_bold; }
    void SetBold(bool bold);
    Alignment GetAlignment() const { return m_alignment; }
    void SetAlignment(Alignment alignment) { m_alignment = alignment; }
    bool WordWrap() const { return m_wrap; }
    void SetWordWrap(bool wrap);
    bool RichTextEnabled() const { return m_richText; }
    void SetRichText(bool on);
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool on, float minSize, float maxSize);
    float FontSizeMin() const { return m_fontSizeMin; }
    float FontSizeMax() const { return m_fontSizeMax; }
    // The sheet the <sprite=N> tags index into; animations swap it at run time.
    const std::string& SpriteSheet() const { return m_spriteSheet; }
    void SetSpriteSheet(std::string sheet) { m_spriteSheet = std::move(sheet); }
    const std::string& Font() const { return m_font; }
    void SetFont(std::string font);

    // The size the text is drawn at (the auto-size result when auto-size is on).
    float ResolvedFontSize() const;
    const TextLayoutResult& Layout() const;
    std::vector<PlacedRun> PlacedRuns() const;
    // Where a measurer comes from when the label has no engine (tests): estimates.
    const TextMeasurer& Measurer() const;
    void SetMeasurer(const TextMeasurer* measurer);

    float PreferredSize(Axis axis) const override;

protected:
    // A label type of the game registers the label's own fields with its own.
    template <typename T>
    static void RegisterLabelFields(T& builder)
    {
        RegisterGraphicFields(builder);
        builder.Field("text", &Label::m_text)
            .Field("fontSize", &Label::m_fontSize)
            .Field("bold", &Label::m_bold)
            .Field("alignment", &Label::m_alignment)
            .Field("wordWrap", &Label::m_wrap)
            .Field("richText", &Label::m_richText)
            .Field("autoSize", &Label::m_autoSize)
            .Field("fontSizeMin", &Label::m_fontSizeMin)
            .Field("fontSizeMax", &Label::m_fontSizeMax)
            .Field("spriteSheet", &Label::m_spriteSheet)
            .Field("font", &Label::m_font);
    }

private:
    struct CacheKey {
        float width = -1.0f;
        float height = -1.0f;
        const TextMeasurer* measurer = nullptr;
        std::uint64_t revision = 0;
        bool operator==(const CacheKey&) const = default;
    };

    void Touch() { ++m_revision; }
    TextStyle BaseStyle() const;
    const std::vector<TextElement>& Elements() const;

    std::string m_text;
    float m_fontSize = 36.0f;
    bool m_bold = false;
    Alignment m_alignment = Alignment::UpperLeft;
    bool m_wrap = true;
    bool m_richText = true;
    bool m_autoSize = false;
    float m_fontSizeMin = 18.0f;
    float m_fontSizeMax = 72.0f;
    std::string m_spriteSheet;
    std::string m_font;
    const TextMeasurer* m_measurer = nullptr;

    std::uint64_t m_revision = 1;
    mutable std::uint64_t m_parsedRevision = 0;
    mutable std::vector<TextElement> m_elements;
    mutable CacheKey m_layoutKey;
    mutable TextLayoutResult m_layout;
    mutable float m_resolvedSize = 0.0f;
};

} // namespace platform
