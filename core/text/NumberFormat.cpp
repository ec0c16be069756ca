/*
 * Writes a whole number with grouped digits and a fixed run of zero decimals, working on the
 * unsigned magnitude and adding the sign last.
 */
#include "core/text/NumberFormat.h"

#include <cstdlib>

namespace LGF {

std::string NumberFormat::FormatN(long long value) const
{
    const bool negative = value < 0;
    // Through unsigned so the most negative value has a magnitude too.
    unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    const std::string digits = std::to_string(magnitude);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes where the count of digits left is a multiple of three: 1234567 splits
        // at i = 1 and i = 4, giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0) text += groupSeparator;
        text += digits[i];
    }
    if (decimalDigits > 0) text += decimalSeparator + std::string(static_cast<std::size_t>(decimalDigits), '0');
    return negative ? "-" + text : text;
}

} // namespace LGF
