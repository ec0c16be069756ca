/*
 * Reads an SVG's stated pixel size by scanning its text, without parsing the XML or drawing it.
 * ReadSvgPixelSize finds the root tag, picks out two attributes and converts them, and a failure
 * at one step makes the whole result none. The pieces passed between the steps are views into the
 * caller's text, so nothing is copied.
 */
#include "platform/video/SvgSize.h"

#include <cctype>

namespace platform {
namespace {

constexpr int MAX_STATED_PIXELS = 1000000;

// The cast matters because isspace is undefined for negative char values, which UTF-8 bytes can
// be.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The root element's opening tag, from "<svg" to its ">"; comments before it are passed over.
std::optional<std::string_view> RootTag(std::string_view text)
{
    for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        const std::string_view rest = text.substr(at);
        if (rest.starts_with("<!--")) {
            // Moving to the comment's end keeps an "<svg" written inside it from being taken for
            // the root.
            at = text.find("-->", at + 4);
            if (at == std::string_view::npos) return std::nullopt;
            continue;
        }
        if (!rest.starts_with("<svg") || rest.size() <= 4 || !IsSpace(rest[4])) continue;
        const std::size_t end = rest.find('>', 4);
        if (end == std::string_view::npos) return std::nullopt;
        return rest.substr(5, end - 5);
    }
    return std::nullopt;
}

// The quoted value of attribute `name` (a whole attribute name, not the end of "stroke-width").
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name)
{
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        if (at == 0 || !IsSpace(tag[at - 1])) continue;
        std::size_t i = at + name.size();
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return std::nullopt;
        // The value ends at the same kind of quote that opened it, so the other kind may appear
        // inside.
        const std::size_t close = tag.find(tag[i], i + 1);
        if (close == std::string_view::npos) return std::nullopt;
        return tag.substr(i + 1, close - i - 1);
    }
    return std::nullopt;
}

std::optional<int> WholePixels(std::string_view value)
{
    while (!value.empty() && IsSpace(value.front())) value.remove_prefix(1);
    while (!value.empty() && IsSpace(value.back())) value.remove_suffix(1);
    // Trimming comes before the suffix test, so " 64px " gives 64, but "64 px" leaves a space
    // behind and is refused.
    if (value.ends_with("px")) value.remove_suffix(2);
    if (value.empty()) return std::nullopt;
    int pixels = 0;
    for (char c : value) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        pixels = pixels * 10 + (c - '0');
        // Checking after each digit keeps the int from overflowing: the largest value reached is
        // 10000009.
        if (pixels > MAX_STATED_PIXELS) return std::nullopt;
    }
    if (pixels <= 0) return std::nullopt;
    return pixels;
}

} // namespace

std::optional<Vector2Int> ReadSvgPixelSize(std::string_view text)
{
    const auto tag = RootTag(text);
    if (!tag) return std::nullopt;
    const auto width = Attribute(*tag, "width");
    const auto height = Attribute(*tag, "height");
    if (!width || !height) return std::nullopt;
    const auto w = WholePixels(*width);
    const auto h = WholePixels(*height);
    if (!w || !h) return std::nullopt;
    return Vector2Int{*w, *h};
}

} // namespace platform
