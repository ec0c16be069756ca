/*
 * Follows text from markup to placed runs: the parser yields styled elements, the layout breaks
 * them into lines for a width, and a label picks a font size and positions the runs by its
 * alignment. Parser results are flattened to short strings by Describe so that a case reads as
 * input beside output. Layout and label tests measure with FakeMeasurer, so expected numbers can
 * be worked out by hand.
 */
#include "UiTestSupport.h"

#include "platform/ui/Label.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextLayout.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace ui_testing;

namespace {

using Kind = TextElement::Kind;

// Joins elements with a bar, so one comparison covers kind, order and style. Sizes are cut to
// whole numbers and a colour shows its red channel alone: blue prints as #0, and colours with
// equal red look alike here.
std::string Describe(const std::vector<TextElement>& elements)
{
    std::string out;
    for (const TextElement& e : elements) {
        if (!out.empty()) out += " | ";
        if (e.kind == Kind::LineBreak) out += "BR";
        else if (e.kind == Kind::Sprite) out += "S" + std::to_string(e.sprite) + "@" + std::to_string(int(e.style.size));
        else
            out += "'" + e.text + "'" + (e.style.bold ? " b" : "") + (e.style.italic ? " i" : "")
                 + (e.style.hasColor ? " #" + std::to_string(int(e.style.color.r * 255)) : "") + " @"
                 + std::to_string(int(e.style.size));
    }
    return out;
}

TEST(RichText, TagsSpritesAndBreaks)
{
    const TextStyle base{Color::White(), 40.0f, false, false};
    struct Case {
        const char* text;
        const char* parsed;
    };
    // A percentage size is taken of the base, not of the enclosing tag: 150% inside size 20 gives
    // 60 from the base 40, not 30. Unknown tags and tags with unusable values stay as typed, while
    // closers with nothing to close vanish.
    const Case cases[] = {
        {"plain", "'plain' @40"},
        {"<b>Best</b> 12", "'Best' b @40 | ' 12' @40"},
        {"<sprite=3>250", "S3@40 | '250' @40"},
        {"<sprite index=12>", "S12@40"},
        {"one\ntwo<br>three", "'one' @40 | BR | 'two' @40 | BR | 'three' @40"},
        {"<color=#FF0000>red</color> and <color=blue>blue</color>", "'red' #255 @40 | ' and ' @40 | 'blue' #0 @40"},
        {"<size=20>small <size=150%>big</size></size>", "'small ' @20 | 'big' @60"},
        {"<i><b>x</b></i>", "'x' b i @40"},
        {"a < b > c", "'a < b > c' @40"},
        {"<wave>hi</wave>", "'<wave>hi</wave>' @40"},
        {"<sprite=x>", "'<sprite=x>' @40"},
        {"<color=#12>x", "'<color=#12>x' @40"},
        {"unclosed <b", "'unclosed <b' @40"},
        {"</color></size>stray closers", "'stray closers' @40"},
    };
    for (const Case& c : cases) EXPECT_EQ(Describe(RichText::Parse(c.text, base)), c.parsed) << c.text;
    EXPECT_EQ(Describe(RichText::Parse("<b>raw</b>", base, false)), "'<b>raw</b>' @40") << "rich text off";
}

TEST(RichText, ColoursInEveryForm)
{
    Color c;
    ASSERT_TRUE(RichText::ParseColor("#FF8000", c));
    EXPECT_NEAR(c.g, 128.0f / 255.0f, 1e-5f);
    ASSERT_TRUE(RichText::ParseColor("#00000080", c));
    EXPECT_NEAR(c.a, 128.0f / 255.0f, 1e-5f);
    ASSERT_TRUE(RichText::ParseColor("#F00", c));
    EXPECT_EQ(c, (Color{1, 0, 0, 1}));
    EXPECT_FALSE(RichText::ParseColor("#GG0000", c));
    EXPECT_FALSE(RichText::ParseColor("mauve", c));
}

TEST(TextLayout, WordsWrapAtSpacesAndLongWordsAreCut)
{
    FakeMeasurer measurer;
    const TextStyle base{Color::White(), 20.0f, false, false};
    // Each character 10 wide; the box is 100 wide.
    auto layout = TextLayout::Build(RichText::Parse("aaaa bbbb cccc", base), 100, true, 1.0f, measurer);
    // Two words take 90 of the 100; the third would make 140. The space at the break belongs to
    // neither line.
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(layout.lines[0].runs[0].text, "aaaa bbbb");
    EXPECT_EQ(layout.lines[1].runs[0].text, "cccc");
    EXPECT_NEAR(layout.height, 40.0f, 1e-4f);
    EXPECT_FALSE(layout.overflow);

    layout = TextLayout::Build(RichText::Parse("abcdefghijkl", base), 100, true, 1.0f, measurer);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(layout.lines[0].runs[0].text, "abcdefghij");
    // Twelve characters need 120, so ten stay on the first line. Cutting inside a word is reported
    // as overflow.
    EXPECT_TRUE(layout.overflow);

    layout = TextLayout::Build(RichText::Parse("<sprite=1>12 x", base), 45, true, 1.0f, measurer);
    ASSERT_EQ(layout.lines.size(), 2u) << "a sprite sticks to the word it touches";
    EXPECT_EQ(layout.lines[0].runs[0].kind, Kind::Sprite);
    // The sprite is one em wide, 20, and "12" adds 20; going on with " x" would make 60, past the
    // 45 allowed.
    EXPECT_NEAR(layout.lines[0].width, 40.0f, 1e-4f);

    layout = TextLayout::Build(RichText::Parse("가나다라", base), 25, true, 1.0f, measurer);
    EXPECT_EQ(layout.lines.size(), 2u) << "Hangul breaks between syllables";
    EXPECT_FALSE(layout.overflow);

    layout = TextLayout::Build(RichText::Parse("aaaa bbbb cccc", base), 100, false, 1.0f, measurer);
    EXPECT_EQ(layout.lines.size(), 1u);
    EXPECT_NEAR(layout.width, 140.0f, 1e-4f);
}

TEST(Label, AutoSizeChoosesTheLargestSizeThatFits)
{
    UiFixture ui;
    FakeMeasurer measurer;
    ui.Ui().SetTextMeasurer(&measurer);
    RectTransform& rect = ui.Box("Title", nullptr, {0, 0}, {200, 100});
    Label& label = rect.GetSceneObject().AddComponent<Label>();
    label.SetWordWrap(false);
    label.SetAutoSize(true, 10, 80);
    struct Case {
        const char* text;
        bool wrap;
        float expected;
    };
    const Case cases[] = {
        {"abcd", false, 80.0f},         // 4 x 40 = 160 wide at 80: the maximum fits
        {"abcdefgh", false, 50.0f},     // 8 characters in 200: 50
        {"abcdefghij", false, 40.0f},   // 10 characters: 40
        {"ab<br>cd<br>ef", false, 33.33f}, // three lines in 100 high
        {"abcdefghijklmnopqrstuvwxyz0123456789abcdefghijklmnopqrstuvwxyz", false, 10.0f}, // nothing fits: the minimum
        {"aaaa bbbb cccc dddd", true, 44.44f}, // two words a line: 4.5 em in 200
    };
    for (const Case& c : cases) {
        label.SetWordWrap(c.wrap);
        label.SetText(c.text);
        // The width allows 400 / characters and the height 100 / lines; the smaller wins, held
        // within 10 to 80. The tolerance leaves room for a size that is close to the exact
        // quotient.
        EXPECT_NEAR(label.ResolvedFontSize(), c.expected, 0.06f) << c.text;
        // At the minimum the text may stick out: 62 characters at size 10 are 310 wide, so the
        // bounds hold just for larger results.
        if (c.expected > 10.0f) {
            EXPECT_LE(label.Layout().width, 200.0f + 0.01f) << c.text;
            EXPECT_LE(label.Layout().height, 100.0f + 0.01f) << c.text;
        }
    }
}

TEST(Label, RunsArePlacedByTheAlignment)
{
    UiFixture ui;
    FakeMeasurer measurer;
    ui.Ui().SetTextMeasurer(&measurer);
    RectTransform& rect = ui.Box("Text", nullptr, {0, 0}, {200, 100});
    Label& label = rect.GetSceneObject().AddComponent<Label>();
    label.SetFontSize(20);
    label.SetText("abcd<br>ab");
    label.SetAlignment(Alignment::MiddleCenter);
    auto runs = label.PlacedRuns();
    ASSERT_EQ(runs.size(), 2u);
    // Positions count from the box's centre, y upwards. The two lines are 40 and 20 wide and
    // together 40 high, so the block starts at y = 20 and the lines at x = -20 and -10.
    EXPECT_NEAR(runs[0].topLeft.x, -20.0f, 1e-4f);
    EXPECT_NEAR(runs[0].topLeft.y, 20.0f, 1e-4f);
    EXPECT_NEAR(runs[1].topLeft.x, -10.0f, 1e-4f);
    EXPECT_NEAR(runs[1].topLeft.y, 0.0f, 1e-4f);
    label.SetAlignment(Alignment::LowerRight);
    runs = label.PlacedRuns();
    // The right edge at 100 less the width of 20 gives 80; the bottom at -50 plus one line of 20
    // gives -30.
    EXPECT_NEAR(runs[1].topLeft.x, 80.0f, 1e-4f);
    EXPECT_NEAR(runs[1].topLeft.y, -30.0f, 1e-4f);
}

} // namespace
