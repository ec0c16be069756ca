/*
 * Breaks styled text into lines in two passes. Tokenizer regroups the elements into words, gaps
 * and line breaks, wherever the styles change; LineBuilder takes these in order, measures them and
 * places them as runs, wrapping or cutting as needed. Build joins the two passes, and FitSize
 * repeats Build at trial sizes to search for one that fits. The word list must outlive the adding
 * of words, because the builder holds a pointer to the pending gap inside it.
 */
#include "platform/ui/TextLayout.h"

#include "platform/ui/TextMeasurer.h"
#include "platform/ui/Utf8.h"

#include <algorithm>

namespace platform {
namespace {

// Absorbs rounding error in summed widths: 100.004 still fits a limit of 100.
constexpr float FIT_EPSILON = 0.01f;

// Part of a word in a single style, or one sprite; a word has several when its style changes
// midway.
struct Piece {
    TextElement::Kind kind;
    std::string text;
    int sprite;
    TextStyle style;
};

// The unit that wrapping keeps whole unless it is wider than a line. A line break has no pieces,
// so it carries its own style to give a blank line its height.
struct Word {
    std::vector<Piece> pieces;
    bool space = false;
    bool lineBreak = false;
    TextStyle style; // of a line break
};

class Tokenizer {
public:
    // The current word stays open from one element to the next, so "un" in plain and "do" in bold
    // remain one word. The word list is moved out at the end, so a tokenizer serves one run.
    std::vector<Word> Run(const std::vector<TextElement>& elements)
    {
        for (const TextElement& element : elements) {
            switch (element.kind) {
            case TextElement::Kind::LineBreak:
                Flush();
                m_words.push_back({{}, false, true, element.style});
                break;
            case TextElement::Kind::Sprite:
                // No flush here: a sprite touching text belongs to the same word and wraps with
                // it.
                m_current.pieces.push_back({element.kind, {}, element.sprite, element.style});
                break;
            case TextElement::Kind::Text:
                AddText(element);
                break;
            }
        }
        Flush();
        return std::move(m_words);
    }

private:
    void AddText(const TextElement& element)
    {
        const std::string_view text = element.text;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t start = at;
            const char32_t code = Utf8::Next(text, at);
            const std::string_view bytes = text.substr(start, at - start);
            if (code == U' ') {
                Flush();
                // Neighbouring spaces share one gap, even across elements, so a wrap drops them
                // together.
                if (m_words.empty() || !m_words.back().space) m_words.push_back({{}, true, false, element.style});
                Append(m_words.back(), bytes, element.style);
            } else if (Utf8::IsWide(code)) {
                // Flushing on both sides makes the wide character a word of its own, so a line may
                // break before or after it.
                Flush();
                Append(m_current, bytes, element.style);
                Flush();
            } else {
                Append(m_current, bytes, element.style);
            }
        }
    }

    static void Append(Word& word, std::string_view bytes, const TextStyle& style)
    {
        // A sprite piece cannot take text, so text after it starts a new piece even in the same
        // style.
        if (word.pieces.empty() || word.pieces.back().kind != TextElement::Kind::Text || !(word.pieces.back().style == style))
            word.pieces.push_back({TextElement::Kind::Text, {}, -1, style});
        word.pieces.back().text += bytes;
    }

    void Flush()
    {
        if (!m_current.pieces.empty()) m_words.push_back(std::move(m_current));
        m_current = {};
    }

    std::vector<Word> m_words;
    Word m_current;
};

class LineBuilder {
public:
    LineBuilder(float maxWidth, bool wrap, float scale, const TextMeasurer& measurer, float fallbackSize)
        : m_maxWidth(maxWidth), m_wrap(wrap), m_scale(scale), m_measurer(measurer), m_lastSize(fallbackSize * scale)
    {
    }

    void Add(const Word& word)
    {
        if (word.lineBreak) {
            // Gives an otherwise empty line the height of the break's own size.
            m_lastSize = word.style.size * m_scale;
            FinishLine();
            return;
        }
        if (word.space) {
            // A gap is held back until a word follows on the same line. Spaces at a line's start
            // are dropped here, and those at its end when FinishLine clears the pointer.
            if (!m_line.runs.empty()) m_pendingSpace = &word;
            return;
        }
        const float width = WidthOf(word);
        const float spaceWidth = m_pendingSpace ? WidthOf(*m_pendingSpace) : 0.0f;
        // With 60 used, a space of 5 and a word of 40, a limit of 100 is exceeded and the word
        // wraps. The check for runs avoids an empty line before an overlong first word.
        if (m_wrap && !m_line.runs.empty() && m_x + spaceWidth + width > m_maxWidth + FIT_EPSILON) {
            FinishLine();
        }
        // Tested after the wrap above, so an overlong word is first given a fresh line and cut
        // only if that is still too narrow.
        if (m_wrap && m_line.runs.empty() && width > m_maxWidth + FIT_EPSILON) {
            m_result.overflow = true;
            AddCut(word);
            return;
        }
        if (m_pendingSpace) Place(*m_pendingSpace);
        m_pendingSpace = nullptr;
        Place(word);
    }

