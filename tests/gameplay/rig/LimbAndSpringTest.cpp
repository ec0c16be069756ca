/*
 * Checks two springs. A limb takes its place from a template's joint and lets a mover spring
 * toward a point below that joint, while its sprite turns to follow; a hinge spring turns a
 * physics body toward an angle by torque. InitTemplate comes before any other limb call, since it
 * places the limb and sets the mover on its point. The hinge formulas are checked as plain
 * functions first, then on a body without gravity.
 */
#include "gameplay/rig/CharacterTemplateLimb.h"
#include "gameplay/rig/JointRotationSpring.h"
#include "gameplay/rig/Limb.h"
#include "platform/engine/Engine.h"
#include "platform/log/LogCapture.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::Vector2;
using platform::Vector3;

class LimbScene : public ::testing::Test {
protected:
    LimbScene() : engine(platform::EngineOptions::Headless())
    {
        platform::Scene& scene = engine.GetScene();
        head = &scene.CreateObject("head");
        platform::SceneObject& joint = scene.CreateObject("armJoint", head);
        joint.GetTransform().SetLocalPosition({0.5f, -0.2f, 0.0f});
        joint.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
        platform::SceneObject& look = scene.CreateObject("armSprite", &joint);
        look.GetTransform().SetLocalPosition({0.0f, -0.6f, 0.0f});
        tpl = &joint.AddComponent<CharacterTemplateLimb>();
        tpl->m_spriteObjects = {platform::Ref<platform::SceneObject>(&look)};
        // Awake is called by hand after the sprite list is filled, so the template is ready
        // without running a frame.
        tpl->Awake();

        // The limb shares the joint's parent, so local positions of the two can be compared
        // directly.
        limbObject = &scene.CreateObject("limb", head);
        sprite = &scene.CreateObject("sprite", limbObject);
        limb = &limbObject->AddComponent<Limb>();
        limb->m_transformSprite.Reset(sprite);
    }

    platform::Engine engine;
    platform::SceneObject* head = nullptr;
    CharacterTemplateLimb* tpl = nullptr;
    platform::SceneObject* limbObject = nullptr;
    platform::SceneObject* sprite = nullptr;
    Limb* limb = nullptr;
};

