/*
 * Drives a whole character through presses, landings, falls and powerups and checks the state of
 * its mouth, joints, bodies and effects. The fixture lays out the same water and two pillars for
 * its tests, which then act on the head and step frames, because a press or release is seen by the
 * character in the frame that follows. Small probe components record collisions during those
 * frames. One test runs in the full game instead, as it concerns the camera, and the last looks at
 * a head on display in the collection.
 */
#include "CharacterScene.h"

#include "gameplay/camera/GameCamera.h"
#include "gameplay/character/Extender.h"
#include "gameplay/character/Player.h"
#include "gameplay/root/Game.h"
#include "gameplay/root/GameWorld.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SliderJoint2D.h"
#include "platform/random/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace game_tests {
namespace {

using platform::Vector2;

// Notes every object a part of the head touches.
class TouchProbe : public platform::Component {
public:
    // Points at a vector the test owns; it must be set before the first frame with a collision and
    // outlive the frames, as the callback uses it unchecked.
    std::vector<platform::SceneObject*>* touched = nullptr;
    void OnCollisionEnter(const platform::Collision2D& collision) override { touched->push_back(collision.object); }
};

class PlayerScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scene.loaded);
        platform::Random::InitState(77);
        scene.Water();
        scene.Block({0.0f, -1.0f}, 3.0f, 4.0f);
        scene.Block({8.0f, -1.0f}, 3.0f, 4.0f);
    }
    Player& Spawn(bool isPlayer = true) { return scene.Spawn("tovrin", {0.0f, 3.0f}, isPlayer); }
    // Relies on the order of Extenders: the lower jaw first, the upper second.
    Extender& Lower(Player& p) { return *p.Extenders()[0]; }
    Extender& Upper(Player& p) { return *p.Extenders()[1]; }
    // Frames until `done` or the limit; whether it came.
    template <typename Pred>
    bool FramesUntil(Pred done, int limit)
    {
        // The condition is tested before each frame, so one that already holds costs no frame, and
        // once more after the last: a limit of 60 means up to 60 frames and 61 checks.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            scene.Frames(1);
        }
        return done();
    }

    CharacterScene scene;
};

TEST_F(PlayerScene, PressOpensTheJawsAndReleaseShutsThem)
{
    Player& player = Spawn();
    scene.Frames(10);
    ASSERT_TRUE(player.IsMouthClosed());
    int jumps = 0;
    player.AddOnPlayerJump([&] { ++jumps; });

    scene.Press();
    scene.Frames(1);
    // UNLOCKED covers opening as well as closing; the sign of the motor speed tells them apart,
    // positive on the lower jaw when it opens and negative when it shuts.
    EXPECT_EQ(player.GetMouthState(), Player::MouthState::UNLOCKED);
    EXPECT_EQ(jumps, 1);
    // The two joints take turns: the slider is live while the mouth is unlocked or open, the shut
    // joint while it is closed.
    EXPECT_TRUE(Lower(player).Slider()->IsLive());
    EXPECT_FALSE(Lower(player).ShutJoint()->IsLive());
    EXPECT_GT(Lower(player).Slider()->MotorSpeed(), 0.0f) << "the lower jaw drives down";
    EXPECT_LT(Upper(player).Slider()->MotorSpeed(), 0.0f) << "the upper jaw drives up";

    ASSERT_TRUE(FramesUntil([&] { return player.GetMouthState() == Player::MouthState::OPEN; }, 60));
    EXPECT_TRUE(Lower(player).IsFullyExtended());
    EXPECT_TRUE(Upper(player).IsFullyExtended());
    EXPECT_TRUE(Upper(player).Slider()->IsLive()) << "the motor keeps pushing against the limit";
    EXPECT_GT(player.StretchFactor(), 0.9f);

    scene.Release();
    scene.Frames(1);
    EXPECT_EQ(player.GetMouthState(), Player::MouthState::UNLOCKED);
    EXPECT_LT(Lower(player).Slider()->MotorSpeed(), 0.0f);
    // A press while the jaws are still closing opens them again and counts as a jump.
    scene.Press();
    scene.Frames(1);
    EXPECT_EQ(jumps, 2);
    EXPECT_GT(Lower(player).Slider()->MotorSpeed(), 0.0f);
    scene.Release();
    ASSERT_TRUE(FramesUntil([&] { return player.IsMouthClosed(); }, 60));
    EXPECT_FALSE(Lower(player).Slider()->IsLive());
    EXPECT_TRUE(Lower(player).ShutJoint()->IsLive());
    EXPECT_TRUE(Upper(player).ShutJoint()->IsLive());
}

