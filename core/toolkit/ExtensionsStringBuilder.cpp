/*
 * Works on UTF-8 text: comparison, case changes, reversal, Base64, composite formatting and timer
 * texts. The case and reversal helpers step through text with DecodeAt, and bytes it rejects pass
 * through one at a time. SafeFormat runs Composite, which parses placeholders and sends each
 * argument through FormatArgument to the number formatters; these report a bad format by throwing,
 * and SafeFormat turns that into a log line and the unformatted text. The timer methods clear the
 * caller's buffer and append digits straight into it.
 */
#include "core/toolkit/ExtensionsStringBuilder.h"

#include "platform/log/Logger.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <locale.h>
#include <stdexcept>
#include <vector>
#include <wctype.h>

namespace LGF {
namespace {

using TimerComponent = ExtensionsStringBuilder::TimerComponent;

// ---- UTF-8 -------------------------------------------------------------------------------

struct CodePoint {
    // For an invalid sequence this holds the raw lead byte.
    char32_t value = 0;
    // At least 1 even when invalid, so loops that add it to their index make progress.
    std::size_t length = 1;
    bool valid = false;
};

CodePoint DecodeAt(std::string_view text, std::size_t i)
{
    // i must be below text.size(). An invalid result covers one byte, and the caller resumes at
    // the next.
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) return {lead, 1, true};
    // Two-byte leads start at 0xC2, since 0xC0 and 0xC1 could only spell ASCII values in two
    // bytes. A continuation byte with no lead gets length 0.
    std::size_t length = lead >= 0xF0 && lead < 0xF8 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
    if (length == 0 || i + length > text.size()) return {lead, 1, false};
    // The shift leaves the lead's payload bits, five for a two-byte sequence. For C3 A9 that is 3,
    // and the loop makes (3 << 6) | 0x29, which is 0xE9.
    char32_t value = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto c = static_cast<unsigned char>(text[i + k]);
        // Giving up with length 1 keeps a broken sequence from swallowing the character that
        // follows it.
        if ((c & 0xC0) != 0x80) return {lead, 1, false};
        value = (value << 6) | (c & 0x3F);
    }
    // Refuses small values spelled in too many bytes, and below that surrogates and values above
    // 0x10FFFF. Two-byte sequences need no such test because of the 0xC2 limit above.
    const bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
    if (overlong || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {lead, 1, false};
    return {value, length, true};
}

void Encode(std::string& out, char32_t c)
{
    // Each byte after the first carries six bits under a 0x80 marker: 0x2019 becomes E2 80 99. The
    // value is not checked, so callers pass decoded or case-mapped characters.
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// ---- Case mapping ------------------------------------------------------------------------

// The C.UTF-8 locale maps case by the Unicode tables without any language rules, so the
// result never depends on the device's language. Without it only ASCII is mapped.
locale_t UnicodeLocale()
{
    // Created once and kept for the life of the process, so the warning is logged at most once.
    static const locale_t locale = [] {
        locale_t made = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        if (made == static_cast<locale_t>(nullptr))
            platform::Logger::Warning("Text case: no C.UTF-8 locale, only ASCII letters change case");
        return made;
    }();
    return locale;
}

char32_t ToLower(char32_t c)
{
    if (c < 0x80) return static_cast<char32_t>(std::tolower(static_cast<int>(c)));
    locale_t locale = UnicodeLocale();
    // Maps one code point to one code point, so a letter whose capital form needs two, such as ß,
    // is not expanded.
    return locale ? static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), locale)) : c;
}

char32_t ToUpper(char32_t c)
{
    if (c < 0x80) return static_cast<char32_t>(std::toupper(static_cast<int>(c)));
    locale_t locale = UnicodeLocale();
    return locale ? static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), locale)) : c;
}

bool IsWordCharacter(char32_t c)
{
    if (c == '\'' || c == 0x2019) return true; // "o'neil" stays one word
    if (c < 0x80) return std::isalnum(static_cast<int>(c)) != 0;
    locale_t locale = UnicodeLocale();
    // Without the locale, non-ASCII characters count as part of a word; otherwise the letter after
    // an accented one would be capitalised as a new word.
    return locale ? iswalnum_l(static_cast<wint_t>(c), locale) != 0 : true;
}

