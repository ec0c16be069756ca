/*
 * Builds small scene objects in a headless engine, attaches rig components to them and checks the
 * pose or visibility that results. Hiders, squeezers and spinners are driven through their setters
 * or by stepping frames, and the expected numbers follow from the fields set beforehand. The last
 * test goes through data instead: it registers the components by name, builds a tree from JSON and
 * reads the fields back.
 */
#include "gameplay/rig/AnimationRotate.h"
#include "gameplay/rig/CharacterEye.h"
#include "gameplay/rig/CharacterHider.h"
#include "gameplay/rig/CharacterSqueezePosition.h"
#include "gameplay/rig/CharacterSqueezerRotation.h"
#include "gameplay/rig/CharacterSqueezerScale.h"
#include "gameplay/rig/FreezeRotation.h"
#include "gameplay/rig/RigComponents.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using platform::Vector2;
using platform::Vector3;

// GoogleTest constructs a new fixture for each test, so no scene object or registration in this
// engine carries over between tests.
class RigScene : public ::testing::Test {
protected:
    RigScene() : engine(platform::EngineOptions::Headless()) {}
    platform::SceneObject& Object(const char* name, platform::SceneObject* parent = nullptr)
    {
        return engine.GetScene().CreateObject(name, parent);
    }
    platform::Engine engine;
};

// ---- Hiders ----

struct HiderCase {
    std::string name;
    bool hideWhenOpen;
    bool mouthOpen;
    bool shown;
};

// RigScene is already a Test, so the parameter comes from WithParamInterface; TestWithParam would
// bring in a second Test base.
class HiderTable : public RigScene, public ::testing::WithParamInterface<HiderCase> {};

TEST_P(HiderTable, ShowsThePartForItsMouthState)
{
    const HiderCase& c = GetParam();
    platform::SceneObject& part = Object("part");
    auto& hider = part.AddComponent<CharacterHider>();
    hider.m_hideWhenMouthOpen = c.hideWhenOpen;
    hider.SetMouthOpen(c.mouthOpen);
    EXPECT_EQ(part.ActiveSelf(), c.shown);
    // The second call reaches a hider whose own object may be inactive by now. In
    // HiddenWhileOpen_Open the first call switches the part off, and this one must still switch it
    // back on.
    hider.SetMouthOpen(!c.mouthOpen);
    EXPECT_EQ(part.ActiveSelf(), !c.shown) << "an inactive part comes back";
}

// The rows cover both flags fully: the part is shown exactly when hideWhenOpen and mouthOpen
// differ.
INSTANTIATE_TEST_SUITE_P(CharacterHider, HiderTable,
                         ::testing::Values(HiderCase{"HiddenWhileOpen_Open", true, true, false},
                                           HiderCase{"HiddenWhileOpen_Shut", true, false, true},
                                           HiderCase{"ShownWhileOpen_Open", false, true, true},
                                           HiderCase{"ShownWhileOpen_Shut", false, false, false}),
                         [](const auto& info) { return info.param.name; });

// ---- Squeezers ----

TEST(CharacterSqueezerScaleMath, GrowsAwayFromZeroOnBothFlipsAndZeroCountsAsPositive)
{
    // The squeeze is added along the sign of each axis: -1 - 0.5 * 1 = -1.5 and 2 + 0.25 * 1 =
    // 2.25. The result's z is 0, whatever the part had before.
    const Vector3 flipped = CharacterSqueezerScale::SqueezedScale({-1.0f, 2.0f}, {0.5f, 0.25f}, 1.0f);
    EXPECT_FLOAT_EQ(flipped.x, -1.5f);
    EXPECT_FLOAT_EQ(flipped.y, 2.25f);
    EXPECT_FLOAT_EQ(flipped.z, 0.0f);
    // A zero scale takes the positive direction, so a negative factor pushes it below zero: 0 +
    // 0.5 * -2 = -1, while y gives 1 + 0.5 * -2 = 0.
    const Vector3 fromZero = CharacterSqueezerScale::SqueezedScale({0.0f, 1.0f}, {0.5f, 0.5f}, -2.0f);
    EXPECT_FLOAT_EQ(fromZero.x, -1.0f);
    EXPECT_FLOAT_EQ(fromZero.y, 0.0f);
}

TEST_F(RigScene, AScaleSqueezerKeepsItsChildrensPointsFinite)
{
    platform::SceneObject& part = Object("part");
    part.GetTransform().SetLocalScale({-1.0f, 2.0f, 1.0f});
    platform::SceneObject& child = Object("child", &part);
    child.GetTransform().SetLocalPosition({0.5f, 0.5f, -1.0f});
    auto& squeezer = part.AddComponent<CharacterSqueezerScale>();
    squeezer.m_squeezeScale = {0.5f, 0.25f};
    squeezer.SetSqueezeFactor(1.0f);

    const Vector3 scale = part.GetTransform().LocalScale();
    EXPECT_FLOAT_EQ(scale.x, -1.5f);
    EXPECT_FLOAT_EQ(scale.y, 2.25f);
    EXPECT_FLOAT_EQ(scale.z, 0.0f);
    // The child's point is scaled by its parent: 0.5 * -1.5 = -0.75 and 0.5 * 2.25 = 1.125.
    const Vector3 world = child.GetTransform().Position();
    EXPECT_TRUE(std::isfinite(world.x) && std::isfinite(world.y) && std::isfinite(world.z));
    EXPECT_NEAR(world.x, -0.75f, 1e-5f);
    EXPECT_NEAR(world.y, 1.125f, 1e-5f);
    // The squeezed z scale is 0, so a plain inverse would divide by zero. Depth is lost in the
    // flattening, which is why z is checked for being finite and just x and y must return to 0.5.
    const Vector3 back = part.GetTransform().InverseTransformPoint(world);
    EXPECT_TRUE(std::isfinite(back.x) && std::isfinite(back.y) && std::isfinite(back.z));
    EXPECT_NEAR(back.x, 0.5f, 1e-5f);
    EXPECT_NEAR(back.y, 0.5f, 1e-5f);
}