// Counts the starts and stays of one collider pair, seen from the object it is added to.
class PairProbe : public platform::Component {
public:
    const platform::Collider2D* own = nullptr;
    const platform::Collider2D* other = nullptr;
    int starts = 0;
    int stays = 0;
    void OnCollisionEnter(const platform::Collision2D& c) override { starts += Matches(c); }
    void OnCollisionStay(const platform::Collision2D& c) override { stays += Matches(c); }
    // Both colliders must match, so touches by other colliders of the head, or with other objects,
    // leave the counts alone. The result is 0 or 1 and is added straight to a counter.
    int Matches(const platform::Collision2D& c) const { return c.ownCollider == own && c.collider == other; }
};

TEST_F(PlayerScene, TheStretcherRescaledEveryFrameOnTheGroundStartsTouchingItOnce)
{
    // On its side, with a stretcher a little wider than the jaws, the head rests on the
    // stretcher's end; held open, the wobbling jaws make it rescale every frame. A gentle
    // wobble, so the head does not shake itself off the ground.
    platform::SceneObject& floor = scene.Block({-20.0f, -1.0f}, 3.0f, 10.0f);
    // Made from the template by hand instead of through Spawn, so that the weaker wobble is in
    // place before Init runs.
    Player& player = *scene.Engine().GetTemplates().Instantiate(Game::PlayerTemplatePath("tovrin"))->GetComponent<Player>();
    player.m_vibratoPower = 0.02f;
    player.Init("tovrin", Player::Mode::PLAYING);
    player.InitSession(true);
    platform::Transform& stretcher = player.m_stretcher->GetTransform();
    stretcher.SetLocalScale({1.2f, 1.0f, 1.0f});
    // Turned by -90° the head's local x axis points down, so the side widened to 1.2 faces the
    // floor. The centre starts at 3 + 1.1 × 1.2 + 0.02 = 4.34, where 3 is the floor's top and 0.02
    // a small clearance.
    player.GetTransform().SetPosition({-20.0f, 3.0f + 1.1f * 1.2f + 0.02f, 0.0f});
    player.GetTransform().SetEulerAngles({0.0f, 0.0f, -90.0f});
    auto& probe = player.GetSceneObject().AddComponent<PairProbe>();
    probe.own = player.m_stretcher->GetComponent<platform::Collider2D>();
    probe.other = floor.GetComponent<platform::Collider2D>();
    ASSERT_NE(probe.own, nullptr);
    scene.Press();
    std::vector<float> heights;
    for (int i = 0; i < 90; ++i) {
        scene.Frames(1);
        heights.push_back(stretcher.LocalScale().y);
    }
    // unique drops just neighbouring equals, so the heights are sorted first to count the
    // different ones. More than 30 in 90 frames shows that the rescaling really took place;
    // without it a single start would prove nothing.
    std::sort(heights.begin(), heights.end());
    const auto distinct = std::unique(heights.begin(), heights.end()) - heights.begin();
    ASSERT_GT(distinct, 30) << "the stretcher was not rescaled frame by frame";
    EXPECT_EQ(player.GetMouthState(), Player::MouthState::OPEN);
    EXPECT_GT(probe.stays, 30) << "it stayed on the ground";
    EXPECT_EQ(probe.starts, 1) << "a rebuilt collider on the same spot is the same contact";
}

TEST_F(PlayerScene, OneImpactEffectAFrameAndNoneWithoutAContactPoint)
{
    Player& player = Spawn();
    scene.Frames(1);
    platform::Collision2D hit;
    hit.contactCount = 1;
    hit.contacts[0].point = {0.0f, 3.0f};
    hit.contacts[0].normalImpulse = 20.0f;
    platform::Collision2D pointless = hit;
    // The contact's data is still in the copy; the count of 0 alone has to stop the effect.
    pointless.contactCount = 0;
    player.UpdateImpactEffects(pointless, 20.0f, true);
    EXPECT_EQ(player.EffectsThisFrame(), 0);
    for (int i = 0; i < 3; ++i) player.UpdateImpactEffects(hit, 20.0f, true);
    EXPECT_EQ(player.EffectsThisFrame(), 1);
    scene.Frames(1);
    EXPECT_EQ(player.EffectsThisFrame(), 0) << "a new frame has room again";
    player.UpdateImpactEffects(hit, 20.0f, false);
    EXPECT_EQ(player.EffectsThisFrame(), 1);

    // A flat landing: head and both jaws hit in the same frame, yet one effect.
    player.GetTransform().SetPosition({0.0f, 9.0f, 0.0f});
    player.GetTransform().SetEulerAngles({0.0f, 0.0f, 0.0f});
    // Head and jaws are separate bodies, so the speed left from earlier frames is cleared on each
    // of them; otherwise they could pull on one another and spoil the flat drop.
    for (Extender* arm : player.Extenders()) arm->Rigidbody()->SetVelocity({0.0f, 0.0f});
    player.Rigidbody()->SetVelocity({0.0f, 0.0f});
    player.Rigidbody()->SetAngularVelocity(0.0f);
    std::vector<platform::SceneObject*> touched;
    for (platform::SceneObject* part : {&player.GetSceneObject(), &Lower(player).GetSceneObject(), &Upper(player).GetSceneObject()})
        part->AddComponent<TouchProbe>().touched = &touched;
    std::size_t mostStartsInAFrame = 0;
    for (int i = 0; i < 60; ++i) {
        // Cleared per frame, so its size is the number of collisions started in that frame. The
        // check after the loop makes sure there was a landing at all, without which the limit on
        // effects would hold trivially.
        touched.clear();
        scene.Frames(1);
        mostStartsInAFrame = std::max(mostStartsInAFrame, touched.size());
        EXPECT_LE(player.EffectsThisFrame(), Player::DUST_PARTICLES_PER_FRAME) << "frame " << i;
    }
    EXPECT_GE(mostStartsInAFrame, 1u) << "it never landed";
}

