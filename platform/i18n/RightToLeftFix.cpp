/*
 * Reorders text for display with FriBidi. Apply splits it at newlines and ApplyToLine takes each
 * piece from UTF-8 to code points, into visual order and back to UTF-8.
 */
#include "platform/i18n/RightToLeftFix.h"

#include "platform/log/Logger.h"

#include <fribidi/fribidi.h>

#include <algorithm>
#include <vector>

namespace platform {

std::string RightToLeftFix::Apply(std::string_view utf8)
{
    std::string result;
    result.reserve(utf8.size());
    std::size_t start = 0;
    // The piece after the last newline is handled too, even if empty, so "a\n" keeps its newline.
    while (true) {
        std::size_t end = utf8.find('\n', start);
        result += ApplyToLine(utf8.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) break;
        result += '\n';
        start = end + 1;
    }
    return result;
}

std::string RightToLeftFix::ApplyToLine(std::string_view line)
{
    if (line.empty()) return {};
    // UTF-8 spends at least one byte on each code point, so the byte count is enough room.
    std::vector<FriBidiChar> logical(line.size() + 1);
    FriBidiStrIndex length = fribidi_charset_to_unicode(
        FRIBIDI_CHAR_SET_UTF8, line.data(), static_cast<FriBidiStrIndex>(line.size()), logical.data());
    if (length <= 0) return std::string(line);

    std::vector<FriBidiChar> visual(static_cast<std::size_t>(length) + 1);
    FriBidiParType direction = FRIBIDI_PAR_ON;
    if (fribidi_log2vis(logical.data(), length, &direction, visual.data(), nullptr, nullptr, nullptr) == 0) {
        Logger::Warning("Localisation: right-to-left reordering failed, text left as it is");
        return std::string(line);
    }

    // Ligatures (lam-alef) leave a zero-width filler where the second letter was.
    auto kept = std::remove(visual.begin(), visual.begin() + length, FriBidiChar{FRIBIDI_CHAR_FILL});
    auto visualLength = static_cast<FriBidiStrIndex>(kept - visual.begin());

    // A code point needs at most 4 bytes in UTF-8; the extra one leaves room for the terminating
    // zero.
    std::vector<char> out(static_cast<std::size_t>(visualLength) * 4 + 1);
    FriBidiStrIndex bytes = fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, visual.data(), visualLength, out.data());
    return std::string(out.data(), static_cast<std::size_t>(bytes));
}

} // namespace platform