// Going up and then down joins letters that share a capital: both Greek small sigmas become the
// same character, which lowercasing alone would not achieve.
char32_t Fold(char32_t c) { return ToLower(ToUpper(c)); }

// ---- Composite formatting ----------------------------------------------------------------

struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string GroupThousands(std::string digits)
{
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: 1234567 gets
        // one before the 2 and one before the 5.
        if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

int PrecisionOf(std::string_view formatText, int fallback)
{
    // A lone letter such as "F" carries no number and takes the caller's default.
    if (formatText.size() <= 1) return fallback;
    int precision = 0;
    auto [ptr, ec] = std::from_chars(formatText.data() + 1, formatText.data() + formatText.size(), precision);
    // Precision is limited to 99, and a number too large for int is refused the same way.
    if (ec != std::errc() || ptr != formatText.data() + formatText.size() || precision > 99)
        throw FormatError(fmt::format("bad format specifier '{}'", formatText));
    return precision;
}

// |value| with the given decimals, halves rounded away from zero as the number texts of
// saved formats expect (2.25 gives 2.3), not to even as printf does.
std::string RoundedDecimal(double magnitude, int decimals)
{
    // Twenty extra digits show the value as it is really stored, so its own rounding stays far
    // from the digit tested below. 1.005 is held as 1.00499..., and with two decimals gives 1.00.
    std::string text = fmt::format("{:.{}f}", magnitude, decimals + 20);
    const std::size_t point = text.find('.');
    // With no decimals the point is cut off as well.
    const std::size_t keep = decimals > 0 ? point + 1 + static_cast<std::size_t>(decimals) : point;
    const bool roundUp = text[point + 1 + static_cast<std::size_t>(decimals)] >= '5';
    text.resize(keep);
    if (roundUp) {
        // Carries from the right, stepping over the point. 9.96 with one decimal is cut to 9.9;
        // both nines turn to 0 and a 1 is put in front, giving 10.0.
        std::size_t i = text.size();
        while (i > 0) {
            --i;
            if (text[i] == '.') continue;
            if (text[i] == '9') {
                text[i] = '0';
                if (i == 0) text.insert(0, 1, '1');
                continue;
            }
            ++text[i];
            break;
        }
    }
    return text;
}

// Fixed-point text of |value| with grouping as asked; the sign is added by the caller.
std::string FixedText(double magnitude, int decimals, bool group)
{
    std::string text = RoundedDecimal(magnitude, decimals);
    if (!group) return text;
    // Grouping applies to the whole part. With 0 decimals there is no point, and the full text is
    // the whole part.
    const std::size_t point = text.find('.');
    std::string whole = text.substr(0, point);
    return GroupThousands(whole) + (point == std::string::npos ? "" : text.substr(point));
}

std::string Signed(bool negative, std::string text)
{
    if (!negative) return text;
    // A negative number that rounds to zero loses its sign: -0.001 with two decimals gives 0.00,
    // not -0.00.
    const bool allZero = text.find_first_not_of("0.,") == std::string::npos;
    return allZero ? text : "-" + text;
}

// Patterns made of 0, #, "," and "." with plain text before and after ("#,##0.00", "0.#").
std::string CustomNumber(double value, std::string_view formatText)
{
    // The pattern runs from the first to the last placeholder character; what lies outside is
    // copied as literal text. "~0.0 m" splits into "~", "0.0" and " m".
    const std::size_t first = formatText.find_first_of("0#.,");
    if (first == std::string_view::npos) throw FormatError(fmt::format("bad format specifier '{}'", formatText));
    const std::size_t last = formatText.find_last_of("0#.,");
    const std::string_view prefix = formatText.substr(0, first);
    const std::string_view pattern = formatText.substr(first, last - first + 1);
    const std::string_view suffix = formatText.substr(last + 1);
    // Other characters between the placeholders are refused, and so are these special characters
    // around them, instead of being printed literally.
    if (pattern.find_first_not_of("0#.,") != std::string_view::npos
        || std::string_view(prefix).find_first_of("%;\\'\"Ee") != std::string_view::npos
        || std::string_view(suffix).find_first_of("%;\\'\"Ee") != std::string_view::npos)
        throw FormatError(fmt::format("unsupported format specifier '{}'", formatText));

    const std::size_t point = pattern.find('.');
    const std::string_view wholePattern = pattern.substr(0, point);
    const std::string_view fractionPattern = point == std::string_view::npos ? "" : pattern.substr(point + 1);
    // A comma anywhere in the whole part switches grouping on; its position does not matter.
    const bool group = wholePattern.find(',') != std::string_view::npos;
    const auto minWhole = static_cast<std::size_t>(std::count(wholePattern.begin(), wholePattern.end(), '0'));
    const int minFraction = static_cast<int>(std::count(fractionPattern.begin(), fractionPattern.end(), '0'));
    // Each 0 is a digit that must appear and each # one that may, so ".0#" means one to two
    // decimals.
    const int maxFraction = minFraction + static_cast<int>(std::count(fractionPattern.begin(), fractionPattern.end(), '#'));

    std::string text = RoundedDecimal(std::fabs(value), maxFraction);
    std::size_t dot = text.find('.');
    std::string whole = text.substr(0, dot);
    std::string fraction = dot == std::string::npos ? "" : text.substr(dot + 1);
    // Removes trailing zeros that only # asked for: 1.50 under "0.0#" becomes 1.5.
    while (static_cast<int>(fraction.size()) > minFraction && !fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    // Leading zeros are dropped and then restored up to the required count, so 0.5 gives .5 under
    // "#.#" but 0.5 under "0.#". The min covers a whole part made of zeros only, where the search
    // finds nothing.
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    if (whole.size() < minWhole) whole.insert(0, minWhole - whole.size(), '0');
    // Grouping follows the padding so that added zeros are grouped too: 5 under "0,000" gives
    // 0,005.
    if (group && !whole.empty()) whole = GroupThousands(whole);
    std::string number = whole + (fraction.empty() ? "" : "." + fraction);
    // Zero under a pattern of # alone would otherwise leave no digits.
    if (number.empty()) number = "0";
    return std::string(prefix) + Signed(value < 0.0, number) + std::string(suffix);
}

std::string FormatFloating(double value, bool isFloat, std::string_view formatText)
{
    // Handled before the rest because the digit-by-digit rounding needs ordinary decimal text.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    const char kind = formatText.empty() ? 'G' : static_cast<char>(std::toupper(static_cast<unsigned char>(formatText[0])));
    // A standard specifier is one letter with optional digits after it, such as "F2". Anything
    // else, such as "0.00", is treated as a pattern.
    const bool standard = formatText.empty() || (std::isalpha(static_cast<unsigned char>(formatText[0]))
                                           && formatText.substr(1).find_first_not_of("0123456789") == std::string_view::npos);
    if (!standard) return CustomNumber(value, formatText);
    // signbit also reports negative zero; Signed drops the sign again where the digits are all
    // zero.
    const bool negative = std::signbit(value);
    switch (kind) {
    case 'G':
    case 'R':
        if (formatText.size() > 1 && kind == 'G') return fmt::format("{:.{}g}", value, PrecisionOf(formatText, 0));
        // A float is printed in its own precision, so 0.1f gives 0.1 and not the longer digits of
        // its double value.
        return isFloat ? fmt::format("{}", static_cast<float>(value)) : fmt::format("{}", value);
    case 'F': return Signed(negative, FixedText(std::fabs(value), PrecisionOf(formatText, 2), false));
    case 'N': return Signed(negative, FixedText(std::fabs(value), PrecisionOf(formatText, 2), true));
    // Scales by 100 before rounding: 0.256 gives 25.60 %.
    case 'P': return Signed(negative, FixedText(std::fabs(value) * 100.0, PrecisionOf(formatText, 2), true)) + " %";
    case 'E': {
        std::string text = fmt::format("{:.{}E}", value, PrecisionOf(formatText, 6));
        const std::size_t e = text.find('E');
        std::string exponent = text.substr(e + 2);
        // Pads the exponent to three digits, skipping the E and the sign: 1234.5 gives
        // 1.234500E+003.
        if (exponent.size() < 3) exponent.insert(0, 3 - exponent.size(), '0');
        text = text.substr(0, e + 2) + exponent;
        if (formatText[0] == 'e') text[e] = 'e';
        return text;
    }
    default: throw FormatError(fmt::format("format specifier '{}' does not apply to a number", formatText));
    }
}

template <class Int>
std::string FormatInteger(Int value, bool is32, std::string_view formatText)
{
    const bool standard = formatText.empty() || (std::isalpha(static_cast<unsigned char>(formatText[0]))
                                           && formatText.substr(1).find_first_not_of("0123456789") == std::string_view::npos);
    // Patterns share the floating-point path.
    if (!standard) return CustomNumber(static_cast<double>(value), formatText);
    const char kind = formatText.empty() ? 'G' : static_cast<char>(std::toupper(static_cast<unsigned char>(formatText[0])));
    const bool negative = value < 0;
    // Magnitude without overflowing at the most negative value.
    const std::uint64_t magnitude = negative ? std::uint64_t(0) - static_cast<std::uint64_t>(value)
                                             : static_cast<std::uint64_t>(value);
    switch (kind) {
    // Digits after G are ignored for integers.
    case 'G': return fmt::format("{}", value);
    case 'D': {
        std::string digits = fmt::format("{}", magnitude);
        const auto width = static_cast<std::size_t>(PrecisionOf(formatText, 0));
        // Padding is applied to the magnitude and the sign added afterwards, so -42 under D5 gives
        // -00042.
        if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
        return negative ? "-" + digits : digits;
    }
    case 'X': {
        std::uint64_t bits = static_cast<std::uint64_t>(value);
        // A negative 32-bit value was widened with its sign; the mask drops the upper half, so -1
        // prints as FFFFFFFF and not as sixteen digits.
        if (is32) bits &= 0xFFFFFFFFull;
        std::string digits = formatText[0] == 'x' ? fmt::format("{:x}", bits) : fmt::format("{:X}", bits);
        const auto width = static_cast<std::size_t>(PrecisionOf(formatText, 0));
        if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
        return digits;
    }
    case 'N': return Signed(negative, FixedText(static_cast<double>(magnitude), PrecisionOf(formatText, 2), true));
    case 'F': return Signed(negative, FixedText(static_cast<double>(magnitude), PrecisionOf(formatText, 2), false));
    // P, E and R are served by the floating-point formatter, which throws for letters it does not
    // know.
    default: return FormatFloating(static_cast<double>(value), false, formatText);
    }
}

std::string FormatArgument(const SafeFormatArg& arg, std::string_view formatText)
{
    return std::visit(
        [&](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            // Strings and booleans ignore the format specifier.
            if constexpr (std::is_same_v<V, std::string>) return v;
            else if constexpr (std::is_same_v<V, bool>) return v ? "True" : "False";
            else if constexpr (std::is_same_v<V, float>) return FormatFloating(v, true, formatText);
            else if constexpr (std::is_same_v<V, double>) return FormatFloating(v, false, formatText);
            else return FormatInteger(v, arg.Is32Bit(), formatText);
        },
        arg.Get());
}

void SkipSpaces(std::string_view format, std::size_t& i)
{
    while (i < format.size() && format[i] == ' ') ++i;
}

int ReadNumber(std::string_view format, std::size_t& i)
{
    const std::size_t start = i;
    long long number = 0;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
        number = number * 10 + (format[i] - '0');
        // Checked after each digit, so the running number cannot overflow however long the digits
        // are.
        if (number > 1'000'000) throw FormatError("number in a placeholder is too large");
        ++i;
    }
    if (i == start) throw FormatError("placeholder without a number");
    return static_cast<int>(number);
}

std::string Composite(std::string_view format, std::span<const SafeFormatArg> args)
{
    // Builds the result in a local string, so a throw halfway leaves no partial text behind. A
    // placeholder has the form {index,alignment:format}, with the last two parts optional.
    std::string out;
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '}') {
            // A doubled brace stands for one literal brace: "{{{0}}}" with 5 gives {5}.
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out.push_back('}');
                i += 2;
                continue;
            }
            throw FormatError("unmatched '}'");
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        ++i;
        // The index must follow the brace directly; spaces are accepted only after it.
        const int index = ReadNumber(format, i);
        SkipSpaces(format, i);
        int alignment = 0;
        if (i < format.size() && format[i] == ',') {
            ++i;
            SkipSpaces(format, i);
            const bool left = i < format.size() && format[i] == '-';
            if (left) ++i;
            // A minus sign means left-aligned, so {0,-6} pads on the right and {0,6} on the left.
            alignment = ReadNumber(format, i) * (left ? -1 : 1);
            SkipSpaces(format, i);
        }
        std::string_view formatText;
        if (i < format.size() && format[i] == ':') {
            // The format runs to the first closing brace, so it cannot contain one.
            const std::size_t start = ++i;
            while (i < format.size() && format[i] != '}') {
                if (format[i] == '{') throw FormatError("'{' inside a format specifier");
                ++i;
            }
            formatText = format.substr(start, i - start);
        }
        if (i >= format.size() || format[i] != '}') throw FormatError("unclosed placeholder");
        ++i;
        // Checked before the lookup below, which does no range check of its own.
        if (index >= static_cast<int>(args.size()))
            throw FormatError(fmt::format("placeholder {{{}}} has no argument ({} given)", index, args.size()));
        std::string text = FormatArgument(args[static_cast<std::size_t>(index)], formatText);
        const auto width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
        // Alignment is a minimum width; longer text is kept whole.
        if (text.size() < width) {
            if (alignment > 0) out.append(width - text.size(), ' ');
            out += text;
            if (alignment < 0) out.append(width - text.size(), ' ');
        } else {
            out += text;
        }
    }
    return out;
}

