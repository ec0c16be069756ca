#include "ui/support/UiWorld.h"

#include "core/text/UITallyText.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "ui/root/UI.h"

#include <gtest/gtest.h>

namespace {

// A tally flashes the counter's highlight and lets it fade away again; the counter's own
// backing keeps its colour throughout, so the number stays readable over the sky.
TEST(CoinCounter, ATallyFlashesTheHighlightAndKeepsTheBacking)
{
    ui_tests::UiWorld world;
    UI& ui = world.Ui();
    ui.ShowCurrency();
    platform::SceneObject& counter = *ui.Currency();
    const platform::Image& backing = *counter.GetComponent<platform::Image>();
    const platform::Color rest = backing.GetColor();
    ASSERT_GT(rest.a, 0.5f);
    const platform::SceneObject* glowObject = counter.FindDescendant("Glow");
    const platform::Image* highlight = glowObject ? glowObject->GetComponent<platform::Image>() : nullptr;

    ui.CurrencyAmount()->SetTargetValue(150);
    world.Seconds(0.2f);
    const float lit = highlight ? highlight->GetColor().a : -1.0f;
    world.Seconds(6.0f);
    EXPECT_FALSE(ui.CurrencyAmount()->IsTallying());
    const platform::Color after = backing.GetColor();
    EXPECT_FLOAT_EQ(after.r, rest.r);
    EXPECT_FLOAT_EQ(after.g, rest.g);
    EXPECT_FLOAT_EQ(after.b, rest.b);
    EXPECT_FLOAT_EQ(after.a, rest.a);
    ASSERT_NE(highlight, nullptr);
    EXPECT_GT(lit, 0.5f) << "the count lights the highlight";
    EXPECT_FLOAT_EQ(highlight->GetColor().a, 0.0f);
}

} // namespace
