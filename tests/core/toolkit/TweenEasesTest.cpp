/*
 * Runs two one-second moves side by side in a headless engine, one on the default ease and one on
 * a back ease with overshoot 2, and checks them halfway and at the end.
 */
#include "core/toolkit/AnimationUtils.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenEngine.h"

#include <gtest/gtest.h>

using namespace LGF;

TEST(TweenEases, EngineTweensUseTheFrameworkEasesWithOutQuadByDefault)
{
    platform::EngineOptions options;
    options.headless = true;
    platform::Engine engine(options);
    AnimationUtils::InstallTweenEases(engine.Tweens());
    platform::SceneObject& a = engine.GetScene().CreateObject("A");
    platform::SceneObject& b = engine.GetScene().CreateObject("B");
    engine.Tweens().MoveX(a, 1.0f, 1.0f);
    engine.Tweens().MoveX(b, 1.0f, 1.0f).SetEase(static_cast<int>(EaseType::easeOutBack)).SetOvershoot(2.0f);
    for (int i = 0; i < 10; ++i) engine.RunFrame(0.05f);
    // Ten frames of 0.05 s reach t = 0.5, where out-quad gives 1 - 0.5 * 0.5 = 0.75.
    EXPECT_NEAR(a.GetTransform().Position().x, 0.75f, 1e-4f);
    EXPECT_NEAR(b.GetTransform().Position().x, AnimationUtils::DoTweenFunc(EaseType::easeOutBack, 0, 1, 0.5f, 2.0f), 1e-4f);
    for (int i = 0; i < 10; ++i) engine.RunFrame(0.05f);
    EXPECT_NEAR(b.GetTransform().Position().x, 1.0f, 1e-4f) << "back ease still lands on its target";
}
