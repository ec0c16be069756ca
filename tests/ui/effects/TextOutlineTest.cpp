/*
 * Checks the dark rim that UITextOutline puts round a label by placing copies of the label behind
 * it. The first fixture builds one auto-sized label inside a holder, and a shared check compares
 * every copy with the label after each change of text, place, alpha or visibility. Some changes
 * are given a frame to reach the copies, while hiding and showing must reach them at once. The
 * second fixture starts the whole game and checks that three real texts carry such a rim.
 */
#include "ui/support/UiWorld.h"

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/effects/UITextOutline.h"
#include "ui/root/UI.h"
#include "ui/screens/UIInGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

class TextOutlineTest : public ::testing::Test {
protected:
    // The copies become siblings of the label, so the label needs a parent of its own. With
    // nothing else under the holder, its number of children tells exactly how many copies exist.
    TextOutlineTest() : world(false)
    {
        platform::SceneObject& holder = world.Engine().GetScene().CreateObject("holder");
        holder.AddComponent<platform::RectTransform>().SetSizeDelta({1080.0f, 1920.0f});
        platform::SceneObject& object = world.Engine().GetScene().CreateObject("hint", &holder);
        rect = &object.AddComponent<platform::RectTransform>();
        rect->SetSizeDelta({600.0f, 200.0f});
        rect->SetAnchoredPosition({10.0f, -40.0f});
        label = &object.AddComponent<platform::Label>();
        label->SetText("Hop!");
        // Auto size makes the font size depend on the text and the box, so the copies have to
        // follow a size that changes, not a fixed number.
        label->SetAutoSize(true, 30.0f, 70.0f);
        outline = &object.AddComponent<UITextOutline>();
        // One frame lets the outline make its copies before a test looks at them.
        world.Frames(1);
    }

    // The rim stands where its label stands, each copy at most the rim's width away.
    void ExpectRimFollows() const
    {
        // A failed ASSERT in a helper leaves the helper only; the calling test goes on with its
        // next line.
        ASSERT_EQ(outline->Copies().size(), std::size_t(UITextOutline::DIRECTIONS));
        // The rim fades with its label: its alpha is the rim colour's own alpha times the label's.
        // A rim of 0.5 under a label of 0.4 must come out at 0.2.
        const float alpha = label->Alpha();
        for (const platform::Label* copy : outline->Copies()) {
            EXPECT_EQ(copy->Text(), label->Text());
            EXPECT_FLOAT_EQ(copy->ResolvedFontSize(), label->ResolvedFontSize());
            EXPECT_FLOAT_EQ(copy->GetColor().a, outline->RimColor().a * alpha);
            // Only the distance is checked, not the direction. Each copy must stand one rim width
            // from the label, within 0.001, wherever the label has moved.
            const platform::Vector2 off = copy->Rect()->AnchoredPosition() - rect->AnchoredPosition();
            EXPECT_NEAR(std::hypot(off.x, off.y), outline->Width(), 1e-3f);
            EXPECT_EQ(copy->Rect()->SizeDelta(), rect->SizeDelta());
            EXPECT_EQ(copy->GetSceneObject().ActiveSelf(), label->GetSceneObject().ActiveSelf());
        }
    }

    ui_tests::UiWorld world;
    platform::RectTransform* rect = nullptr;
    platform::Label* label = nullptr;
    // Points at a component that the rim test destroys at its end, so ExpectRimFollows() cannot be
    // called after that.
    UITextOutline* outline = nullptr;
};

TEST_F(TextOutlineTest, TheRimDrawsFirstAndFollowsTheTextPlaceFadeAndShowing)
{
    ASSERT_EQ(outline->Copies().size(), std::size_t(UITextOutline::DIRECTIONS));
    for (const platform::Label* copy : outline->Copies()) {
        EXPECT_EQ(copy->GetSceneObject().Parent(), label->GetSceneObject().Parent());
        // Among siblings a lower index is drawn earlier, so every copy has to come before the
        // label, or the rim would cover the letters.
        EXPECT_LT(copy->GetTransform().SiblingIndex(), label->GetTransform().SiblingIndex()) << "the text draws over it";
        // Both alphas are set to 1 to compare the colour alone; the alpha depends on the label and
        // is checked in ExpectRimFollows().
        EXPECT_EQ(copy->GetColor().WithAlpha(1.0f), outline->RimColor().WithAlpha(1.0f));
    }
    ExpectRimFollows();

    // Text, place and alpha change together before a single frame, so that one frame has to carry
    // all three over. The longer text also forces a new font size.
    label->SetText("A much longer hint that needs a smaller size");
    rect->SetAnchoredPosition({-200.0f, 300.0f});
    label->SetAlpha(0.4f);
    world.Frames(1);
    ExpectRimFollows();

    // No frame runs between the switch and the check: a rim that waited for the next frame would
    // stand alone for a moment after its text had gone.
    label->GetSceneObject().SetActive(false);
    ExpectRimFollows();
    // The text changes while the label is hidden, and the label is then shown. The copies must
    // have the new text right away, or the old word would flash up behind the new one.
    label->SetText("Again");
    label->GetSceneObject().SetActive(true);
    ExpectRimFollows();
    world.Frames(1);
    // The label plus one copy per direction. More children would mean that showing the label again
    // had built a second rim.
    EXPECT_EQ(label->GetSceneObject().Parent()->GetTransform().Children().size(),
              std::size_t(UITextOutline::DIRECTIONS + 1))
        << "the rim is made once";

    // Only the component is destroyed, not the label's object. The copies are objects of their
    // own, so they must be taken away with it, leaving the label as the one child.
    world.Engine().GetScene().Destroy(*outline);
    world.Frames(1);
    EXPECT_EQ(label->GetSceneObject().Parent()->GetTransform().Children().size(), 1u) << "the rim goes with it";
}

// The texts that stand over the scenery, white or gold, carry a rim so they read over white
// clouds and pillars.
class SceneryTextTest : public ::testing::Test {
protected:
    SceneryTextTest() : world(ui_tests::UiWorld::WholeGame{}) {}
    ui_tests::UiWorld world;
};

TEST_F(SceneryTextTest, TheTitlePromptTheHintAndThePopupHaveARim)
{
    const platform::SceneObject* prompt = world.Find("TapToStart");
    const platform::SceneObject* hint = &world.Ui().UiInGame()->Tutorial()->GetSceneObject();
    const platform::SceneObject* popup = &world.Ui().UiInGame()->Popup()->GetSceneObject();
    // Only the prompt can be null here, as it is looked up by name; the other two are addresses of
    // objects already reached.
    ASSERT_NE(prompt, nullptr);
    for (const platform::SceneObject* text : {prompt, hint, popup}) {
        const auto* outline = text->GetComponent<UITextOutline>();
        ASSERT_NE(outline, nullptr) << text->Name();
        // The three channels together must stay below 1. A grey of 0.3 each gives 0.9 and passes,
        // while a middle grey of 0.5 each gives 1.5 and is too light.
        EXPECT_LT(outline->RimColor().r + outline->RimColor().g + outline->RimColor().b, 1.0f)
            << text->Name() << ": a dark rim round light text";
        EXPECT_GT(outline->Width(), 0.0f) << text->Name();
    }
}

} // namespace
