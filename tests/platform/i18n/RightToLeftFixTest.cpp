#include "platform/i18n/RightToLeftFix.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(RightToLeftFix, ReordersHebrewIntoVisualOrder)
{
    EXPECT_EQ(RightToLeftFix::Apply("שלום"), "םולש");
    // Numbers keep their own order inside right-to-left text.
    EXPECT_EQ(RightToLeftFix::Apply("שלום 123"), "123 םולש");
    // Each line is its own paragraph.
    EXPECT_EQ(RightToLeftFix::Apply("אב\nגד"), "בא\nדג");
}

TEST(RightToLeftFix, ReordersAndJoinsArabic)
{
    // سلام: seen, lam, alef, meem. Visually: isolated meem, the lam-alef ligature, initial seen.
    EXPECT_EQ(RightToLeftFix::Apply("سلام"), "\uFEE1\uFEFC\uFEB3");
}

TEST(RightToLeftFix, LeavesLatinAndEmptyTextAlone)
{
    for (const char* text : {"", "Hello, world!", "Score: 12 (best 40)", "Größe ÄÖÜ", "\n", "日本語のテキスト"})
        EXPECT_EQ(RightToLeftFix::Apply(text), text) << text;
}

TEST(RightToLeftFix, LatinParagraphKeepsEmbeddedHebrewWordReversedInPlace)
{
    EXPECT_EQ(RightToLeftFix::Apply("abc שלום def"), "abc םולש def");
}
