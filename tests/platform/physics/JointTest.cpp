/*
 * Checks slider, weld and hinge joints: limits, motors, anchors, reference angles, and what
 * becomes of a joint when a body leaves the scene. The JawTest constructor builds a head and two
 * jaws that start welded shut with their sliders off. A test then swaps the weld for the slider,
 * directly or through Drive, steps the engine and measures the jaw against the head. The last test
 * needs no jaws and uses the plain physics fixture with a hinged lid.
 */
#include "PhysicsFixture.h"

#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/SliderJoint2D.h"

namespace physics_test {
namespace {

// A head on a static box with two jaws, each on a vertical slider to the head and held
// by a weld while shut.
class JawTest : public PhysicsTest {
protected:
    // Holds plain pointers to objects and components the scene owns, so a Jaw must not be used
    // once its object is destroyed.
    struct Jaw {
        SceneObject* object;
        SliderJoint2D* slider;
        FixedJoint2D* shut;
    };

    JawTest()
    {
        Ground();
        // The head must exist before the jaws are made, because MakeJaw connects both joints to
        // headBody.
        head = &Box("head", {0.0f, 0.5f}, {1.0f, 1.0f});
        headBody = head->GetComponent<Rigidbody2D>();
        // The head's centre is at y 0.5, so the top jaw starts 0.75 above it and the bottom jaw
        // level with it.
        top = MakeJaw("top", 1.25f);
        bottom = MakeJaw("bottom", 0.5f);
    }

    // Built inactive, the way a template is, so the joints first meet the head.
    Jaw MakeJaw(const char* name, float y)
    {
        SceneObject& jaw = scene().CreateObject(name);
        jaw.SetActive(false);
        jaw.GetTransform().SetPosition({0.0f, y, 0.0f});
        // Without gravity a jaw moves only when a joint or the head moves it, so it does not drop
        // when its weld is switched off.
        jaw.AddComponent<Rigidbody2D>().m_gravityScale = 0.0f;
        jaw.AddComponent<BoxCollider2D>().m_size = {0.8f, 0.3f};
        auto& slider = jaw.AddComponent<SliderJoint2D>();
        slider.m_connectedBody = headBody;
        // Turns the slider's axis from horizontal to vertical.
        slider.m_angle = 90.0f;
        slider.m_useLimits = true;
        slider.m_lowerTranslation = -2.0f;
        // Zero is the shut position, so the jaw can travel 2 units one way and none the other.
        slider.m_upperTranslation = 0.0f;
        auto& shut = jaw.AddComponent<FixedJoint2D>();
        shut.m_connectedBody = headBody;
        // Both joints are still enabled and fully set up at this point, so each starts from the
        // shut pose.
        jaw.SetActive(true);
        // Locked shut.
        slider.SetEnabled(false);
        return {&jaw, &slider, &shut};
    }

    // Opens a jaw under motor power. The motor fields are filled in first, so the slider has them
    // when it is enabled, and the weld is released because it would hold the jaw against the
    // motor.
    void Drive(Jaw& jaw, float speed)
    {
        jaw.slider->m_useMotor = true;
        jaw.slider->m_maxMotorForce = 200.0f;
        jaw.slider->m_motorSpeed = speed;
        jaw.shut->SetEnabled(false);
        jaw.slider->SetEnabled(true);
    }

    float HeadToJaw(const Jaw& jaw) const { return Position(*jaw.object).y - Position(*head).y; }

