/*
 * Checks the tween shorthands by running them in a headless engine and reading the scene object or
 * component back afterwards. The fixture installs the eases before each test; a test then sets a
 * start value, starts one or more tweens and steps frames. The bounce and wobble curves are plain
 * functions of progress from 0 to 1 and are checked without an engine.
 */
#include "core/toolkit/AnimationUtils.h"
#include "core/tween/TweenExtensions.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/video/SpriteRenderer.h"

#include <gtest/gtest.h>

using LGF::TweenExtensions;
using platform::Vector2;
using platform::Vector3;

namespace {

class TweenExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override { LGF::AnimationUtils::InstallTweenEases(engine.Tweens()); }
    // Steps whole frames of 0.05 s until the time is covered. Tests that need a finished tween ask
    // for a little more than its length.
    void Run(float seconds)
    {
        for (float t = 0; t < seconds; t += 0.05f) engine.RunFrame(0.05f);
    }
    platform::Engine engine{platform::EngineOptions::Headless()};
    // Refers into the engine's scene, so engine has to be declared first: members are initialised
    // in that order.
    platform::SceneObject& go = engine.GetScene().CreateObject("egg");
};

TEST(TweenCurvesTest, BounceAndWobbleEnds)
{
    EXPECT_NEAR(TweenExtensions::BounceOffset(3.0f, 0.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(TweenExtensions::BounceOffset(3.0f, 0.2f), 3.0f, 1e-4f);
    EXPECT_NEAR(TweenExtensions::BounceOffset(3.0f, 1.0f), 0.0f, 1e-4f);
    const Vector2 start = TweenExtensions::ScaleWobble({2, 4}, 0.0f);
    // Width is divided and height multiplied by the same factor, so the product is kept: 2 / 1.3 =
    // 1.538 and 4 * 1.3 = 5.2 still multiply to 8.
    EXPECT_NEAR(start.x, 2.0f / 1.3f, 1e-5f);
    EXPECT_NEAR(start.y, 4.0f * 1.3f, 1e-5f);
    const Vector2 end = TweenExtensions::ScaleWobble({2, 4}, 1.0f);
    EXPECT_NEAR(end.x, 2.0f, 1e-5f);
    EXPECT_NEAR(end.y, 4.0f, 1e-5f);
}

TEST_F(TweenExtensionsTest, ShorthandsReachTheirTargets)
{
    go.GetTransform().SetLocalScale({2, 2, 2});
    TweenExtensions::TweenMoveY(go, 5.0f, 0.5f);
    TweenExtensions::TweenScale(go, {3, 1, 1}, 0.5f);
    Run(0.6f);
    EXPECT_NEAR(go.GetTransform().Position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(go.GetTransform().LocalScale().x, 3.0f, 1e-4f);
}

TEST_F(TweenExtensionsTest, ScaleWobbleSimplePopsBackToTheRestScale)
{
    go.GetTransform().SetLocalScale({2, 2, 1});
    TweenExtensions::ScaleWobbleSimple(go, 1.0f);
    // The jump to 2 * 1.2 = 2.4 happens inside the call, before a frame runs.
    EXPECT_NEAR(go.GetTransform().LocalScale().x, 2.4f, 1e-5f);
    Run(0.6f);
    EXPECT_NEAR(go.GetTransform().LocalScale().x, 2.0f, 1e-4f);
}

TEST_F(TweenExtensionsTest, TweenWobbleSettlesAtOneKeepingZ)
{
    go.GetTransform().SetLocalScale({3, 3, 5});
    TweenExtensions::TweenWobble(go, 0.3f);
    engine.RunFrame(0.05f);
    EXPECT_NE(go.GetTransform().LocalScale().x, go.GetTransform().LocalScale().y);
    Run(0.4f);
    EXPECT_EQ(go.GetTransform().LocalScale(), (Vector3{1, 1, 5}));
}

TEST_F(TweenExtensionsTest, CancelWithCompletionRunsTheCallback)
{
    bool completed = false;
    TweenExtensions::TweenMoveX(go, 4.0f, 1.0f).SetOnComplete([&] { completed = true; });
    TweenExtensions::TweenPause(go);
    Run(0.2f);
    // Paused before the first frame, so the frames run since must leave x exactly at its start.
    EXPECT_EQ(go.GetTransform().Position().x, 0.0f);
    TweenExtensions::TweenResume(go);
    TweenExtensions::TweenCancel(go, true);
    // No frame follows the cancel, so the callback has to run inside the call.
    EXPECT_TRUE(completed);
}

TEST_F(TweenExtensionsTest, ColourAndAlphaReachTheSprite)
{
    auto& sprite = go.AddComponent<platform::SpriteRenderer>();
    TweenExtensions::TweenColor(go, platform::Color::Red(), 0.3f);
    Run(0.4f);
    EXPECT_EQ(sprite.GetColor(), platform::Color::Red());
    TweenExtensions::TweenAlpha(go, 0.25f, 0.3f);
    Run(0.4f);
    EXPECT_NEAR(sprite.GetColor().a, 0.25f, 1e-5f);
    platform::SceneObject& plain = engine.GetScene().CreateObject("plain");
    EXPECT_FALSE(TweenExtensions::TweenColor(plain, platform::Color::Red(), 0.3f));
}

TEST_F(TweenExtensionsTest, InterfaceFormsMoveSizeAndFade)
{
    platform::SceneObject& panel = engine.GetScene().CreateObject("panel");
    auto& rect = panel.AddComponent<platform::RectTransform>();
    auto& image = panel.AddComponent<platform::Image>();
    auto& group = panel.AddComponent<platform::CanvasGroup>();
    rect.SetAnchoredPosition({5, 6});
    rect.GetTransform().SetLocalScale({2, 2, 2});
    // Three of these tweens share one rect and run together, each on its own part: y = 6 and the x
    // and z scales of 2 must survive.
    TweenExtensions::TweenMoveX(rect, 20.0f, 0.3f);
    TweenExtensions::TweenSize(rect, {40, 30}, 0.3f);
    TweenExtensions::TweenScaleY(rect, 4.0f, 0.3f);
    TweenExtensions::TweenAlphaCanvas(group, 0.0f, 0.3f);
    TweenExtensions::TweenColor(image, platform::Color::Black(), platform::Color::Blue(), 0.3f);
    Run(0.4f);
    EXPECT_NEAR(rect.AnchoredPosition().x, 20.0f, 1e-3f);
    EXPECT_NEAR(rect.AnchoredPosition().y, 6.0f, 1e-3f);
    EXPECT_NEAR(rect.SizeDelta().x, 40.0f, 1e-3f);
    EXPECT_EQ(rect.GetTransform().LocalScale(), (Vector3{2, 4, 2}));
    EXPECT_NEAR(group.Alpha(), 0.0f, 1e-5f);
    EXPECT_EQ(image.GetColor(), platform::Color::Blue());
}

TEST_F(TweenExtensionsTest, LabelAlphaStartsFromItsAlphaNow)
{
    auto& label = go.AddComponent<platform::Label>();
    label.SetAlpha(0.5f);
    std::vector<float> seen;
    TweenExtensions::TweenAlpha(label, 1.0f, 0.2f).SetOnComplete([&] { seen.push_back(label.Alpha()); });
    engine.RunFrame(0.05f);
    // One frame is a quarter of the run, where out-quad gives 0.4375. From 0.5 that is 0.5 + 0.5 *
    // 0.4375 = 0.719; from 0 it would still be below 0.5.
    EXPECT_GT(label.Alpha(), 0.5f);
    Run(0.3f);
    // The callback reads the label itself: the final alpha is written before it runs, and it runs
    // once.
    EXPECT_EQ(seen, std::vector<float>{1.0f});
}

} // namespace
