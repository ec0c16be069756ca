/*
 * Builds small canvas trees, lays them out and checks the flat list of draw commands made from
 * them. The list order is the drawing order, so commands are picked by index. Canvas mode,
 * sorting, group alpha, masks and the canvas scale all leave their mark on the commands, whose
 * corners, clip and text size are in screen pixels.
 */
#include "UiTestSupport.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/PerspectiveView.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/UiDrawList.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace ui_testing;

namespace {

TEST(UiDrawList, CanvasesDrawInOrderWithTheirGroupsAlphaAndMasks)
{
    UiFixture ui(540, 960);
    FakeMeasurer measurer;
    ui.Ui().SetTextMeasurer(&measurer);
    // Made after the fixture's overlay canvas and with the same sorting order, so only the render
    // mode can put it first.
    Canvas& world = ui.MakeCanvas("World", Canvas::RenderMode::ScreenSpaceCamera, 0);
    world.SetWorldCamera(std::make_shared<PerspectiveView>(Vector3{0, 0, -10}, 60.0f, Vector2{540, 960}));
    world.SetPlaneDistance(15.0f);
    Image& behind = ui.ImageBox("Behind", &world.GetSceneObject(), {0, 0}, {200, 200});
    Image& panel = ui.ImageBox("Panel", nullptr, {0, 0}, {400, 400});
    panel.SetSpriteName("Sprites/panel");
    panel.SetType(Image::Type::Sliced);
    panel.GetSceneObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    panel.GetSceneObject().AddComponent<RectMask2D>();
    Label& title = ui.Box("Title", &panel.GetSceneObject(), {0, 150}, {300, 60}).GetSceneObject().AddComponent<Label>();
    title.SetFontSize(40);
    title.SetText("<sprite=2>Hi");
    title.SetSpriteSheet("Sprites/icons");
    Image& hiddenByCanvas = ui.ImageBox("Other", &ui.MakeCanvas("Hidden", Canvas::RenderMode::ScreenSpaceOverlay, 9).GetSceneObject(),
                                        {0, 0}, {10, 10});
    // A disabled canvas must add nothing to the list, although its order of 9 is the highest.
    hiddenByCanvas.GetCanvas()->SetEnabled(false);
    ui.Refresh();

    std::vector<UiDrawCommand> commands;
    UiDrawList::Build(ui.Ui().CanvasesInDrawOrder(), commands);
    // The image behind, the panel, and two commands for the title, whose inline sprite and text
    // are drawn separately.
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].kind, UiDrawCommand::Kind::Image) << "the camera canvas draws under the overlay";
    // The 200 unit box is 100 pixels wide at half scale, so it reaches 50 to each side of the
    // screen centre. The perspective camera must give the same size as an overlay canvas would.
    EXPECT_NEAR(commands[0].corners[0].x, 270.0f - 50.0f, 0.01f);
    EXPECT_NEAR(commands[0].corners[0].y, 480.0f - 50.0f, 0.01f);
    (void)behind;

    const UiDrawCommand& panelCommand = commands[1];
    EXPECT_EQ(panelCommand.sprite, "Sprites/panel");
    EXPECT_EQ(panelCommand.imageType, Image::Type::Sliced);
    EXPECT_NEAR(panelCommand.color.a, 0.5f, 1e-6f);
    EXPECT_NEAR(panelCommand.scale, 0.5f, 1e-4f);
    ASSERT_TRUE(panelCommand.clip.has_value());
    // The mask sits on the panel itself and clips it too: 400 units become 200 pixels.
    EXPECT_NEAR(panelCommand.clip->width, 200.0f, 0.01f);

    EXPECT_EQ(commands[2].kind, UiDrawCommand::Kind::InlineSprite);
    EXPECT_EQ(commands[2].spriteIndex, 2);
    EXPECT_EQ(commands[2].sprite, "Sprites/icons");
    EXPECT_EQ(commands[3].kind, UiDrawCommand::Kind::Text);
    EXPECT_EQ(commands[3].text, "Hi");
    // A font size of 40 at half scale. The label has no group of its own, so the alpha of 0.5
    // comes down from the panel's.
    EXPECT_NEAR(commands[3].pixelSize, 20.0f, 1e-3f);
    EXPECT_NEAR(commands[3].color.a, 0.5f, 1e-6f);
    // The sprite takes one em, which is 20 pixels here.
    EXPECT_NEAR(commands[3].corners[0].x - commands[2].corners[0].x, 20.0f, 1e-3f) << "text follows the sprite";
}

} // namespace

namespace {

TEST(UiDrawList, NestedCanvasesDrawInTheirParentsTurnUnlessTheySortThemselves)
{
    UiFixture ui;
    // Puts a canvas inside the fixture's main one, where its place among the siblings matters
    // unless it sorts itself.
    auto nestedCanvas = [&](const char* name, bool overrideSorting, int order) -> Canvas& {
        RectTransform& rect = ui.Box(name, nullptr, {0, 0}, {100, 100});
        Canvas& canvas = rect.GetSceneObject().AddComponent<Canvas>();
        canvas.SetOverrideSorting(overrideSorting);
        canvas.SetSortingOrder(order);
        return canvas;
    };
    // Created first, so sibling order alone would draw it at the bottom; its own order of 50 takes
    // it out of that sequence.
    Canvas& card = nestedCanvas("Card", true, 50);
    ui.ImageBox("CardFace", &card.GetSceneObject(), {0, 0}, {10, 10}).SetColor(Color::Red());
    Canvas& inline_ = nestedCanvas("Inline", false, 0);
    ui.ImageBox("InlineFace", &inline_.GetSceneObject(), {0, 0}, {10, 10}).SetColor(Color::Green());
    Canvas& off = nestedCanvas("Off", false, 0);
    ui.ImageBox("OffFace", &off.GetSceneObject(), {0, 0}, {10, 10}).SetColor(Color::Blue());
    off.SetEnabled(false);
    ui.ImageBox("Last", nullptr, {0, 0}, {10, 10}).SetColor(Color::White());
    ui.Refresh();
    std::vector<UiDrawCommand> commands;
    UiDrawList::Build(ui.Ui().CanvasesInDrawOrder(), commands);
    // The disabled canvas takes its blue face with it, leaving three images, which are told apart
    // by colour.
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].color, Color::Green()) << "an inline canvas draws in the parent's order";
    EXPECT_EQ(commands[1].color, Color::White());
    EXPECT_EQ(commands[2].color, Color::Red()) << "a canvas sorting itself higher draws last";
}

} // namespace
