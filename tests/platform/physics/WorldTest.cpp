/*
 * Checks the physics world as a whole: layer filtering, ray and point queries, bodies moved by
 * code, components built from templates, and repeatable results. Most tests place a few colliders
 * through the fixture, step some frames and compare positions or query hits with values worked out
 * from the geometry. Layers are plain indexes, and queries take them as bit masks, one bit per
 * layer. The determinism check at the end stands apart from the fixture and builds its own engine
 * for each run.
 */
#include "PhysicsFixture.h"

#include "platform/data/TemplateLibrary.h"
#include "platform/log/LogCapture.h"
#include "platform/scene/Scene.h"

#include <box2d/b2_body.h>

#include <cstring>

namespace physics_test {
namespace {

using WorldTest = PhysicsTest;

// These must match the indexes in GameLikeMatrix, and the shipped settings are tested with PLAYER
// and ENVIRONMENT too.
constexpr int WATER = 4, PLAYER = 8, ENVIRONMENT = 11;

// Builds a matrix in which just the listed pairs collide. A pair may be given by layer names or by
// numbers, and the JSON uses both forms.
CollisionMatrix GameLikeMatrix()
{
    auto matrix = CollisionMatrix::FromJson(nlohmann::json::parse(R"({
        "layers": {"4": "Water", "8": "Player", "11": "Environment"},
        "collide": [["Player", "Environment"], [11, 11]]})"));
    EXPECT_TRUE(matrix.has_value());
    // After a failed parse the caller still gets a usable default matrix, and the expectation
    // above has already marked the test as failed.
    return matrix.value_or(CollisionMatrix{});
}

TEST_F(WorldTest, LayerMatrixBlocksAndAllowsPairsAsSet)
{
    world().SetMatrix(GameLikeMatrix());
    struct Case {
        int ballLayer;
        int groundLayer;
        bool rests;
    };
    // The JSON lists Player with Environment in one order; the third case swaps the two to show
    // that the order does not matter.
    const Case cases[] = {{PLAYER, ENVIRONMENT, true}, {PLAYER, WATER, false}, {ENVIRONMENT, PLAYER, true},
                          {PLAYER, PLAYER, false}};
    float x = 0.0f;
    std::vector<std::pair<SceneObject*, bool>> balls;
    for (const Case& c : cases) {
        Ground({x, -0.5f}, {2.0f, 1.0f}, c.groundLayer);
        SceneObject& ball = Ball({x, 1.0f});
        // The layer is set after the collider was added, so the existing fixture has to take up
        // the change.
        ball.SetLayer(c.ballLayer);
        balls.emplace_back(&ball, c.rests);
        // Grounds are 2 wide and stand 10 apart, so a ball cannot land on its neighbour's ground.
        x += 10.0f;
    }
    // In one second a ball that is not stopped falls about 25 units, far below the -2 checked for.
    Frames(50);
    for (auto [ball, rests] : balls) {
        SCOPED_TRACE(ball->Layer());
        if (rests) EXPECT_NEAR(Position(*ball).y, 0.5f, 0.05f);
        else EXPECT_LT(Position(*ball).y, -2.0f);
    }
}

TEST_F(WorldTest, ChangingALayerAtRunTimeRefiltersTheFixtures)
{
    world().SetMatrix(GameLikeMatrix());
    Ground({0.0f, -0.5f}, {4.0f, 1.0f}, ENVIRONMENT);
    SceneObject& ball = Ball({0.0f, 0.5f});
    ball.SetLayer(PLAYER);
    auto& log = ball.AddComponent<ContactLog>();
    Frames(20);
    auto& body = *ball.GetComponent<Rigidbody2D>();
    ASSERT_TRUE(body.IsTouchingLayers(1u << ENVIRONMENT));
    EXPECT_FALSE(body.IsTouchingLayers(1u << WATER));
    // Water is in no listed pair, so the ground must let go of a ball that is already resting on
    // it.
    ball.SetLayer(WATER);
    Frames(20);
    EXPECT_EQ(log.exits, 1);
    EXPECT_FALSE(body.IsTouchingLayers());
    // Twenty frames of free fall cover about 4 units from y 0.5.
    EXPECT_LT(Position(ball).y, -1.0f);
}

TEST_F(WorldTest, MatrixFromBadDataIsRefusedWithALogLine)
{
    // Must exist before the calls below, so that their log lines are caught.
    LogCapture capture;
    // The pair names a layer that the data does not declare.
    EXPECT_FALSE(CollisionMatrix::FromJson(nlohmann::json::parse(R"({"collide": [["Nope", "Default"]]})")));
    // Index 40 does not fit in a 32-bit layer mask.
    EXPECT_FALSE(CollisionMatrix::FromJson(nlohmann::json::parse(R"({"layers": {"40": "Far"}, "collide": []})")));
    EXPECT_FALSE(CollisionMatrix::LoadFile("/nonexistent/physics.json"));
    // At least one line for each refusal; more are allowed.
    EXPECT_GE(capture.Lines().size(), 3u);
}

TEST_F(WorldTest, ShippedSettingsUseTheGameLayers)
{
    // Reads the real settings file, so an edit to that file can fail this test without any change
    // in code.
    auto matrix = CollisionMatrix::LoadFile(PhysicsWorld::DefaultSettingsPath());
    ASSERT_TRUE(matrix);
    EXPECT_EQ(matrix->LayerIndex("PlayerLimb"), 13);
    EXPECT_TRUE(matrix->Collides(PLAYER, ENVIRONMENT));
    EXPECT_TRUE(matrix->Collides(matrix->LayerIndex("Spinner"), matrix->LayerIndex("Prize")));
    EXPECT_FALSE(matrix->Collides(matrix->LayerIndex("Spinner"), PLAYER)) << "a head escapes the spinner as Player";
    EXPECT_FALSE(matrix->Collides(matrix->LayerIndex("Prize"), PLAYER)) << "and passes the balls still in it";
}

TEST_F(WorldTest, CameraRayMeetsCollidersAtTwoDepthsNearestFirst)
{
    auto plate = [&](const char* name, float z, int layer) -> SceneObject& {
        SceneObject& object = scene().CreateObject(name);
        object.SetLayer(layer);
        object.GetTransform().SetPosition({1.0f, 1.0f, z});
        object.AddComponent<BoxCollider2D>().SetSize({1.0f, 1.0f});
        return object;
    };
    // The far plate is created before the near one, so hits returned in creation order would fail
    // the check below.
    SceneObject& far = plate("far", 10.0f, 0);
    SceneObject& near = plate("near", 5.0f, PLAYER);
    // At the near depth but 3 units to the side, so the ray misses it.
    plate("beside", 5.0f, 0).GetTransform().SetPosition({4.0f, 1.0f, 5.0f});
    Frames(1);
    // From (0, 0, -10) through (1, 1) at both depths: the direction scales with z.
    const Vector3 origin{-0.5f, -0.5f, -10.0f};
    const Vector3 direction{0.1f, 0.1f, 1.0f};
    auto hits = world().GetRayIntersectionAll(origin, direction, 40.0f);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(&hits[0].collider->GetSceneObject(), &near);
    EXPECT_EQ(&hits[1].collider->GetSceneObject(), &far);
    EXPECT_LT(hits[0].distance, hits[1].distance);
    // The inverted mask leaves out the near plate's layer, and the far plate alone remains.
    EXPECT_EQ(world().GetRayIntersectionAll(origin, direction, 40.0f, ~(1u << PLAYER)).size(), 1u);
    EXPECT_TRUE(world().GetRayIntersectionAll(origin, direction, 10.0f).empty()) << "too short to reach z 5";
}

TEST_F(WorldTest, RaycastAllAndOverlapPointHonourMasksAndOrder)
{
    Ground({3.0f, 0.0f}, {1.0f, 1.0f});
    Ground({6.0f, 0.0f}, {1.0f, 1.0f}, PLAYER);
    Frames(1);
    auto hits = world().RaycastAll({0.0f, 0.0f}, {1.0f, 0.0f}, 20.0f);
    ASSERT_EQ(hits.size(), 2u);
    // The boxes are 1 wide and centred at 3 and 6, so their left faces are at 2.5 and 5.5.
    EXPECT_NEAR(hits[0].point.x, 2.5f, 1e-3f);
    EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-3f);
    EXPECT_NEAR(hits[1].distance, 5.5f, 1e-3f);
    // The mask must let the ray pass the nearer box, which is on layer 0.
    auto onlyPlayer = world().Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 20.0f, 1u << PLAYER);
    ASSERT_TRUE(onlyPlayer);
    EXPECT_NEAR(onlyPlayer->point.x, 5.5f, 1e-3f);
    // A length of 2 ends short of the first face at 2.5.
    EXPECT_FALSE(world().Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 2.0f));
    EXPECT_NE(world().OverlapPoint({6.2f, 0.2f}), nullptr);
    // The mask 1u is layer 0 alone, while the box at this point is on PLAYER.
    EXPECT_EQ(world().OverlapPoint({6.2f, 0.2f}, 1u), nullptr);
    // Lies in the gap between the boxes, which runs from 3.5 to 5.5.
    EXPECT_EQ(world().OverlapPoint({4.5f, 0.0f}), nullptr);
}