TEST_F(PlayerScene, TheHeadsOwnPartsNeverTouchEachOther)
{
    Player& player = Spawn();
    std::vector<platform::SceneObject*> touched;
    for (platform::SceneObject* part : {&player.GetSceneObject(), &Lower(player).GetSceneObject(), &Upper(player).GetSceneObject()})
        part->AddComponent<TouchProbe>().touched = &touched;
    for (int hop = 0; hop < 3; ++hop) {
        scene.Press();
        scene.Frames(20);
        scene.Release();
        scene.Frames(40);
    }
    for (platform::SceneObject* other : touched) {
        ASSERT_NE(other, nullptr);
        // A jaw is recognised as a child of the head, and the head itself by the comparison.
        // Contacts with the pillars may be in the list too and pass.
        EXPECT_FALSE(other->GetTransform().IsChildOf(player.GetTransform()) || other == &player.GetSceneObject())
            << other->Name();
    }
}

TEST_F(PlayerScene, FallingInTheWaterDiesOnceAndARevivePowerupLaunchesItBack)
{
    Player& player = Spawn();
    player.ApplyPowerup("revive");
    // Beyond the second pillar, which ends at x = 10, so there is nothing to stand on.
    player.GetTransform().SetPosition({30.0f, 2.0f, 0.0f});
    ASSERT_TRUE(FramesUntil([&] { return !player.GetSceneObject().ActiveSelf(); }, 120));
    EXPECT_TRUE(player.HasRevivedThisSession());
    EXPECT_TRUE(player.AllowInput()) << "the revive keeps the run going";
    // Shake and splash, 1.4 s under water, then the launch.
    ASSERT_TRUE(FramesUntil([&] { return player.GetSceneObject().ActiveSelf(); }, 100));
    scene.Frames(1);
    const Vector2 v = player.Rigidbody()->Velocity();
    EXPECT_GE(v.x, 19.0f);
    EXPECT_LE(v.x, 22.5f);
    // The launch climbs 2.5 times as fast as it goes forward, the same ratio as ReviveVelocity's
    // 52.5 to 21; the margin leaves room for the flight before the reading.
    EXPECT_NEAR(v.y / v.x, 2.5f, 0.2f);
    EXPECT_NEAR(Lower(player).Rigidbody()->Velocity().x, v.x, 1.5f) << "the jaws fly along";
    ASSERT_TRUE(FramesUntil([&] { return player.IsSteeringToLanding(); }, 60));
    EXPECT_FALSE(player.HasPowerupActive("revive"));

    // Without the powerup a second fall ends the run.
    ASSERT_TRUE(FramesUntil([&] { return !player.GetSceneObject().ActiveSelf(); }, 400));
    EXPECT_FALSE(player.AllowInput());
    // Longer than the 100 frames allowed for the first comeback, so a second revive would have
    // shown by now.
    scene.Frames(150);
    EXPECT_FALSE(player.GetSceneObject().ActiveSelf());
}

