/*
 * Splits label text into styled runs, sprites and line breaks. Parse cuts the text at angle
 * brackets and hands each piece to a Parser, which either changes its current style or appends to
 * the output list. Colours and sizes nest on stacks, while bold and italic are simple flags.
 * Whatever is not understood as a tag goes back in as ordinary text, so it is shown and not lost.
 */
#include "platform/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace platform {
namespace {

std::string Lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Strips spaces and both kinds of quotes from the ends, so a quoted tag value reads like a bare
// one.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '"' || text.front() == '\'')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '"' || text.back() == '\'')) text.remove_suffix(1);
    return text;
}

std::optional<float> ParseFloat(std::string_view text)
{
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "12px" and an empty value are both refused.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<int> ParseInt(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Negative numbers are refused too, which leaves -1 free to mean no sprite.
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

class Parser {
public:
    Parser(const TextStyle& base, std::vector<TextElement>& out) : m_out(out)
    {
        // The first entry of each stack is the base style. Pop never removes it, so back() and
        // front() can be read at any time.
        m_colors.push_back(base.color);
        m_sizes.push_back(base.size);
        m_style = base;
    }

    // Adds characters to the last run while the style is the same. A style change, sprite or break
    // starts a new run, and no run is created for empty text.
    void Text(std::string_view text)
    {
        for (char c : text) {
            if (c == '\n') {
                Break();
                continue;
            }
            // Dropped so that a carriage return and newline pair gives one break.
            if (c == '\r') continue;
            if (m_out.empty() || m_out.back().kind != TextElement::Kind::Text || !(m_out.back().style == m_style))
                m_out.push_back({TextElement::Kind::Text, {}, -1, m_style});
            m_out.back().text += c;
        }
    }

    void Break() { m_out.push_back({TextElement::Kind::LineBreak, {}, -1, m_style}); }

    // False when the tag is not one it knows, so it stays as text.
    bool Tag(std::string_view body)
    {
        const std::string lower = Lower(body);
        // Bold and italic do not count their nesting: one closing tag ends them however many were
        // opened.
        if (lower == "b") return Set(m_bold, true);
        if (lower == "/b") return Set(m_bold, false);
        if (lower == "i") return Set(m_italic, true);
        if (lower == "/i") return Set(m_italic, false);
        if (lower == "br") {
            Break();
            return true;
        }
        if (lower == "/color") return Pop(m_colors);
        if (lower == "/size") return Pop(m_sizes);
        if (lower.starts_with("color=")) {
            Color color;
            // A bad value returns false before the stack changes, so the tag is shown as text and
            // the style is unaffected.
            if (!RichText::ParseColor(Trim(body.substr(6)), color)) return false;
            m_colors.push_back(color);
            return Restyle();
        }
        if (lower.starts_with("size=")) {
            std::string_view value = Trim(body.substr(5));
            const bool percent = !value.empty() && value.back() == '%';
            if (percent) value.remove_suffix(1);
            const auto number = ParseFloat(value);
            if (!number || *number <= 0.0f) return false;
            // A percentage refers to the base size, not the enclosing one: with base 36, 50% gives
            // 18 even inside a size of 20.
            m_sizes.push_back(percent ? m_sizes.front() * *number / 100.0f : *number);
            return Restyle();
        }
        if (lower.starts_with("sprite=") || lower.starts_with("sprite index=")) {
            // Cutting after the first equals sign serves both spellings of the tag.
            const auto index = ParseInt(Trim(body.substr(body.find('=') + 1)));
            if (!index) return false;
            m_out.push_back({TextElement::Kind::Sprite, {}, *index, m_style});
            return true;
        }
        return false;
    }

private:
    bool Set(bool& flag, bool on)
    {
        flag = on;
        return Restyle();
    }
    template <typename T>
    bool Pop(std::vector<T>& stack)
    {
        // A closing tag with nothing open changes nothing but still counts as known, so it
        // disappears from the text.
        if (stack.size() > 1) stack.pop_back();
        return Restyle();
    }
    // Rebuilds the current style from the stacks and flags. It returns true so that Tag can pass
    // its result on as a recognised tag.
    bool Restyle()
    {
        m_style.color = m_colors.back();
        // More than the base entry means a colour tag is open.
        m_style.hasColor = m_colors.size() > 1;
        m_style.size = m_sizes.back();
        // A closing bold tag cannot unbold a label whose base style is bold.
        m_style.bold = m_bold || m_baseBold;
        m_style.italic = m_italic;
        return true;
    }

    std::vector<TextElement>& m_out;
    std::vector<Color> m_colors;
    std::vector<float> m_sizes;
    TextStyle m_style;
    bool m_bold = false;
    bool m_italic = false;
    bool m_baseBold = false;

public:
    void SetBaseBold(bool bold)
    {
        m_baseBold = bold;
        Restyle();
    }
};

} // namespace

// Case does not matter for names or hex digits. On failure the caller's colour is left as it was.
bool RichText::ParseColor(std::string_view text, Color& color)
{
    if (!text.empty() && text.front() == '#') {
        const std::string_view hex = text.substr(1);
        if (hex.size() != 3 && hex.size() != 6 && hex.size() != 8) return false;
        for (char c : hex)
            if (HexDigit(c) < 0) return false;
        auto channel = [&](std::size_t i) {
            // Multiplying by 17 doubles the digit: 8 becomes 136, the same as 88 in hex, and f
            // becomes 255.
            if (hex.size() == 3) return static_cast<float>(HexDigit(hex[i]) * 17) / 255.0f;
            return static_cast<float>(HexDigit(hex[i * 2]) * 16 + HexDigit(hex[i * 2 + 1])) / 255.0f;
        };
        // Alpha is read only from the eight-digit form; the shorter ones are opaque.
        color = {channel(0), channel(1), channel(2), hex.size() == 8 ? channel(3) : 1.0f};
        return true;
    }
    static const std::pair<std::string_view, Color> NAMED[] = {
        {"white", {1, 1, 1, 1}},        {"black", {0, 0, 0, 1}},       {"red", {1, 0, 0, 1}},
        {"green", {0, 1, 0, 1}},        {"blue", {0, 0, 1, 1}},        {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.5f, 0, 1}},    {"purple", {0.63f, 0.13f, 0.94f, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}},
    };
    const std::string lower = Lower(text);
    for (const auto& [name, value] : NAMED)
        if (lower == name) {
            color = value;
            return true;
        }
    return false;
}

std::vector<TextElement> RichText::Parse(std::string_view text, const TextStyle& base, bool richText)
{
    std::vector<TextElement> out;
    Parser parser(base, out);
    parser.SetBaseBold(base.bold);
    std::size_t at = 0;
    while (at < text.size()) {
        // With rich text off no bracket is searched for, so tags stay visible, but newlines still
        // become breaks.
        const std::size_t open = richText ? text.find('<', at) : std::string_view::npos;
        if (open == std::string_view::npos) {
            parser.Text(text.substr(at));
            break;
        }
        parser.Text(text.substr(at, open - at));
        const std::size_t close = text.find('>', open + 1);
        const std::size_t nextOpen = text.find('<', open + 1);
        // A bracket that is not closed before the next one opens is a plain character. In "a < b
        // <b>c" the first is written as text and the scan resumes just after it, so the bold tag
        // is still found.
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
            parser.Text("<");
            at = open + 1;
            continue;
        }
        // An unknown tag is written back with its brackets.
        if (!parser.Tag(text.substr(open + 1, close - open - 1))) parser.Text(text.substr(open, close - open + 1));
        at = close + 1;
    }
    return out;
}

} // namespace platform