    TextLayoutResult Finish()
    {
        FinishLine();
        return std::move(m_result);
    }

private:
    float PieceWidth(const Piece& piece) const
    {
        const float size = piece.style.size * m_scale;
        if (piece.kind == TextElement::Kind::Sprite) return m_measurer.SpriteWidth(piece.sprite, size);
        return m_measurer.RunWidth(piece.text, size, piece.style.bold);
    }

    float WidthOf(const Word& word) const
    {
        float width = 0.0f;
        for (const Piece& piece : word.pieces) width += PieceWidth(piece);
        return width;
    }

    void PlacePiece(const Piece& piece, float width)
    {
        TextStyle style = piece.style;
        // Scaled before the comparison below, because runs already on the line hold scaled sizes.
        style.size *= m_scale;
        m_lastSize = style.size;
        LaidOutRun* last = m_line.runs.empty() ? nullptr : &m_line.runs.back();
        // Adjoining text in one style becomes one run, spaces included; its width is the sum of
        // the separately measured parts.
        if (last && piece.kind == TextElement::Kind::Text && last->kind == TextElement::Kind::Text && last->style == style) {
            last->text += piece.text;
            last->width += width;
        } else {
            m_line.runs.push_back({piece.kind, piece.text, piece.sprite, style, m_x, width});
        }
        m_x += width;
    }

    void Place(const Word& word)
    {
        for (const Piece& piece : word.pieces) PlacePiece(piece, PieceWidth(piece));
    }

    // A word wider than a line goes character by character.
    void AddCut(const Word& word)
    {
        for (const Piece& piece : word.pieces) {
            if (piece.kind == TextElement::Kind::Sprite) {
                const float width = PieceWidth(piece);
                // An empty line accepts the piece whatever its width, so a sprite wider than the
                // limit does not leave a blank line before it.
                if (!m_line.runs.empty() && m_x + width > m_maxWidth + FIT_EPSILON) FinishLine();
                PlacePiece(piece, width);
                continue;
            }
            const std::string_view text = piece.text;
            for (std::size_t at = 0; at < text.size();) {
                const std::size_t start = at;
                // Steps over a whole UTF-8 character, so a cut never lands between its bytes.
                Utf8::Next(text, at);
                Piece one{piece.kind, std::string(text.substr(start, at - start)), -1, piece.style};
                const float width = PieceWidth(one);
                if (!m_line.runs.empty() && m_x + width > m_maxWidth + FIT_EPSILON) FinishLine();
                PlacePiece(one, width);
            }
        }
    }

    void FinishLine()
    {
        float height = 0.0f;
        // The tallest run sets the line's height; a line without runs uses the last size seen.
        for (const LaidOutRun& run : m_line.runs) height = std::max(height, m_measurer.LineHeight(run.style.size));
        if (m_line.runs.empty()) height = m_measurer.LineHeight(m_lastSize);
        m_line.width = m_x;
        m_line.height = height;
        m_result.width = std::max(m_result.width, m_x);
        m_result.height += height;
        m_result.lines.push_back(std::move(m_line));
        m_line = {};
        m_x = 0.0f;
        m_pendingSpace = nullptr;
    }

    float m_maxWidth;
    bool m_wrap;
    float m_scale;
    const TextMeasurer& m_measurer;
    float m_lastSize;
    TextLayoutResult m_result;
    LaidOutLine m_line;
    float m_x = 0.0f;
    const Word* m_pendingSpace = nullptr;
};

} // namespace

TextLayoutResult TextLayout::Build(const std::vector<TextElement>& elements, float maxWidth, bool wrap, float scale,
                                   const TextMeasurer& measurer)
{
    const std::vector<Word> words = Tokenizer().Run(elements);
    // Finish closes a line even when there are no words, so empty input still has one line, and
    // this size gives its height.
    const float fallback = elements.empty() ? 36.0f : elements.front().style.size;
    LineBuilder builder(maxWidth, wrap, scale, measurer, fallback);
    for (const Word& word : words) builder.Add(word);
    return builder.Finish();
}

float TextLayout::FitSize(const std::vector<TextElement>& elements, float baseSize, float minSize, float maxSize,
                          Vector2 box, bool wrap, const TextMeasurer& measurer)
{
    if (baseSize <= 0.0f) return minSize;
    if (maxSize < minSize) std::swap(minSize, maxSize);
    auto fits = [&](float size) {
        // Sizes are tried as a scale, which keeps mixed sizes in proportion: base 20 tried at 30
        // scales everything by 1.5.
        const TextLayoutResult result = Build(elements, box.x, wrap, size / baseSize, measurer);
        return !result.overflow && result.height <= box.y + FIT_EPSILON && result.width <= box.x + FIT_EPSILON;
    };
    if (fits(maxSize)) return maxSize;
    // Past this check lo fits and hi does not, which the search below preserves.
    if (!fits(minSize)) return minSize;
    float lo = minSize;
    float hi = maxSize;
    // Each round halves the gap, so 10..40 takes ten builds. Returning lo gives a size that passed
    // the test.
    while (hi - lo > 0.05f) {
        const float mid = (lo + hi) * 0.5f;
        if (fits(mid)) lo = mid;
        else hi = mid;
    }
    return lo;
}

} // namespace platform
