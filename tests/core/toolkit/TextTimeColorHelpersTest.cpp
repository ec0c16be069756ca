/*
 * Covers the text, time and colour helpers, largely with tables that pair an input with its exact
 * output. The string builder functions write into a string owned by the caller: the timers replace
 * its content, while the integer helper appends to it. Failed formatting returns the format and
 * logs an error, whereas bad colour text throws. Time conversions work on the clock reading alone
 * and ignore the kind of the date.
 */
#include "core/toolkit/ExtensionsColor.h"
#include "core/toolkit/ExtensionsStringBuilder.h"
#include "core/toolkit/ExtensionsTime.h"
#include "platform/log/LogCapture.h"

#include <gtest/gtest.h>

using namespace LGF;
using platform::DateTime;
using platform::TimeSpan;
using TC = ExtensionsStringBuilder::TimerComponent;

namespace {

struct TaggedCase {
    TimeSpan span;
    TC minComponent;
    int components;
    bool tags;
    const char* expected;
};

TEST(ExtensionsStringBuilderTest, TaggedTimer)
{
    // Output starts at the largest non-zero unit and ends at minComponent or after the given
    // number of components. Zero minutes between larger and smaller units are skipped, giving 1d
    // 0h 9s. Zero and negative spans give an empty string, and without tags a colon follows each
    // number, as in 2:5:.
    const TaggedCase cases[] = {
        {TimeSpan(1, 2, 3, 4), TC::SECONDS, 2, true, "1d 2h "},
        {TimeSpan(0, 0, 5, 0), TC::SECONDS, 2, true, "5m 0s"},
        {TimeSpan(0, 0, 0, 7), TC::SECONDS, 2, true, "7s"},
        {TimeSpan(1, 0, 0, 9), TC::SECONDS, 3, true, "1d 0h 9s"},
        {TimeSpan(0), TC::SECONDS, 3, true, ""},
        {TimeSpan(-5 * TimeSpan::TicksPerMinute), TC::SECONDS, 3, true, ""},
        {TimeSpan(0, 2, 5, 0), TC::MINS, 2, false, "2:5:"},
        {TimeSpan(3, 4, 0, 0), TC::DAYS, 1, true, "3d "},
        {TimeSpan(0, 4, 30, 10), TC::HOURS, 3, true, "4h "},
    };
    std::string builder;
    builder.reserve(64);
    for (const auto& c : cases) {
        // The old content must disappear even when the timer writes nothing, as with a zero span.
        builder = "stale";
        ExtensionsStringBuilder::FormatTimer(builder, c.span, c.minComponent, c.components, "d", "h", "m", "s", c.tags);
        EXPECT_EQ(builder, c.expected);
    }
}

TEST(ExtensionsStringBuilderTest, ClockTimer)
{
    // The 456 milliseconds show as 45: splits are hundredths, cut and not rounded. Hours, minutes,
    // seconds and splits are padded to two digits, so 70 milliseconds reads 07, but days are not
    // padded.
    const TimeSpan span(0, 1, 2, 3, 456);
    const struct {
        TimeSpan span;
        TC min, max;
        const char* expected;
    } cases[] = {
        {span, TC::SPLITS, TC::HOURS, "01:02:03.45"},
        {span, TC::SECONDS, TC::MINS, "02:03"},
        {span, TC::MINS, TC::DAYS, "0:01:02"},
        {TimeSpan(1, 2, 0, 0), TC::MINS, TC::HOURS, "02:00"}, // days are dropped, not folded in
        {TimeSpan(0, 0, 0, 5, 7), TC::SPLITS, TC::SECONDS, "05.00"},
        {TimeSpan(0, 0, 0, 5, 70), TC::SPLITS, TC::SECONDS, "05.07"},
    };
    std::string builder;
    for (const auto& c : cases) {
        // The builder is not cleared between cases, so each call has to replace the previous
        // result.
        ExtensionsStringBuilder::FormatTimer(builder, c.span, c.min, c.max);
        EXPECT_EQ(builder, c.expected);
    }
}

TEST(ExtensionsStringBuilderTest, AppendPositiveIntWritesDigitsInPlace)
{
    // Negative numbers are written as 0, and the largest int checks that all ten digits come out
    // in order.
    const std::pair<int, const char*> cases[] = {{-5, "0"}, {0, "0"}, {7, "7"}, {1200, "1200"}, {2147483647, "2147483647"}};
    for (const auto& [num, expected] : cases) {
        // The leading x shows that the digits are appended and existing text is kept.
        std::string builder = "x";
        ExtensionsStringBuilder::AppendPositiveInt(builder, num);
        EXPECT_EQ(builder, std::string("x") + expected);
    }
}

TEST(ExtensionsStringBuilderTest, SafeFormatCompositeForms)
{
    // A positive width aligns right and a negative one left. Halves round away from zero, so 2.25
    // gives 2.3, but 9.995 gives 9.99 because the nearest double lies slightly below it. Hex of -1
    // shows its 32-bit pattern.
    const struct {
        std::string result, expected;
    } cases[] = {
        {ExtensionsStringBuilder::SafeFormat("{0} of {1}", 3, "ten"), "3 of ten"},
        {ExtensionsStringBuilder::SafeFormat("[{0,5}][{0,-5}]", 42), "[   42][42   ]"},
        {ExtensionsStringBuilder::SafeFormat("{0:D3} {0:X} {1:F1} {2:N0}", 7, 2.25, 1234567), "007 7 2.3 1,234,567"},
        {ExtensionsStringBuilder::SafeFormat("{{{0}}}", "x"), "{x}"},
        {ExtensionsStringBuilder::SafeFormat("{0:P0}", 0.5), "50 %"},
        {ExtensionsStringBuilder::SafeFormat("{0:F2}|{0:F0}|{1:N1}", 9.995, -0.04, 1), "9.99|10|0.0"}, // no minus on a zero text
        {ExtensionsStringBuilder::SafeFormat("{0:0.00}|{0:#,##0.#}", 1234.5f), "1234.50|1,234.5"},
        {ExtensionsStringBuilder::SafeFormat("{0:X}", -1), "FFFFFFFF"},
        {ExtensionsStringBuilder::SafeFormat("{0} {1}", 0.1f, true), "0.1 True"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.result, c.expected);
}

TEST(ExtensionsStringBuilderTest, SafeFormatFailuresGiveTheFormatBack)
{
    // In order: a missing argument, an unclosed brace, a stray closing brace, an index that is not
    // a number, and an unknown format letter.
    for (const char* bad : {"{0} and {1}", "{0", "oops}", "{x}", "{0:Q}"}) {
        // A new capture for each format keeps the count at one, so a second message from a single
        // failure would be noticed.
        platform::LogCapture log;
        EXPECT_EQ(ExtensionsStringBuilder::SafeFormat(bad, 1), bad);
        ASSERT_EQ(log.Lines().size(), 1u) << bad;
        EXPECT_EQ(log.Lines()[0].level, platform::LogLevel::Error);
        EXPECT_EQ(log.Lines()[0].text.rfind("String SafeFormat Error: ", 0), 0u) << log.Lines()[0].text;
    }
}

TEST(ExtensionsStringBuilderTest, CaseAndTextHelpersAreUnicodeAware)
{
    EXPECT_TRUE(ExtensionsStringBuilder::CompareCaseInsensitive("ÉCOLE", "école"));
    EXPECT_TRUE(ExtensionsStringBuilder::CompareCaseInsensitive("Straße", "STRASSE") == false); // no full folding
    EXPECT_TRUE(ExtensionsStringBuilder::CompareCaseInsensitive("TITLE", "title"));             // I and i, whatever the device
    EXPECT_FALSE(ExtensionsStringBuilder::CompareCaseInsensitive("abc", "abcd"));
    // The cast selects the pointer overload. Two nulls are equal, while a null never equals a real
    // string.
    EXPECT_TRUE(ExtensionsStringBuilder::CompareCaseInsensitive(static_cast<const std::string*>(nullptr), nullptr));
    const std::string some = "a";
    EXPECT_FALSE(ExtensionsStringBuilder::CompareCaseInsensitive(&some, nullptr));

    EXPECT_EQ(ExtensionsStringBuilder::ToTitleCase("hELLO wORLD"), "Hello World");
    EXPECT_EQ(ExtensionsStringBuilder::ToTitleCase("ИВАН грозный"), "Иван Грозный");
    // A hyphen starts a new word but an apostrophe does not.
    EXPECT_EQ(ExtensionsStringBuilder::ToTitleCase("o'neil-smith"), "O'neil-Smith");
    EXPECT_EQ(ExtensionsStringBuilder::ToTitleCase("istanbul"), "Istanbul");
    EXPECT_EQ(ExtensionsStringBuilder::ToTitleCase(""), "");
    EXPECT_EQ(ExtensionsStringBuilder::ToFirstLetterUppercase("élan vital"), "Élan vital");
    // Reversal works on whole characters; swapping the two UTF-8 bytes of ñ would leave invalid
    // text.
    EXPECT_EQ(ExtensionsStringBuilder::Reverse("añb"), "bña");
    EXPECT_TRUE(ExtensionsStringBuilder::ComparePrefix("abc", ""));
    // A suffix longer than the text must be rejected before any characters are compared from the
    // end.
    EXPECT_FALSE(ExtensionsStringBuilder::ComparePostfix("bc", "abc"));
    EXPECT_TRUE(ExtensionsStringBuilder::ComparePostfix("abc", "bc"));
    EXPECT_EQ(ExtensionsStringBuilder::ToBase64("Ma"), "TWE=");
    // The accented letter takes two UTF-8 bytes, making six in all, so the eight output characters
    // need no padding.
    EXPECT_EQ(ExtensionsStringBuilder::ToBase64("héllo"), "aMOpbGxv");
}

TEST(ExtensionsTimeTest, MillisecondsLookOnlyAtTicks)
{
    EXPECT_EQ(ExtensionsTime::ToJsMillis(ExtensionsTime::EPOCH_START), 0);
    // A tick is 100 nanoseconds, so this is 1999.9 milliseconds, which is cut to 1999.
    const DateTime almostTwo(DateTime(1970, 1, 1, 0, 0, 1).Ticks() + 9'999'000);
    EXPECT_EQ(ExtensionsTime::ToJsMillis(almostTwo), 1999);
    const DateTime nextDay = ExtensionsTime::JsMillisecondsToDateTime(86'400'000);
    EXPECT_EQ(nextDay, DateTime(1970, 1, 2));
    EXPECT_EQ(nextDay.Kind(), platform::DateTimeKind::Unspecified);
    // A local reading keeps its wall-clock numbers through the round trip.
    const DateTime local(2024, 3, 5, 14, 7, 9, 250, platform::DateTimeKind::Local);
    const DateTime back = ExtensionsTime::JsMillisecondsToDateTime(ExtensionsTime::ToJsMillis(local));
    EXPECT_EQ(back.Ticks(), local.Ticks());
    EXPECT_EQ(ExtensionsTime::ToJsMillis(TimeSpan(-15'999)), -1); // truncates toward zero
    // The hour stays 14 although the date is local: the GMT suffix is added without converting.
    EXPECT_EQ(ExtensionsTime::ToStringEnglish(local), "Tue, 05 Mar 2024 14:07:09 GMT");
    // The date is already local, so both halves show the same time.
    EXPECT_EQ(ExtensionsTime::ToStringFullWithLocal(local),
              "Tuesday, March 5, 2024 2:07 PM (Local Time: Tuesday, March 5, 2024 2:07 PM )");
}

TEST(ExtensionsColorTest, HexAndDerivedColours)
{
    const platform::Color orange = ExtensionsColor::HexToColor("#FF8000");
    EXPECT_FLOAT_EQ(orange.r, 1.0f);
    EXPECT_NEAR(orange.g, 0.502f, 1e-3f);
    EXPECT_FLOAT_EQ(orange.b, 0.0f);
    EXPECT_FLOAT_EQ(orange.a, 1.0f);
    // Eight digits carry alpha in the last pair, and 0x80 is 128; with six digits alpha defaults
    // to 1.
    EXPECT_FLOAT_EQ(ExtensionsColor::HexToColor("0x11223380").a, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(ExtensionsColor::HexToColor("0x112233").a, 1.0f);
    EXPECT_THROW(ExtensionsColor::HexToColor("#12345"), std::invalid_argument);
    EXPECT_THROW(ExtensionsColor::HexToColor("#GG0000"), std::invalid_argument);

    const platform::Color tinted = ExtensionsColor::SetAlpha(platform::Color{0.1f, 0.2f, 0.3f, 1.0f}, 0.5f);
    EXPECT_EQ(tinted, (platform::Color{0.1f, 0.2f, 0.3f, 0.5f}));
    platform::Color keepAlpha{0, 0, 0, 0.25f};
    ExtensionsColor::Set(keepAlpha, 1, 1, 1);
    EXPECT_EQ(keepAlpha.a, 0.25f);

    // Blue's pure colour is dark, so its glow is pale; yellow's is bright and stays saturated.
    const platform::Color blueGlow = ExtensionsColor::GetGlowColor({0, 0, 0.5f, 0.3f});
    EXPECT_NEAR(blueGlow.b, 1.0f, 1e-5f);
    EXPECT_NEAR(blueGlow.r, 1.0f - 0.114f, 1e-4f);
    EXPECT_EQ(blueGlow.a, 1.0f);
    const platform::Color yellowGlow = ExtensionsColor::GetGlowColor({0.5f, 0.5f, 0, 1});
    EXPECT_NEAR(yellowGlow.b, 1.0f - 0.886f, 1e-4f);
    // The expected values fit three times the input plus 0.5 for colour and plus 1 for alpha: 0.1
    // gives 0.8 and alpha 0.5 gives 2.5. Results above 1 are kept, not clamped.
    const platform::Color highlight = ExtensionsColor::GetHighlight({0.1f, 0.2f, 0.3f, 0.5f});
    EXPECT_NEAR(highlight.r, 0.8f, 1e-6f);
    EXPECT_NEAR(highlight.g, 1.1f, 1e-6f);
    EXPECT_NEAR(highlight.b, 1.4f, 1e-6f);
    EXPECT_NEAR(highlight.a, 2.5f, 1e-6f);
}

} // namespace