TEST_F(PlayerScene, ABiggerHeadIsSetUpAgainWithoutCompoundingItsForce)
{
    Player& player = Spawn();
    // Read before the powerup, because applying it sets the head up a second time; a force
    // multiplied into the stored value would show as a difference.
    const float force = player.ExtendForce();
    player.ApplyPowerup("bigger");
    EXPECT_FLOAT_EQ(player.Scale(), Player::BIG_SCALE);
    EXPECT_FLOAT_EQ(player.ExtendForce(), force);
    // Two and not four: helpers from the first set-up must not stay in the list, and a search by
    // name must find the current one.
    EXPECT_EQ(player.MouthHelpers().size(), 2u);
    EXPECT_EQ(scene.Engine().GetScene().Find("mouthHelper0"), player.MouthHelpers()[0].Get());
    EXPECT_NEAR(player.GetTransform().LocalScale().x, 1.8f, 1e-6f);
    // The reach grows with the head: 2.15 × 1.8 = 3.87.
    EXPECT_NEAR(Lower(player).Reach(), (2.0f + 0.15f) * 1.8f, 1e-5f);
}

TEST_F(PlayerScene, PhysicsOffLeavesNoJointAndBackOnHoldsTheJawsShut)
{
    Player& player = Spawn();
    scene.Frames(5);
    player.SetSimulated(false);
    scene.Frames(1);
    for (Extender* arm : player.Extenders()) {
        EXPECT_FALSE(arm->Slider()->IsLive());
        EXPECT_FALSE(arm->ShutJoint()->IsLive());
    }
    player.SetSimulated(true);
    player.GetTransform().SetEulerAngles({0.0f, 0.0f, 180.0f});
    for (int i = 0; i < 60; ++i) {
        scene.Frames(1);
        // Checked on each of the 60 frames, since a joint that came back late could go unnoticed
        // by a check at the end.
        for (Extender* arm : player.Extenders()) ASSERT_TRUE(arm->ShutJoint()->IsLive());
        EXPECT_LT((Lower(player).GetTransform().Position() - player.GetTransform().Position()).Magnitude(), 0.2f);
    }
    EXPECT_TRUE(player.IsMouthClosed());
}

TEST(PlayerInGame, TheCameraReadsTheVelocityBeforeTheCharacterMovesOn)
{
    GameWorld world;
    ASSERT_TRUE(world.Boot());
    ASSERT_TRUE(world.RunUntilLoaded());
    platform::SceneObject* object = world.Engine().GetTemplates().Instantiate(Game::PlayerTemplatePath("tovrin"));
    Player& player = *object->GetComponent<Player>();
    // High above the level, so it flies for the frames it takes.
    object->GetTransform().SetPosition({0.0f, 60.0f, 0.0f});
    player.Init("tovrin", Player::Mode::PLAYING);
    player.InitSession(true);
    Game::Instance()->SetPlayer(&player);
    Game::Camera()->SetMode(GameCamera::CameraMode::PLAYING, &object->GetTransform(), true);
    player.Rigidbody()->SetVelocity({12.0f, 0.0f});
    // The jaws get the same speed as the head; left at rest they would hold it back through their
    // joints.
    for (Extender* arm : player.Extenders()) arm->Rigidbody()->SetVelocity({12.0f, 0.0f});
    world.Frames(2);
    // Read after the character's own frame step the estimate has nothing to span; the camera,
    // made before any character, reads it first.
    EXPECT_FLOAT_EQ(player.GetVelocity().x, 0.0f);
    ASSERT_NE(Game::Camera(), nullptr);
    EXPECT_EQ(Game::Player(), &player);
    EXPECT_GT(Game::Camera()->ZoomMod(), GameCamera::ZOOM_PORTRAIT) << "the camera's zoom follows the character's speed";
}

TEST_F(PlayerScene, InTheCollectionAHeadNobodyOwnsCannotBeTapped)
{
    platform::SceneObject* object = scene.Engine().GetTemplates().Instantiate(Game::PlayerTemplatePath("tovrin"));
    Player& player = *object->GetComponent<Player>();
    player.Init("tovrin", Player::Mode::COLLECTION);
    ASSERT_NE(player.m_prizeCollider.Get(), nullptr);
    // Outside a game there is no inventory, so the head is not owned (the collection's own
    // tests cover an owned head in the running game).
    EXPECT_FALSE(player.m_prizeCollider->IsEnabled());
    EXPECT_FLOAT_EQ(player.m_prizeCollider->Radius(), 1.3f);
    EXPECT_NEAR(player.GetTransform().LocalScale().x, Player::COLLECTION_SCALE, 1e-6f);
    // A kinematic body is not moved by gravity or contacts, so the head stays where the collection
    // puts it.
    EXPECT_EQ(player.Rigidbody()->BodyType(), platform::RigidbodyType2D::Kinematic);
    for (Extender* arm : player.Extenders()) EXPECT_FALSE(arm->Collider()->IsEnabled());
}

} // namespace
} // namespace game_tests
