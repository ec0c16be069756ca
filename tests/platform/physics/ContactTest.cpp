/*
 * Drops boxes and balls onto grounds, or through a trigger, and checks which contact hooks then
 * fire, how often and with what data. A ContactLog or QuietLog on an object counts its hooks, and
 * the tests read the counts after stepping the engine a set number of frames. Stays are a matter
 * of request: ContactLog asks for them in its constructor and QuietLog does not, so the later
 * tests use the two together to see who hears a pair. The frame counts leave time for the fall, so
 * a change to gravity or to the frame length can break the expectations.
 */
#include "PhysicsFixture.h"

#include "platform/scene/Scene.h"

namespace physics_test {
namespace {

using ContactTest = PhysicsTest;

TEST_F(ContactTest, RestingContactEntersOnceWhileItsFixtureIsResizedAndMovedEveryFrame)
{
    Ground();
    SceneObject& body = Box("body", {0.0f, 0.6f}, {1.0f, 1.0f});
    // A second collider on a child, shifted and turned a little each frame.
    SceneObject& foot = scene().CreateObject("foot", &body);
    // The foot's underside is level with the box's: 0.4 down plus half of 0.2 is 0.5, which is
    // also half the box height. So both colliders land on the ground and make two pairs.
    foot.GetTransform().SetLocalPosition({0.0f, -0.4f, 0.0f});
    auto& footCollider = foot.AddComponent<BoxCollider2D>();
    footCollider.SetSize({0.8f, 0.2f});
    auto& log = body.AddComponent<ContactLog>();
    auto& box = *body.GetComponent<BoxCollider2D>();

    Frames(25);
    // Asserted before the loop so that a wrong start is not mistaken for a contact lost or
    // repeated by the resizing.
    ASSERT_EQ(log.enters, 2) << "box and foot each touch the ground";
    for (int i = 0; i < 60; ++i) {
        // The sign flips each frame, so the box is 0.98 or 1.02 wide and the foot is turned by 0.4
        // degrees one way or the other. Neither change is large enough to lift a collider off the
        // ground.
        const float wobble = (i % 2) ? 0.02f : -0.02f;
        box.SetSize({1.0f + wobble, 1.0f});
        foot.GetTransform().SetLocalPosition({wobble, -0.4f, 0.0f});
        foot.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, wobble * 20.0f});
        Frames(1);
    }
    EXPECT_EQ(log.enters, 2);
    EXPECT_EQ(log.exits, 0);
    // One pair heard once a frame could not pass 100 in the 85 frames run so far, so the count
    // needs stays from both pairs.
    EXPECT_GT(log.stays, 100);
    ASSERT_FALSE(footCollider.Fixtures().empty());
}

TEST_F(ContactTest, EnterReportsPointsNormalsAndAHarderHitGivesALargerImpulse)
{
    // Each ball gets a ground of its own, with its top at y 0. The low ball falls 0.5 units and
    // the high one 7.5, so they land at about 7 and 27 units a second.
    Ground({0.0f, -0.5f}, {4.0f, 1.0f});
    Ground({10.0f, -0.5f}, {4.0f, 1.0f});
    SceneObject& low = Ball({0.0f, 1.0f});
    SceneObject& high = Ball({10.0f, 8.0f});
    auto& lowLog = low.AddComponent<ContactLog>();
    auto& highLog = high.AddComponent<ContactLog>();
    Frames(100);

    ASSERT_EQ(lowLog.enters, 1);
    ASSERT_EQ(highLog.enters, 1);
    // The log keeps a copy of each enter, so the contact can still be examined here, many frames
    // after it happened.
    const Collision2D& hit = highLog.enterCollisions.front();
    // Guards the reads of contacts[0] below.
    ASSERT_GE(hit.contactCount, 1);
    EXPECT_NEAR(hit.contacts[0].normal.y, 1.0f, 1e-3f) << "normal points from the ground to the ball";
    EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.05f);
    EXPECT_EQ(hit.ownCollider, high.GetComponent<Collider2D>());
    EXPECT_EQ(hit.rigidbody, nullptr) << "the ground has no body of its own";
    EXPECT_LT(hit.relativeVelocity.y, -10.0f) << "taken before the solver stopped the ball";
    EXPECT_GT(lowLog.maxEnterImpulse, 0.0f);
    // The landing speeds differ by a factor of nearly four, so 1.5 leaves wide room for solver
    // effects.
    EXPECT_GT(highLog.maxEnterImpulse, 1.5f * lowLog.maxEnterImpulse);
}

TEST_F(ContactTest, TriggerEntersOnceAndExitsOnceAsABallFallsThrough)
{
    SceneObject& sensor = scene().CreateObject("sensor");
    sensor.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    auto& sensorBox = sensor.AddComponent<BoxCollider2D>();
    // The sensor spans y -1 to 1 and there is no ground, so the ball starting at y 4 passes right
    // through it within the 60 frames.
    sensorBox.SetSize({4.0f, 2.0f});
    sensorBox.SetTrigger(true);
    auto& sensorLog = sensor.AddComponent<ContactLog>();
    SceneObject& ball = Ball({0.0f, 4.0f});
    auto& ballLog = ball.AddComponent<ContactLog>();

    Frames(60);
    EXPECT_LT(Position(ball).y, -3.0f) << "a trigger does not stop anything";
    EXPECT_EQ(ballLog.triggerEnters, 1);
    EXPECT_EQ(ballLog.triggerExits, 1);
    EXPECT_EQ(sensorLog.triggerEnters, 1);
    EXPECT_EQ(ballLog.enters, 0);
}

