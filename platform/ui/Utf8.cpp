/*
 * Converts between UTF-8 bytes and code points one character at a time, and classifies code points
 * for line breaking.
 */
#include "platform/ui/Utf8.h"

namespace platform {

// Reads at least one byte, so `at` must be below text.size() on entry.
char32_t Utf8::Next(std::string_view text, std::size_t& at)
{
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) return lead;
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || lead >= 0xF8) return U'\uFFFD';
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three following
    // bytes. E2 82 AC starts as 2, then becomes 0x82, then 0x20AC.
    char32_t code = lead & (0x3F >> extra);
    for (; extra > 0; --extra) {
        if (at >= text.size()) return U'\uFFFD';
        const auto next = static_cast<unsigned char>(text[at]);
        // `at` stays on the offending byte, so the next call decodes it as a new start and no
        // valid character is swallowed.
        if ((next & 0xC0) != 0x80) return U'\uFFFD';
        code = (code << 6) | (next & 0x3F);
        ++at;
    }
    return code;
}

void Utf8::Append(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool Utf8::IsWide(char32_t code)
{
    return (code >= 0x1100 && code <= 0x11FF) || (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xAC00 && code <= 0xD7AF)
        || (code >= 0xF900 && code <= 0xFAFF) || (code >= 0xFF00 && code <= 0xFF60);
}

} // namespace platform