TEST_F(WorldTest, KinematicPaddleMovedByPositionPushesTheBalls)
{
    Ground();
    SceneObject& paddle = Box("paddle", {-2.0f, 1.0f}, {0.5f, 2.0f}, RigidbodyType2D::Kinematic);
    auto& paddleBody = *paddle.GetComponent<Rigidbody2D>();
    std::vector<SceneObject*> balls;
    // Balls are 1 wide and placed 1.1 apart, so they start 0.1 clear of each other and the first
    // has to push the rest along.
    for (int i = 0; i < 3; ++i) balls.push_back(&Ball({static_cast<float>(i) * 1.1f, 0.5f}));
    Frames(10);
    float target = -2.0f;
    for (int i = 0; i < 50; ++i) {
        // A step of 0.1 per frame is 5 units a second. Over 50 frames the paddle goes from x -2 to
        // 3, through the places where the balls started.
        target += 0.1f;
        paddleBody.MovePosition({target, 1.0f});
        Frames(1);
        // The paddle must arrive within the same frame, not trail behind its target.
        EXPECT_NEAR(Position(paddle).x, target, 1e-3f);
    }
    EXPECT_EQ(paddleBody.Velocity(), Vector2::Zero()) << "the move's velocity lasts one step";
    // The paddle's right face is 0.25 past its centre, so a ball the paddle had passed through
    // would fail here.
    for (SceneObject* ball : balls) EXPECT_GT(Position(*ball).x, target + 0.2f);
}