    SceneObject* head = nullptr;
    Rigidbody2D* headBody = nullptr;
    Jaw top{}, bottom{};
};

TEST_F(JawTest, MotorDrivesTheSliderToItsLimitAndItStaysThere)
{
    // Translation is the head's offset along the jaw's axis: negative opens upward.
    Drive(top, -5.0f);
    // Fifty frames are one second. At 5 units a second the jaw would cover 5 units, so it is the
    // limit of 2 that stops it.
    Frames(50);
    EXPECT_NEAR(top.slider->JointTranslation(), -2.0f, 0.03f);
    const float open = HeadToJaw(top);
    EXPECT_NEAR(open, 0.75f + 2.0f, 0.05f);
    Frames(50);
    EXPECT_NEAR(HeadToJaw(top), open, 0.02f) << "the motor keeps pushing against the limit";
    EXPECT_NEAR(HeadToJaw(bottom), 0.0f, 0.05f) << "the other jaw did not move";
}

TEST_F(JawTest, DisableThenEnableKeepsTheReferenceAngleAndThePose)
{
    world().SetGravity({0.0f, 0.0f});
    // The whole head is turned while the welds are on, so the jaws turn with it and the angle
    // between them stays near zero.
    head->GetTransform().SetEulerAngles({0.0f, 0.0f, 10.0f});
    Frames(5);
    const auto reference = top.shut->ReferenceAngle();
    ASSERT_TRUE(reference);
    EXPECT_NEAR(*reference, 0.0f, 1e-4f) << "taken when the jaw first met the head";
    auto& jawBody = *top.object->GetComponent<Rigidbody2D>();
    // Degrees from the head to the jaw, so turning both together does not change it.
    auto relativeAngle = [&] { return jawBody.Rotation() - headBody->Rotation(); };

    // Off, turned away, on again: pulled back to the first relative angle, not a new one.
    top.shut->SetEnabled(false);
    top.object->GetTransform().SetEulerAngles({0.0f, 0.0f, 60.0f});
    Frames(1);
    // The jaw was set to 60 degrees and the head is at about 10, which leaves a difference of
    // about 50.
    EXPECT_GT(relativeAngle(), 40.0f);
    top.shut->SetEnabled(true);
    Frames(40);
    ASSERT_TRUE(top.shut->IsLive());
    // Had enabling the weld taken a new reference, this would be about 50 instead of the first
    // value.
    EXPECT_NEAR(*top.shut->ReferenceAngle(), *reference, 1e-4f);
    EXPECT_NEAR(relativeAngle(), 0.0f, 0.5f);

    const Vector2 pose = Position(*top.object);
    // Off and on with no frame between, so the jaw has no time to move and must keep its pose.
    top.shut->SetEnabled(false);
    top.shut->SetEnabled(true);
    Frames(10);
    EXPECT_NEAR(Position(*top.object).x, pose.x, 0.01f);
    EXPECT_NEAR(Position(*top.object).y, pose.y, 0.01f);
    EXPECT_NEAR(relativeAngle(), 0.0f, 0.5f);
}

TEST_F(JawTest, MovingTheConnectedAnchorMovesTheJaw)
{
    // Equal limits leave the slider no travel, so the jaw's height depends on the connected anchor
    // alone.
    top.slider->m_lowerTranslation = top.slider->m_upperTranslation = 0.0f;
    top.shut->SetEnabled(false);
    top.slider->SetEnabled(true);
    Frames(10);
    const float before = HeadToJaw(top);
    top.slider->SetConnectedAnchor({0.0f, 0.5f});
    Frames(20);
    EXPECT_NEAR(HeadToJaw(top), 0.5f, 0.03f);
    EXPECT_NE(before, HeadToJaw(top));
    // The anchor is in the head's local units: a bigger head moves the jaw further.
    head->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    top.slider->SetConnectedAnchor({0.0f, 0.5f});
    Frames(20);
    // The same anchor of 0.5 is now scaled by 2, which puts the jaw 1.0 above the head.
    EXPECT_NEAR(HeadToJaw(top), 1.0f, 0.05f);
}

TEST_F(JawTest, JointsFollowTheirBodiesOutAndBack)
{
    top.object->SetActive(false);
    EXPECT_FALSE(top.shut->IsLive());
    top.object->SetActive(true);
    EXPECT_TRUE(top.shut->IsLive());
    // The fixture's head and headBody pointers must not be used after this.
    engine.GetScene().Destroy(*head);
    Frames(1);
    EXPECT_FALSE(top.shut->IsLive()) << "the joint went with the head's body";
    // Further frames run with one end of the joints gone, so a leftover reference to the head's
    // body would have a chance to show.
    Frames(5);
}

TEST_F(PhysicsTest, HingeLimitsAndForceAtAPointTurnTheBody)
{
    world().SetGravity({0.0f, 0.0f});
    SceneObject& lid = Box("lid", {1.0f, 0.0f}, {2.0f, 0.2f});
    auto& hinge = lid.AddComponent<HingeJoint2D>();
    // The lid is 2 wide and centred at x 1, so this anchor is its left end, at the world origin.
    hinge.m_anchor = {-1.0f, 0.0f};
    hinge.m_useLimits = true;
    hinge.m_lowerAngle = -30.0f;
    hinge.m_upperAngle = 30.0f;
    // The fields above were set after the hinge was added to an active object. Switching it off
    // and on starts it again with them.
    hinge.SetEnabled(false);
    hinge.SetEnabled(true);
    auto& body = *lid.GetComponent<Rigidbody2D>();
    for (int i = 0; i < 50; ++i) {
        // Pushes up at a fixed point 2 units to the right of the hinge, which turns the lid
        // counterclockwise towards its upper limit.
        body.AddForceAtPosition({0.0f, 20.0f}, {2.0f, 0.0f});
        Frames(1);
    }
    EXPECT_NEAR(hinge.JointAngle(), 30.0f, 1.0f) << "the own body's turn relative to the connected one";
    // No connected body was given, so the joint angle and the lid's own world angle agree.
    EXPECT_NEAR(lid.GetTransform().EulerAngles().z, 30.0f, 1.0f);
    EXPECT_NEAR(hinge.WorldAnchor().x, 0.0f, 0.02f) << "turns about its anchor";
}

} // namespace
} // namespace physics_test
