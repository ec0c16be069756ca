/*
 * Checks number formatting against a table of values, decimals and language codes.
 */
#include "platform/ui/NumberFormat.h"

#include <gtest/gtest.h>

using platform::NumberFormat;

namespace {

TEST(NumberFormat, GroupSeparatorsPerLanguage)
{
    struct Case {
        double value;
        int decimals;
        const char* language;
        const char* expected;
    };
    // Unknown languages fall back to the English style. Rounding comes before grouping, so 999.996
    // gains a separator as 1,000.00; a half rounds up, and -0.4 loses its sign on becoming zero.
    const Case cases[] = {
        {1234, 0, "en", "1,234"},
        {1234, 0, "de", "1.234"},
        {1234, 0, "es", "1.234"},
        {1234, 0, "it", "1.234"},
        {1234, 0, "pt", "1.234"},
        {1234, 0, "fr", "1\u00A0234"},
        {1234, 0, "ru", "1\u00A0234"},
        {1234, 0, "ja", "1,234"},
        {1234, 0, "zh-TW", "1,234"},
        {1234, 0, "xx", "1,234"},
        {999, 0, "de", "999"},
        {0, 0, "en", "0"},
        {1234567890, 0, "en", "1,234,567,890"},
        {-1234567, 0, "de", "-1.234.567"},
        {1234.5, 2, "en", "1,234.50"},
        {1234.5, 2, "fr", "1\u00A0234,50"},
        {999.996, 2, "en", "1,000.00"},
        {2.5, 0, "en", "3"},
        {-0.4, 0, "en", "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberFormat::Format(c.value, c.decimals, c.language), c.expected) << c.value << " " << c.language;
    // The integer overload takes no decimals, and a regional code uses its base language's
    // separators.
    EXPECT_EQ(NumberFormat::Format(42000LL, "pt-BR"), "42.000");
}

} // namespace