TEST_F(WorldTest, TeleportByTransformAndDeactivationStopAndRestoreTheBody)
{
    Ground();
    SceneObject& holder = scene().CreateObject("holder");
    SceneObject& ball = Ball({0.0f, 5.0f});
    ball.SetParent(&holder);
    auto& body = *ball.GetComponent<Rigidbody2D>();
    Frames(5);
    ball.GetTransform().SetPosition({3.0f, 8.0f, 2.0f});
    Frames(1);
    EXPECT_NEAR(Position(ball).x, 3.0f, 1e-4f);
    // The ball was already falling, and one frame lowers it by little more than 0.1, so it must
    // still be close to y 8.
    EXPECT_GT(Position(ball).y, 7.5f);
    EXPECT_FLOAT_EQ(ball.GetTransform().Position().z, 2.0f) << "depth is kept";

    // Deactivates the parent, so the ball's body has to react to a change higher in the hierarchy.
    holder.SetActive(false);
    const Vector2 frozen = Position(ball);
    Frames(10);
    EXPECT_EQ(Position(ball), frozen);
    // Looks at the Box2D body itself, since a still position alone would not show that it was
    // disabled.
    EXPECT_FALSE(body.Body()->IsEnabled());
    holder.SetActive(true);
    Frames(10);
    // Even starting from rest, 10 frames of gravity lower the ball by about 1 unit.
    EXPECT_LT(Position(ball).y, frozen.y - 0.5f);
}