TEST_F(ContactTest, LaterEventsOfAnObjectSwitchedOffEarlierInTheDispatchAreSkipped)
{
    for (bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
        // Clears the previous round, whose grounds and victim would otherwise add contacts to this
        // one.
        scene().DestroyAll();
        Ground({-1.0f, -0.5f}, {2.0f, 1.0f});
        Ground({1.0f, -0.5f}, {2.0f, 1.0f});
        // Resting across both grounds: two enters in one dispatch.
        SceneObject& victim = Box("victim", {0.0f, 0.5f}, {1.0f, 1.0f});
        // Counted outside: a destroyed victim's log is gone after the frame.
        int enters = 0;
        // The handler runs inside the victim's own enter hook, while the second ground's enter is
        // still to come. It captures the counter by reference, so the count outlives the log.
        victim.AddComponent<ContactLog>().onEnter = [&, destroy](const Collision2D&) {
            ++enters;
            if (destroy) scene().Destroy(victim);
            else victim.SetActive(false);
        };
        Frames(3);
        EXPECT_EQ(enters, 1);
    }
}

TEST_F(ContactTest, ExitReachesTheSurvivorWhenTheOtherSideIsDestroyed)
{
    SceneObject& ground = Ground();
    SceneObject& ball = Ball({0.0f, 0.5f});
    // The log sits on the ball because the ground, and any component on it, is gone by the time
    // the exit is due.
    auto& log = ball.AddComponent<ContactLog>();
    Frames(5);
    ASSERT_EQ(log.enters, 1);
    scene().Destroy(ground);
    Frames(2);
    EXPECT_EQ(log.exits, 1);
}

TEST_F(ContactTest, ArmForwardingSeesContactsOfAChildColliderOnTheBodyObject)
{
    Ground();
    SceneObject& body = scene().CreateObject("body");
    body.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    body.AddComponent<Rigidbody2D>();
    auto& bodyLog = body.AddComponent<ContactLog>();
    SceneObject& child = scene().CreateObject("child", &body);
    child.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    // The radius of 0.25 times the scale of 2 gives 0.5, so the body comes to rest with its centre
    // 0.5 above the ground. The body object has no collider itself, which means its log can only
    // count contacts forwarded from the child.
    child.AddComponent<CircleCollider2D>().SetRadius(0.25f);
    auto& childLog = child.AddComponent<ContactLog>();
    Frames(40);
    EXPECT_EQ(bodyLog.enters, 1);
    EXPECT_EQ(childLog.enters, 1);
    EXPECT_NEAR(Position(body).y, 0.5f, 0.03f) << "the child's scale doubles its radius";
}

} // namespace
} // namespace physics_test

namespace physics_test {
namespace {

// Counts stays without asking for them.
class QuietLog : public Component {
public:
    int enters = 0, stays = 0;
    void OnCollisionEnter(const Collision2D&) override { ++enters; }
    void OnCollisionStay(const Collision2D&) override { ++stays; }
};

TEST_F(ContactTest, StaysReachOnlyPairsWhereAReceiverAsksForThem)
{
    Ground();
    SceneObject& quiet = Ball({-3.0f, 0.6f});
    SceneObject& asking = Ball({3.0f, 0.6f});
    auto& quietLog = quiet.AddComponent<QuietLog>();
    auto& askingQuiet = asking.AddComponent<QuietLog>();
    // This log asks for stays on the asking ball's pair, and the QuietLog beside it gets them as
    // well. The quiet ball has no such neighbour.
    auto& askingLog = asking.AddComponent<ContactLog>();
    // Keep both awake, so sleep is not what stops the stays.
    for (int i = 0; i < 30; ++i) {
        quiet.GetComponent<Rigidbody2D>()->WakeUp();
        asking.GetComponent<Rigidbody2D>()->WakeUp();
        Frames(1);
    }
    EXPECT_EQ(quietLog.enters, 1);
    EXPECT_EQ(quietLog.stays, 0) << "no one on that pair asked";
    // The ball drops just 0.1 units, which takes a few of the 30 frames and leaves well over 20 in
    // contact.
    EXPECT_GT(askingLog.stays, 20);
    EXPECT_EQ(askingQuiet.stays, askingLog.stays) << "every receiver of an asked pair hears it";

    // Withdraws the one request on this pair. The ball is still woken each frame below, so a
    // steady count shows that the request, not sleep, decides.
    askingLog.SetWantsCollisionStay(false);
    const int before = askingLog.stays;
    for (int i = 0; i < 10; ++i) {
        asking.GetComponent<Rigidbody2D>()->WakeUp();
        Frames(1);
    }
    EXPECT_EQ(askingLog.stays, before);
}

TEST_F(ContactTest, AListenerOnTheBodyHearsStaysOfAChildFixtureAndOfTheOtherSide)
{
    SceneObject& ground = Ground();
    auto& groundLog = ground.AddComponent<ContactLog>();
    SceneObject& body = Box("body", {0.0f, 2.0f}, {1.0f, 0.2f});
    SceneObject& foot = scene().CreateObject("foot", &body);
    // The foot reaches 0.7 below the body's centre and the body's own box 0.1, so the foot alone
    // touches the ground.
    foot.GetTransform().SetLocalPosition({0.0f, -0.6f, 0.0f});
    foot.AddComponent<BoxCollider2D>().SetSize({0.8f, 0.2f});
    auto& bodyQuiet = body.AddComponent<QuietLog>();
    for (int i = 0; i < 40; ++i) {
        body.GetComponent<Rigidbody2D>()->WakeUp();
        Frames(1);
    }
    // The fall of 1.3 units takes about 12 of the 40 frames, which leaves ample time for more than
    // 10 stays.
    EXPECT_GT(groundLog.stays, 10);
    EXPECT_GT(bodyQuiet.stays, 10) << "the ground asked, so the body hears the pair too";
}

} // namespace
} // namespace physics_test
