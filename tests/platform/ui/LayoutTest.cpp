/*
 * Checks that layout groups and size fitters place children and resize their parents. The tests
 * build rectangles, call Refresh to run the layout, and compare sizes and world rectangles with
 * sums worked out by hand. Changes to rows or text show up after another Refresh.
 */
#include "UiTestSupport.h"

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/VerticalLayoutGroup.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace ui_testing;

namespace {

// A column pinned to the top of the screen whose height follows its rows.
struct Column {
    RectTransform* rect = nullptr;
    std::vector<RectTransform*> rows;
};

// The column hangs from the top centre of the screen, 100 units down, so its top stays at y = 1820
// and growth goes downwards. The starting height of 10 is replaced by the fitter.
Column MakeColumn(UiFixture& ui, int rows)
{
    Column column;
    column.rect = &ui.Rect("Column", nullptr, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -100}, {400, 10});
    auto& group = column.rect->GetSceneObject().AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom: the first row starts 20 below the column's top, and
    // 30 is left under the last one.
    group.SetPadding({10, 10, 20, 30});
    group.SetSpacing(5);
    group.SetChildControlSize(true, true);
    // Rows are stretched across the width but not in height, so they keep their preferred heights
    // instead of sharing spare space.
    group.SetChildForceExpand(true, false);
    column.rect->GetSceneObject().AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < rows; ++i) {
        RectTransform& row = ui.Box("Row" + std::to_string(i), &column.rect->GetSceneObject(), {0, 0}, {50, 50});
        // Row i prefers a height of 40 + 10 * i, so a mix-up in row order shows in the positions.
        // It overrides the 50 the box was created with.
        row.GetSceneObject().AddComponent<LayoutElement>().SetPreferredSize(Axis::Vertical, 40.0f + 10.0f * float(i));
        column.rows.push_back(&row);
    }
    return column;
}

TEST(Layout, AVerticalGroupWithAFitterStacksItsRowsAndGrows)
{
    for (int count : {1, 3, 6}) {
        SCOPED_TRACE(count);
        UiFixture ui;
        Column column = MakeColumn(ui, count);
        ui.Refresh();
        float expectedHeight = 20.0f + 30.0f;
        // Spacing is added between rows, not before the first. Three rows give 50 + 40 + 50 + 60 +
        // 2 * 5 = 210.
        for (int i = 0; i < count; ++i) expectedHeight += 40.0f + 10.0f * float(i) + (i > 0 ? 5.0f : 0.0f);
        EXPECT_NEAR(column.rect->Size().y, expectedHeight, 1e-3f);
        // The column grows downwards from its top at 100 below the screen's top edge.
        const Rect columnRect = column.rect->WorldRect();
        EXPECT_NEAR(columnRect.yMax(), 1820.0f, 1e-3f);
        float top = 1820.0f - 20.0f;
        for (int i = 0; i < count; ++i) {
            const Rect row = column.rows[i]->WorldRect();
            const float height = 40.0f + 10.0f * float(i);
            EXPECT_NEAR(row.yMax(), top, 1e-3f) << "row " << i;
            EXPECT_NEAR(row.height, height, 1e-3f);
            EXPECT_NEAR(row.x, 340.0f + 10.0f, 1e-3f) << "rows fill the width inside the padding";
            EXPECT_NEAR(row.width, 380.0f, 1e-3f);
            top -= height + 5.0f;
        }
    }
}

TEST(Layout, AddingAndHidingRowsRelaysTheColumn)
{
    UiFixture ui;
    Column column = MakeColumn(ui, 2);
    ui.Refresh();
    const float twoRows = column.rect->Size().y;
    RectTransform& extra = ui.Box("Extra", &column.rect->GetSceneObject(), {0, 0}, {50, 50});
    extra.GetSceneObject().AddComponent<LayoutElement>().SetPreferredSize(Axis::Vertical, 100.0f);
    ui.Refresh();
    // Two rows make 50 + 40 + 5 + 50 = 145. The extra row adds its 100 plus one more gap of 5,
    // giving 250.
    EXPECT_NEAR(column.rect->Size().y, twoRows + 105.0f, 1e-3f);
    column.rows[0]->GetSceneObject().SetActive(false);
    ui.Refresh();
    // An inactive row gives up both its height of 40 and its gap of 5, which leaves 205.
    EXPECT_NEAR(column.rect->Size().y, twoRows + 105.0f - 45.0f, 1e-3f);
    EXPECT_NEAR(column.rows[1]->WorldRect().yMax(), 1800.0f, 1e-3f) << "the second row moves up to the top";
}

TEST(Layout, AHorizontalRowAlignsUnsizedChildrenInTheMiddle)
{
    UiFixture ui;
    RectTransform& row = ui.Box("Row", nullptr, {0, 0}, {600, 200});
    auto& group = row.GetSceneObject().AddComponent<HorizontalLayoutGroup>();
    // With neither size control nor expansion, the group only positions its children, so their own
    // widths enter the sum below.
    group.SetChildControlSize(false, false);
    group.SetChildForceExpand(false, false);
    group.SetSpacing(10);
    group.SetChildAlignment(Alignment::MiddleCenter);
    RectTransform& a = ui.Box("A", &row.GetSceneObject(), {0, 0}, {40, 40});
    RectTransform& b = ui.Box("B", &row.GetSceneObject(), {0, 0}, {60, 80});
    ui.Refresh();
    // 40 + 10 + 60 = 110 wide, centred in 600 that start at x = 240.
    EXPECT_NEAR(a.WorldRect().x, 240.0f + 245.0f, 1e-3f);
    EXPECT_NEAR(b.WorldRect().x, 240.0f + 295.0f, 1e-3f);
    EXPECT_NEAR(a.WorldRect().Center().y, 960.0f, 1e-3f);
    EXPECT_NEAR(b.WorldRect().Center().y, 960.0f, 1e-3f);
    EXPECT_NEAR(b.Size().y, 80.0f, 1e-3f) << "sizes the group does not control stay";
}

TEST(Layout, ALabelWithAFitterTakesItsTextsSize)
{
    UiFixture ui;
    FakeMeasurer measurer;
    ui.Ui().SetTextMeasurer(&measurer);
    RectTransform& rect = ui.Box("Text", nullptr, {0, 0}, {10, 10});
    Label& label = rect.GetSceneObject().AddComponent<Label>();
    label.SetFontSize(40);
    // Without wrapping, the preferred width is that of the longest line and does not depend on the
    // initial width of 10.
    label.SetWordWrap(false);
    label.SetText("Hello");
    auto& fitter = rect.GetSceneObject().AddComponent<ContentSizeFitter>();
    fitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    ui.Refresh();
    // The measurer counts half the font size per character: 5 * 20 = 100 wide, and one line is 40
    // high.
    EXPECT_NEAR(rect.Size().x, 100.0f, 1e-3f);
    EXPECT_NEAR(rect.Size().y, 40.0f, 1e-3f);
    label.SetText("Hello<br>there friend");
    ui.Refresh();
    // The tag breaks the text into two lines instead of being measured. The longer one has 12
    // characters, so 12 * 20 = 240 wide and 2 * 40 = 80 high.
    EXPECT_NEAR(rect.Size().x, 240.0f, 1e-3f);
    EXPECT_NEAR(rect.Size().y, 80.0f, 1e-3f);
}

} // namespace