void AppendPadded2(std::string& builder, int value)
{
    // Values of 9 and below get a leading zero: 7 gives 07. A negative value gives 00, because
    // AppendPositiveInt writes 0 for it.
    if (value <= 9) builder.push_back(ExtensionsStringBuilder::CHAR_ZERO);
    ExtensionsStringBuilder::AppendPositiveInt(builder, value);
}

bool Shows(TimerComponent unit, TimerComponent minComponent, TimerComponent maxComponent)
{
    // Relies on TimerComponent values rising from the smallest unit to the largest.
    return minComponent <= unit && unit <= maxComponent;
}

} // namespace

bool ExtensionsStringBuilder::ComparePrefix(std::string_view text, std::string_view prefix)
{
    // The length test comes first so that a text shorter than the prefix fails. An empty prefix
    // matches any text.
    return prefix.size() <= text.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool ExtensionsStringBuilder::ComparePostfix(std::string_view text, std::string_view postfix)
{
    // The length test also keeps the subtraction from wrapping below zero.
    return postfix.size() <= text.size() && text.compare(text.size() - postfix.size(), postfix.size(), postfix) == 0;
}

bool ExtensionsStringBuilder::CompareCaseInsensitive(std::string_view text, std::string_view other)
{
    // Two indices, because the same letter can take a different number of bytes in its other case.
    std::size_t i = 0, j = 0;
    while (i < text.size() && j < other.size()) {
        const CodePoint a = DecodeAt(text, i);
        const CodePoint b = DecodeAt(other, j);
        // A broken byte equals only the same broken byte, not a character with that numeric value.
        if (a.valid != b.valid) return false;
        if (a.valid ? Fold(a.value) != Fold(b.value) : a.value != b.value) return false;
        i += a.length;
        j += b.length;
    }
    // Both must be used up, or one text is just the beginning of the other.
    return i == text.size() && j == other.size();
}

bool ExtensionsStringBuilder::CompareCaseInsensitive(const std::string* text, const std::string* other)
{
    // Null equals null and differs from an empty string.
    if (text == nullptr || other == nullptr) return text == other;
    return CompareCaseInsensitive(std::string_view(*text), std::string_view(*other));
}

std::string ExtensionsStringBuilder::ToTitleCase(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    bool previousIsWord = false;
    for (std::size_t i = 0; i < text.size();) {
        const CodePoint cp = DecodeAt(text, i);
        if (!cp.valid) {
            out.push_back(text[i]);
            previousIsWord = false;
        } else {
            const char32_t lower = ToLower(cp.value);
            // Letters inside a word are lowered, so "mcDONALD" becomes Mcdonald. Lowering before
            // raising gives the first letter the same treatment whatever its case.
            Encode(out, previousIsWord ? lower : ToUpper(lower));
            // Digits count as word characters, so "3rd" keeps its small r.
            previousIsWord = IsWordCharacter(cp.value);
        }
        i += cp.length;
    }
    return out;
}

std::string ExtensionsStringBuilder::ToFirstLetterUppercase(std::string_view text)
{
    // DecodeAt needs at least one byte to read.
    if (text.empty()) return {};
    const CodePoint first = DecodeAt(text, 0);
    std::string out;
    // The capital may take more bytes than the letter it replaces. The rest of the text is copied
    // unchanged, unlike in ToTitleCase.
    out.reserve(text.size() + 2);
    if (first.valid) Encode(out, ToUpper(first.value));
    else out.push_back(text[0]);
    out.append(text.substr(first.length));
    return out;
}

std::string ExtensionsStringBuilder::Reverse(std::string_view text)
{
    std::vector<std::string_view> pieces;
    for (std::size_t i = 0; i < text.size();) {
        const CodePoint cp = DecodeAt(text, i);
        // Keeps the bytes of a character together, since reversing single bytes would break
        // multi-byte characters.
        pieces.push_back(text.substr(i, cp.length));
        i += cp.length;
    }
    std::string out;
    out.reserve(text.size());
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) out.append(*it);
    return out;
}