TEST_F(WorldTest, TemplatesBuildPhysicsComponentsFromTheirFields)
{
    const auto tree = nlohmann::json::parse(R"({"name": "pillar", "position": [2, 3, 0],
        "components": [{"type": "Rigidbody2D", "fields": {"bodyType": 1, "gravityScale": 0}},
                       {"type": "BoxCollider2D", "fields": {"size": [6, 2], "isTrigger": true}}]})");
    // No frame is run in this test, so the components must be ready for queries as soon as the
    // tree is built.
    SceneObject* pillar = engine.GetTemplates().InstantiateTree(tree);
    ASSERT_NE(pillar, nullptr);
    auto* body = pillar->GetComponent<Rigidbody2D>();
    auto* box = pillar->GetComponent<BoxCollider2D>();
    ASSERT_TRUE(body && box);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_TRUE(box->IsTrigger());
    EXPECT_EQ(box->AttachedRigidbody(), body);
    // The box is 6 by 2 around (2, 3) and covers x -1 to 5 and y 2 to 4, so the point is just
    // inside a corner. At 2 by 2 it ends at x 3 and the point falls outside.
    EXPECT_EQ(world().OverlapPoint({4.9f, 3.9f}), box);
    box->SetSize({2.0f, 2.0f});
    EXPECT_EQ(world().OverlapPoint({4.9f, 3.9f}), nullptr) << "resized in place";
}

// Simulates a pile of 30 bodies in a new engine and returns x, y and rotation for each in creation
// order, 90 floats in all. Both runs must do the same things in the same order, so nothing here
// may depend on outside state.
std::vector<float> RunScene()
{
    Engine engine(HeadlessOptions());
    engine.Physics().SetMatrix(CollisionMatrix{});
    engine.Physics().SetGravity({0.0f, -50.0f});
    Scene& scene = engine.GetScene();
    SceneObject& ground = scene.CreateObject("ground");
    ground.AddComponent<BoxCollider2D>().SetSize({30.0f, 1.0f});
    std::vector<SceneObject*> bodies;
    for (int i = 0; i < 30; ++i) {
        SceneObject& object = scene.CreateObject("b");
        // Five rows of six, 0.9 apart across and 1.1 apart upward. Body 7, for example, is in
        // column 1 of row 1, at (-1.6, 3.1).
        object.GetTransform().SetPosition({static_cast<float>(i % 6) * 0.9f - 2.5f, 2.0f + static_cast<float>(i / 6) * 1.1f, 0.0f});
        // A different tilt for each body makes them tumble and collide unevenly, which gives any
        // difference between runs a chance to grow.
        object.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, static_cast<float>(i) * 7.0f});
        object.AddComponent<Rigidbody2D>();
        if (i % 2) object.AddComponent<CircleCollider2D>().SetRadius(0.4f);
        else object.AddComponent<BoxCollider2D>().SetSize({0.8f, 0.6f});
        bodies.push_back(&object);
    }
    // Three simulated seconds, enough for the pile to fall and bodies to knock against each other.
    for (int frame = 0; frame < 150; ++frame) engine.RunFrame(0.02f);
    std::vector<float> poses;
    for (SceneObject* object : bodies) {
        const Vector3 p = object->GetTransform().Position();
        poses.insert(poses.end(), {p.x, p.y, object->GetComponent<Rigidbody2D>()->Rotation()});
    }
    return poses;
}

TEST(PhysicsDeterminism, SameSceneTwiceGivesBitIdenticalPoses)
{
    const std::vector<float> first = RunScene();
    const std::vector<float> second = RunScene();
    // Must hold before the comparison, which reads the first vector's byte count from both.
    ASSERT_EQ(first.size(), second.size());
    // Compares raw bytes, so even a difference in the last bit of one float fails, with no
    // tolerance.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

} // namespace
} // namespace physics_test
