#include "core/input/InputControl.h"

#include <gtest/gtest.h>

namespace {

TEST(InputControl, TapRangeIsAFractionOfTheShorterScreenSideStoredSquared)
{
    platform::Input input;
    LGF::InputControl portrait(input, 600, 1000);
    EXPECT_FLOAT_EQ(portrait.MinTapRangeRawSqr(), 900.0f);
    EXPECT_FLOAT_EQ(portrait.MinTapTime(), 0.5f);

    LGF::InputControl landscape(input, 1920, 1080);
    landscape.SetMinTapRange(0.1f);
    EXPECT_FLOAT_EQ(landscape.MinTapRangeRawSqr(), 108.0f * 108.0f);
}

TEST(InputControl, PointerIsOverTheInterfaceWhenTheEventSystemOrARayTestSaysSo)
{
    platform::Input input;
    input.MovePointer({40.0f, 50.0f});
    bool overUi = false;
    platform::Vector2 testedAt{};
    bool hitSomething = false;
    platform::SceneObject* const fakeHit = reinterpret_cast<platform::SceneObject*>(&hitSomething);
    LGF::InputControl control(input, 600, 1000,
                              {[&] { return overUi; },
                               [&](platform::Vector2 at, std::vector<platform::SceneObject*>& results) {
                                   testedAt = at;
                                   if (hitSomething) results.push_back(fakeHit);
                               }});
    EXPECT_FALSE(control.IsInputOverUI());
    EXPECT_EQ(testedAt.x, 40.0f);
    EXPECT_EQ(testedAt.y, 50.0f);
    hitSomething = true;
    EXPECT_TRUE(control.IsInputOverUI());
    hitSomething = false;
    overUi = true;
    EXPECT_TRUE(control.IsInputOverUI());
}

TEST(InputControl, WithoutAnInterfaceNothingIsOverIt)
{
    platform::Input input;
    LGF::InputControl control(input, 600, 1000);
    EXPECT_FALSE(control.IsInputOverUI());
}

} // namespace