TEST_F(LimbScene, TakingATemplatePlacesTheLimbAtItsJointWithTheMoverOnItsPoint)
{
    limb->InitTemplate(tpl);
    EXPECT_TRUE(limb->IsInUse());
    EXPECT_FALSE(limb->IsGrabbingLimb());
    EXPECT_NEAR(limbObject->GetTransform().LocalPosition().x, 0.5f, 1e-6f);
    EXPECT_NEAR(limbObject->GetTransform().LocalEulerAngles().z, 30.0f, 1e-3f);
    EXPECT_NEAR(sprite->GetTransform().LocalPosition().y, -0.6f, 1e-6f);
    // The joint is turned by 30 degrees, so a distance of 1.5 puts the point near (0.5 + 0.75,
    // -0.2 - 1.3) = (1.25, -1.5).
    const Vector2 p = LimbSpring::TargetPoint(limbObject->GetTransform(), *tpl);
    EXPECT_NEAR((limb->MoverPosition() - p).Magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR((p - Vector2{0.5f, -0.2f}).Magnitude(), 1.5f, 1e-5f) << "the target distance below the joint";

    limb->InitTemplate(nullptr);
    EXPECT_FALSE(limb->IsInUse());
    EXPECT_FALSE(limbObject->ActiveSelf());
}

TEST_F(LimbScene, AMoverTooFarAwayIsPulledToTheRadiusFirst)
{
    // Without spring acceleration the change in one frame comes from the radius limit alone: 2.0
    // away becomes 1.3.
    tpl->m_stiffnessTargetAccel = 0.0f;
    limb->InitTemplate(tpl);
    const Vector2 p = LimbSpring::TargetPoint(limbObject->GetTransform(), *tpl);
    limb->SetMover(p + Vector2{2.0f, 0.0f}, {});
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_NEAR((limb->MoverPosition() - p).Magnitude(), 1.3f, 1e-4f);
    EXPECT_NEAR(limb->MoverPosition().y, p.y, 1e-4f) << "pulled straight along the line to the point";
}

TEST_F(LimbScene, TheSpringSettlesOnItsPointAndTheSpriteHangsTowardTheMover)
{
    limb->InitTemplate(tpl);
    const Vector2 p = LimbSpring::TargetPoint(limbObject->GetTransform(), *tpl);
    // An offset of 1.0 is inside the 1.3 radius, so the spring does the pulling and not the limit.
    // The 600 frames give it 10 s to settle.
    limb->SetMover(p + Vector2{1.0f, 0.0f}, {});
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_LT(limb->MoverVelocity().x, 0.0f) << "accelerates back toward the point";
    for (int i = 0; i < 600; ++i) engine.RunFrame(1.0f / 60.0f);
    EXPECT_NEAR((limb->MoverPosition() - p).Magnitude(), 0.0f, 0.02f);
    // Hanging straight down along the joint's own frame: the sprite keeps the joint's angle.
    EXPECT_NEAR(sprite->GetTransform().EulerAngles().z, 30.0f, 0.5f);
}

TEST_F(LimbScene, DespawningForgetsTheTemplate)
{
    limb->InitTemplate(tpl);
    limb->OnDespawn();
    EXPECT_FALSE(limb->IsInUse());
}

// ---- The hinge spring ----

TEST(JointRotationSpringMath, NormalizesIntoTheHalfOpenTurn)
{
    // The range leaves out -180 and keeps 180, so one direction has one value: 540 - 360 = 180 and
    // 190 - 360 = -170.
    EXPECT_FLOAT_EQ(JointRotationSpring::NormalizeAngle(180.0f), 180.0f);
    EXPECT_FLOAT_EQ(JointRotationSpring::NormalizeAngle(-180.0f), 180.0f);
    EXPECT_FLOAT_EQ(JointRotationSpring::NormalizeAngle(540.0f), 180.0f);
    EXPECT_FLOAT_EQ(JointRotationSpring::NormalizeAngle(190.0f), -170.0f);
    EXPECT_FLOAT_EQ(JointRotationSpring::NormalizeAngle(-190.0f), 170.0f);
    EXPECT_FLOAT_EQ(JointRotationSpring::NormalizeAngle(0.0f), 0.0f);
}

TEST(JointRotationSpringMath, TheTorqueGrowsWithTheSquareOfTheErrorAndTheCoupleHasNoNetForce)
{
    // The torque is the error times its absolute value times the strength, less speed times
    // damping: 10 x 10 x 1 = 100, negative for -10, and 0 - 1000 x 0.001 = -1.
    EXPECT_FLOAT_EQ(JointRotationSpring::SpringTorque(10.0f, 0.0f, 1.0f, 0.001f), 100.0f);
    EXPECT_FLOAT_EQ(JointRotationSpring::SpringTorque(-10.0f, 0.0f, 1.0f, 0.001f), -100.0f);
    EXPECT_FLOAT_EQ(JointRotationSpring::SpringTorque(0.0f, 1000.0f, 1.0f, 0.001f), -1.0f);

    const Vector2 at{3.0f, -2.0f};
    const auto pushes = JointRotationSpring::Couple(100.0f, at);
    Vector2 net{};
    float turn = 0.0f;
    for (const auto& push : pushes) {
        net += push.force;
        // Each push turns by the cross product of its lever arm and force. Opposite forces cancel
        // in the net sum, but their turns add up.
        const Vector2 r = push.point - at;
        turn += r.x * push.force.y - r.y * push.force.x;
    }
    EXPECT_FLOAT_EQ(net.x, 0.0f);
    EXPECT_FLOAT_EQ(net.y, 0.0f);
    EXPECT_FLOAT_EQ(turn, 100.0f);
}

class HingeScene : public ::testing::Test {
protected:
    // Gravity is off so that it cannot turn or move the body alongside the spring.
    HingeScene() : engine(platform::EngineOptions::Headless()) { engine.Physics().SetGravity({0.0f, 0.0f}); }
    platform::Engine engine;
};

TEST_F(HingeScene, AHingeHeldToTheWorldTurnsItsBodyTowardTheTarget)
{
    platform::SceneObject& flap = engine.GetScene().CreateObject("flap");
    auto& body = flap.AddComponent<platform::Rigidbody2D>();
    flap.AddComponent<platform::CircleCollider2D>().SetRadius(0.5f);
    flap.AddComponent<platform::HingeJoint2D>();
    auto& spring = flap.AddComponent<JointRotationSpring>();
    spring.TargetAngle = 10.0f;
    spring.Torque = 0.01f;
    spring.Damping = 0.05f;
    engine.RunFrame(0.02f);
    // 10 x 10 x 0.01 = 1; the body is still at rest when the torque is worked out, so damping
    // takes nothing off.
    EXPECT_FLOAT_EQ(spring.LastTorque(), 1.0f) << "10 degrees off at rest";
    EXPECT_NEAR(body.Velocity().Magnitude(), 0.0f, 1e-4f) << "a couple does not push the body";
    for (int i = 0; i < 200; ++i) engine.RunFrame(0.02f);
    // The torque falls with the square of the error and is weak near the target, 0.04 at 2 degrees
    // off, hence the wide tolerance.
    EXPECT_NEAR(flap.GetTransform().EulerAngles().z, 10.0f, 2.0f);
}

TEST_F(HingeScene, WithoutAHingeItLogsOnceAndDoesNothing)
{
    platform::LogCapture log;
    platform::SceneObject& flap = engine.GetScene().CreateObject("flap");
    auto& body = flap.AddComponent<platform::Rigidbody2D>();
    auto& spring = flap.AddComponent<JointRotationSpring>();
    spring.TargetAngle = 45.0f;
    for (int i = 0; i < 10; ++i) engine.RunFrame(0.02f);
    // Ten frames give one line, so the lack of a hinge is not reported again each frame, and no
    // torque is applied although the body is 45 degrees off.
    EXPECT_EQ(log.Count("JointRotationSpring: flap has no hinge joint and body"), 1u);
    EXPECT_FLOAT_EQ(body.AngularVelocity(), 0.0f);
}

} // namespace