std::string ExtensionsStringBuilder::ToBase64(std::string_view plainText)
{
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Four output characters for each started group of three bytes: 4 bytes need 8.
    out.reserve((plainText.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < plainText.size(); i += 3) {
        const std::size_t left = plainText.size() - i;
        // Three bytes are packed into 24 bits and read back as four 6-bit indices; missing bytes
        // stay 0.
        std::uint32_t chunk = static_cast<unsigned char>(plainText[i]) << 16;
        if (left > 1) chunk |= static_cast<unsigned char>(plainText[i + 1]) << 8;
        if (left > 2) chunk |= static_cast<unsigned char>(plainText[i + 2]);
        out.push_back(alphabet[(chunk >> 18) & 63]);
        out.push_back(alphabet[(chunk >> 12) & 63]);
        // Padding marks the missing bytes: "Ma" has two bytes and gives TWE=.
        out.push_back(left > 1 ? alphabet[(chunk >> 6) & 63] : '=');
        out.push_back(left > 2 ? alphabet[chunk & 63] : '=');
    }
    return out;
}

std::string ExtensionsStringBuilder::SafeFormat(std::string_view format, std::span<const SafeFormatArg> args)
{
    try {
        return Composite(format, args);
    } catch (const std::exception& e) {
        // A bad format costs the caller its substitutions, not an exception: the placeholders stay
        // visible in the returned text.
        platform::Logger::Error(std::string("String SafeFormat Error: ") + e.what());
        return std::string(format);
    }
}

void ExtensionsStringBuilder::AppendPositiveInt(std::string& builder, int num)
{
    // Zero needs its own case because the recursion writes nothing for it. Negative numbers also
    // come out as 0.
    if (num <= 0) {
        builder.push_back(CHAR_ZERO);
        return;
    }
    AppendIntRecursive(builder, num);
}

void ExtensionsStringBuilder::AppendIntRecursive(std::string& str, int num)
{
    if (num == 0) return;
    // The higher digits are written first: 305 goes down through 30 and 3, then appends 3, 0 and 5
    // on the way back, with no temporary string.
    AppendIntRecursive(str, num / 10);
    str.push_back(static_cast<char>('0' + num % 10));
}

void ExtensionsStringBuilder::FormatTimer(std::string& builder, platform::TimeSpan span, TimerComponent minComponent,
                                          int numberOfComponents, std::string_view dayTag, std::string_view hourTag,
                                          std::string_view minTag, std::string_view secTag, bool appendHourMinuteTags)
{
    Clear(builder);
    // Units are tried from the largest down, and larger units that are zero are left out. With
    // minComponent SECONDS, three components and no tags, 1 h 2 min 3 s gives 1:2:3.
    const int d = span.Days(), h = span.Hours(), m = span.Minutes(), s = span.Seconds();
    auto writeUnit = [&](int number, std::string_view tag) {
        AppendPositiveInt(builder, number);
        if (appendHourMinuteTags) {
            builder.append(tag);
            builder.push_back(CHAR_SPACE);
        } else {
            builder.push_back(CHAR_COLON);
        }
    };

    // Counts the units written so far, to stop at numberOfComponents.
    int count = 0;
    if (minComponent <= TimerComponent::DAYS && d >= 1) {
        writeUnit(d, dayTag);
        count = 1;
        if (numberOfComponents < 2) return;
    }
    if (minComponent > TimerComponent::HOURS) return;
    // After a day count the hours are written even when 0.
    if (d > 0 || h >= 1) {
        writeUnit(h, hourTag);
        count += 1;
        if (count >= numberOfComponents) return;
    }
    if (minComponent > TimerComponent::MINS) return;
    if (h > 0 || m >= 1) {
        writeUnit(m, minTag);
        // count + 1 includes the minutes just written; the total is not needed after this.
        if (minComponent > TimerComponent::SECONDS || count + 1 >= numberOfComponents) return;
    } else if (minComponent > TimerComponent::SECONDS) {
        return;
    }
    if (m > 0 || s >= 1) {
        AppendPositiveInt(builder, s);
        if (appendHourMinuteTags) builder.append(secTag);
    }
}

void ExtensionsStringBuilder::FormatTimer(std::string& builder, platform::TimeSpan span, TimerComponent minComponent,
                                          TimerComponent maxComponent)
{
    Clear(builder);
    // Unlike the other overload, this one shows each unit between minComponent and maxComponent
    // even when it is zero, so the layout does not change while a timer runs.
    bool any = false;
    auto separate = [&](char separator) {
        // The separator is written before a unit and skipped for the first, so the text neither
        // starts nor ends with one.
        if (any) builder.push_back(separator);
        any = true;
    };
    if (Shows(TimerComponent::DAYS, minComponent, maxComponent)) {
        separate(CHAR_COLON);
        // Days are not padded, as they have no fixed width.
        AppendPositiveInt(builder, span.Days());
    }
    if (Shows(TimerComponent::HOURS, minComponent, maxComponent)) {
        separate(CHAR_COLON);
        AppendPadded2(builder, span.Hours());
    }
    if (Shows(TimerComponent::MINS, minComponent, maxComponent)) {
        separate(CHAR_COLON);
        AppendPadded2(builder, span.Minutes());
    }
    if (Shows(TimerComponent::SECONDS, minComponent, maxComponent)) {
        separate(CHAR_COLON);
        AppendPadded2(builder, span.Seconds());
    }
    if (Shows(TimerComponent::SPLITS, minComponent, maxComponent)) {
        separate(CHAR_POINT);
        const int ms = span.Milliseconds();
        // Splits are hundredths of a second, cut and not rounded: 70 ms gives 07 and 129 ms gives
        // 12. From SPLITS to MINS, 2 min 5 s 70 ms reads 02:05.07.
        if (ms < 100) builder.push_back(CHAR_ZERO);
        AppendPositiveInt(builder, ms / 10);
    }
}

} // namespace LGF