TEST_F(RigScene, SqueezersKeepTheirFirstRestPoseThroughALaterInit)
{
    platform::SceneObject& part = Object("part");
    part.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    part.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 10.0f});
    auto& slide = part.AddComponent<CharacterSqueezePosition>();
    slide.m_squeezePosition = {0.0f, -0.5f};
    auto& turn = part.AddComponent<CharacterSqueezerRotation>();
    turn.m_squeezeRotation = 20.0f;

    // Offsets are the field times the factor, added to the rest pose: y becomes 2 + -0.5 * 2 = 1
    // and the angle 10 + 20 * 0.5 = 20. The slide also sets z to 0, although the part rested at 3.
    slide.SetSqueezeFactor(2.0f);
    turn.SetSqueezeFactor(0.5f);
    EXPECT_NEAR(part.GetTransform().LocalPosition().x, 1.0f, 1e-5f);
    EXPECT_NEAR(part.GetTransform().LocalPosition().y, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(part.GetTransform().LocalPosition().z, 0.0f);
    EXPECT_NEAR(part.GetTransform().LocalEulerAngles().z, 20.0f, 1e-3f);

    // A head set up again mid-squeeze must not take the squeezed pose as its rest.
    slide.Init();
    turn.Init();
    // Factor 0 exposes the stored rest pose. Had Init taken the squeezed one, y would stay at 1
    // and the angle at 20.
    slide.SetSqueezeFactor(0.0f);
    turn.SetSqueezeFactor(0.0f);
    EXPECT_NEAR(part.GetTransform().LocalPosition().y, 2.0f, 1e-5f);
    EXPECT_NEAR(part.GetTransform().LocalEulerAngles().z, 10.0f, 1e-3f);
}

// ---- Spinners and the rotation lock ----

TEST_F(RigScene, ASpinnerTurnsBySpeedTimesFrameTimeAndTheLockStaysUpright)
{
    platform::SceneObject& wheel = Object("wheel");
    auto& spin = wheel.AddComponent<AnimationRotate>();
    spin.SetRotationSpeed(90.0f);
    platform::SceneObject& upright = Object("upright", &wheel);
    upright.AddComponent<FreezeRotation>();
    // Thirty frames of 1/60 s make half a second, so 90 degrees a second gives 45. The tolerance
    // allows for float error summed over the frames.
    for (int i = 0; i < 30; ++i) engine.RunFrame(1.0f / 60.0f);
    EXPECT_NEAR(wheel.GetTransform().EulerAngles().z, 45.0f, 1e-2f);
    // This is the world angle: without the lock the child would inherit the wheel's 45 degrees.
    EXPECT_NEAR(upright.GetTransform().EulerAngles().z, 0.0f, 1e-3f);
}

TEST_F(RigScene, EveryRigComponentIsKnownToTemplates)
{
    RegisterRigComponents(engine.GetComponents());
    for (const char* name : {"CharacterEye", "CharacterHider", "CharacterJiggler", "CharacterSprite", "CharacterSqueezer",
                             "CharacterSqueezePosition", "CharacterSqueezerRotation", "CharacterSqueezerScale",
                             "CharacterTemplateLimb", "Limb", "SpringAttachment", "JointRotationSpring",
                             "AnimationRotate", "BasicAnimatorRotation", "FreezeRotation", "TemplateEnt", "EntTemplated"})
        EXPECT_NE(engine.GetComponents().Find(name), nullptr) << name;

    // nlohmann turns a brace list made up of string-keyed pairs into an object and other lists
    // into arrays, so the extra brace level around the children matters. The m_movingPart path
    // starts below the root "head", not at the eye that holds the component.
    const nlohmann::json tree = {
        {"name", "head"},
        {"children",
         {{{"name", "eye"},
           {"components", {{{"type", "CharacterEye"}, {"fields", {{"m_movingPart", "eye/pupil"}, {"m_moveRadius", 0.2}, {"m_paramsId", "player"}}}}}},
           {"children", {{{"name", "pupil"}}}}},
          {{"name", "cheek"},
           {"components", {{{"type", "CharacterSqueezerScale"}, {"fields", {{"m_squeezeScale", {0.1, 0.2}}}}}}}}}}};
    platform::SceneObject* head = engine.GetTemplates().InstantiateTree(tree);
    ASSERT_NE(head, nullptr);
    auto* eye = head->GetComponentInChildren<CharacterEye>();
    ASSERT_NE(eye, nullptr);
    EXPECT_FLOAT_EQ(eye->m_moveRadius, 0.2f);
    EXPECT_EQ(eye->m_paramsId, "player");
    // The reference must have resolved before the next line goes through it to the pupil's name.
    ASSERT_NE(eye->m_movingPart.Get(), nullptr);
    EXPECT_EQ(eye->m_movingPart->Name(), "pupil");
    auto* cheek = head->GetComponentInChildren<CharacterSqueezerScale>();
    ASSERT_NE(cheek, nullptr);
    EXPECT_FLOAT_EQ(cheek->m_squeezeScale.y, 0.2f);
}

} // namespace
