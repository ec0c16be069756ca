/*
 * Runs the manager that moves scenery parts by periodic waves, inside a headless engine. StartAnim
 * enters a component's waves and transforms into shared tables, engine frames then move the parts
 * away from their rest pose, and StopAnim puts them back and leaves unused entries that are
 * cleared out later. The manager needs Init with the engine before a piece is started. The tests
 * cover the wave formula, the limits and clean-up of the tables, and disposal. The final test
 * replays one script of starts and stops in serial and parallel mode and compares the poses.
 */
#include "gameplay/scenery/SceneryAnimationManager.h"
#include "gameplay/scenery/SceneryAnimationPeriodicComponent.h"
#include "platform/engine/Engine.h"
#include "platform/log/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

namespace {

using Wave = SceneryAnimationPeriodicComponent::InputStruct;
using platform::Vector3;

// The simplest wave to work out by hand: with one step, linear ease and no option flags, progress
// is time divided by period. With the default period of 2, time 0.5 gives 0.25.
Wave LinearWave(ApplyToType applyTo, platform::Vector2 offset, float period = 2.0f)
{
    Wave wave;
    wave.SetApplyTo(applyTo);
    wave.m_steps = 1;
    wave.m_stepTransition = 1.0f;
    wave.m_stepEase = 1; // linear
    wave.m_optionFlags = 0;
    wave.m_period = period;
    wave.m_offset = offset;
    return wave;
}

class SceneryAnimationTest : public ::testing::Test {
protected:
    // Init ties the manager to the engine, so the tests only run engine frames and never update
    // the manager themselves.
    explicit SceneryAnimationTest(platform::JobMode mode = platform::JobMode::Parallel) : manager(mode)
    {
        manager.Init(engine);
    }
    // A piece of scenery with one animated child at a rest pose, moved by the given waves.
    SceneryAnimationPeriodicComponent& Piece(std::vector<Wave> waves, Vector3 rest = {1.0f, 2.0f, 0.0f})
    {
        // The component sits on the root while the wave moves the child, so the child's local pose
        // alone shows the effect.
        auto& root = engine.GetScene().CreateObject("piece" + std::to_string(++made));
        auto& part = engine.GetScene().CreateObject("part", &root);
        part.GetTransform().SetLocalPosition(rest);
        // Scale and rotation differ from the identity, so a wave that overwrites them instead of
        // building on them gets noticed.
        part.GetTransform().SetLocalScale({2.0f, 3.0f, 1.0f});
        part.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 10.0f});
        auto& component = root.AddComponent<SceneryAnimationPeriodicComponent>();
        component.m_params = std::move(waves);
        component.m_transforms = {platform::Ref<platform::SceneObject>(&part)};
        return component;
    }
    platform::Transform& Part(SceneryAnimationPeriodicComponent& component)
    {
        // Needs at least one transform in the component; Piece gives exactly one.
        return component.Transforms().front()->GetTransform();
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) engine.RunFrame(1.0f / 60.0f);
    }

    // Declared before the manager, so it is built first and destroyed last; the manager is tied to
    // it for its whole life.
    platform::Engine engine{platform::EngineOptions::Headless()};
    SceneryAnimationManager manager;
    int made = 0;
};

TEST_F(SceneryAnimationTest, CartesianAndPolarOffsetsMatchHandValues)
{
    const Wave cartesian = LinearWave(ApplyToType::POSITION, {4.0f, -2.0f});
    // 0.5 of a period of 2 is 0.25, which turns the offset (4, -2) into (1, -0.5).
    EXPECT_FLOAT_EQ(cartesian.GetFinalProg(0.5f), 0.25f);
    EXPECT_FLOAT_EQ(cartesian.GetOffset(0.5f).x, 1.0f);
    EXPECT_FLOAT_EQ(cartesian.GetOffset(0.5f).y, -0.5f);
    // For polar waves x is the angle of a full period in degrees and y the radius. Progress scales
    // only the angle: 0.25 * 360 = 90 degrees, still at radius 3.
    Wave polar = LinearWave(ApplyToType::POSITION, {360.0f, 3.0f});
    polar.SetCoordinates(CoordinateSystem::POLAR);
    EXPECT_NEAR(polar.GetOffset(0.5f).x, 0.0f, 1e-5f); // a quarter turn
    EXPECT_NEAR(polar.GetOffset(0.5f).y, 3.0f, 1e-5f);
    EXPECT_NEAR(polar.GetOffset(1.0f).x, -3.0f, 1e-5f); // half a turn
    // The defaults: two flip-flop steps centred on zero.
    EXPECT_FLOAT_EQ(Wave::CreateDefault().GetFinalProg(0.5f), 0.0f);
}

TEST_F(SceneryAnimationTest, AWaveWithNoPeriodNeverMoves)
{
    // Progress divides by the period, so zero must be caught before it spoils the pose; a negative
    // period counts as none as well.
    for (float period : {0.0f, -1.0f}) {
        auto& piece = Piece({LinearWave(ApplyToType::POSITION, {5.0f, 5.0f}, period)});
        manager.StartAnim(piece);
        Frames(30);
        EXPECT_EQ(Part(piece).LocalPosition(), (Vector3{1.0f, 2.0f, 0.0f})) << "period " << period;
    }
}

TEST_F(SceneryAnimationTest, RotationWavesLeavePositionAndScaleAlone)
{
    // The rest position uses fractions that floats cannot hold exactly. Adding and subtracting an
    // offset could change the last digit, and the exact comparison below would show it.
    auto& piece = Piece({LinearWave(ApplyToType::ROTATION, {30.0f, 0.0f})}, {1.3f, -2.7f, 0.4f});
    manager.StartAnim(piece);
    Frames(40);
    EXPECT_EQ(Part(piece).LocalPosition(), (Vector3{1.3f, -2.7f, 0.4f}));
    EXPECT_EQ(Part(piece).LocalScale(), (Vector3{2.0f, 3.0f, 1.0f}));
    EXPECT_GT(std::fabs(Part(piece).LocalEulerAngles().z - 10.0f), 1.0f);
}

TEST_F(SceneryAnimationTest, PositionAndScaleWavesAddToTheRestPose)
{
    auto& piece = Piece({LinearWave(ApplyToType::POSITION, {4.0f, 0.0f}), LinearWave(ApplyToType::SCALE, {1.0f, 1.0f})});
    manager.StartAnim(piece);
    const double started = engine.GetTime().SinceStart();
    Frames(30);
    const float age = static_cast<float>(engine.GetTime().SinceStart() - started);
    // The wave's period is 2. Thirty frames are about half a second, so p is about 0.25.
    const float p = age / 2.0f;
    // Position adds the offset, 1 + 4 * 0.25 = 2, while scale multiplies the rest value by one
    // plus the offset, 1.25 * 2 = 2.5 for x and 3.75 for y. The tolerances allow about two frames
    // of difference in the start time: one frame moves x by 4 / 120, or 0.033.
    EXPECT_NEAR(Part(piece).LocalPosition().x, 1.0f + 4.0f * p, 0.08f);
    EXPECT_NEAR(Part(piece).LocalScale().x, (1.0f + p) * 2.0f, 0.05f);
    EXPECT_NEAR(Part(piece).LocalScale().y, (1.0f + p) * 3.0f, 0.05f);
}

TEST_F(SceneryAnimationTest, RegisteringTwiceLogsAndChangesNothing)
{
    auto& piece = Piece({LinearWave(ApplyToType::POSITION, {1.0f, 0.0f})});
    manager.StartAnim(piece);
    // Starts capturing after the first registration, so the message can only come from the second.
    platform::LogCapture log;
    manager.StartAnim(piece);
    EXPECT_TRUE(log.Contains("RegisterAnim already added! " + piece.GetSceneObject().Name()));
    EXPECT_EQ(manager.AnimationCount(), 1);
    EXPECT_EQ(manager.TransformCount(), 1);
}

TEST_F(SceneryAnimationTest, TheTablesHoldNineHundredAndNinetyNineWaves)
{
    // The limit counts waves, not pieces: this one piece brings 998, and a second with a single
    // wave fills the tables.
    std::vector<Wave> many(998, LinearWave(ApplyToType::POSITION, {1.0f, 0.0f}));
    manager.StartAnim(Piece(many));
    auto& last = Piece({LinearWave(ApplyToType::POSITION, {1.0f, 0.0f})});
    manager.StartAnim(last);
    EXPECT_EQ(manager.AnimationCount(), 999);
    platform::LogCapture log;
    auto& refused = Piece({LinearWave(ApplyToType::POSITION, {1.0f, 0.0f})});
    manager.StartAnim(refused);
    EXPECT_TRUE(log.Contains("SceneryAnimationManager: Max Anims Exceeded. Consider allocating more"));
    EXPECT_EQ(manager.AnimationCount(), 999);
    // A refused component keeps the unset index and so does not count as registered.
    EXPECT_EQ(refused.AnimIndex(), SceneryAnimationManager::INDEX_UNSET);
}

TEST_F(SceneryAnimationTest, StoppingRestoresTheRestPoseAtOnce)
{
    auto& piece = Piece({LinearWave(ApplyToType::POSITION, {4.0f, 1.0f}), LinearWave(ApplyToType::ROTATION, {20.0f, 0.0f})});
    manager.StartAnim(piece);
    Frames(20);
    // Makes sure the piece has moved, or the checks after the stop would prove nothing.
    ASSERT_NE(Part(piece).LocalPosition().x, 1.0f);
    // No frame runs between this call and the checks, so the stop itself has to write the pose.
    manager.StopAnim(piece);
    EXPECT_EQ(Part(piece).LocalPosition(), (Vector3{1.0f, 2.0f, 0.0f}));
    EXPECT_NEAR(Part(piece).LocalEulerAngles().z, 10.0f, 1e-4f);
    EXPECT_EQ(Part(piece).LocalScale(), (Vector3{2.0f, 3.0f, 0.0f}));
    EXPECT_EQ(piece.AnimIndex(), SceneryAnimationManager::INDEX_UNSET);
}

TEST_F(SceneryAnimationTest, TheTwoHundredAndFirstStopCompactsOnce)
{
    std::vector<SceneryAnimationPeriodicComponent*> pieces;
    for (int i = 0; i < 205; ++i) {
        pieces.push_back(&Piece({LinearWave(ApplyToType::POSITION, {1.0f, 0.0f})}));
        manager.StartAnim(*pieces.back());
    }
    platform::LogCapture log;
    // Stopping only counts entries as garbage. No frame runs in this loop, so the count can reach
    // 201 before anything is cleared.
    for (int i = 0; i < 201; ++i) manager.StopAnim(*pieces[static_cast<std::size_t>(i)]);
    EXPECT_EQ(manager.GarbageAnims(), 201);
    // The clearing happens in a frame, not in StopAnim. The second frame shows that it does not
    // repeat, as the garbage count is back at 0.
    Frames(1);
    Frames(1);
    EXPECT_EQ(log.Count("Scenery: Discarding unused anims"), 1u);
    EXPECT_EQ(manager.AnimationCount(), 4);
    EXPECT_EQ(manager.TransformCount(), 4);
    EXPECT_EQ(manager.GarbageAnims(), 0);
    // The first 201 pieces, 0 to 200, are gone, so piece 201 moves to the front. Indices change
    // when the tables are compacted, and the components must be told.
    EXPECT_EQ(pieces[201]->AnimIndex(), 0);
}

TEST_F(SceneryAnimationTest, AComponentDestroyedWhileRegisteredIsNeverTouched)
{
    auto& piece = Piece({LinearWave(ApplyToType::POSITION, {1.0f, 0.0f})});
    auto& other = Piece({LinearWave(ApplyToType::POSITION, {1.0f, 0.0f})});
    manager.StartAnim(piece);
    manager.StartAnim(other);
    engine.GetScene().Destroy(piece.GetSceneObject());
    Frames(3);
    // The dead component's entry stays in the table and is merely skipped; DiscardUnused is what
    // removes it.
    EXPECT_EQ(manager.AnimationCount(), 2);
    manager.DiscardUnused();
    EXPECT_EQ(manager.AnimationCount(), 1);
    Frames(3);
    // The survivor has moved up in the table and must still drive its own part.
    EXPECT_NE(Part(other).LocalPosition().x, 1.0f);
}

TEST_F(SceneryAnimationTest, DisposeStopsEverythingAndLaterCallsDoNothing)
{
    auto& piece = Piece({LinearWave(ApplyToType::POSITION, {1.0f, 0.0f})});
    manager.StartAnim(piece);
    manager.Dispose();
    // A second Dispose must do no harm.
    manager.Dispose();
    const Vector3 before = Part(piece).LocalPosition();
    Frames(5);
    EXPECT_EQ(Part(piece).LocalPosition(), before);
    // Neither call may touch the tables after disposal.
    manager.StartAnim(piece);
    manager.StopAnim(piece);
    EXPECT_TRUE(manager.IsDisposed());
}

// Serial and parallel runs of the same registrations, starts and stops give the same poses,
// also when a small table keeps the parallel passes on the main thread.
TEST(SceneryAnimationModes, SerialAndParallelGiveBitIdenticalPoses)
{
    // Plays 300 frames in an engine of its own and returns the final poses. Nothing is shared
    // between two runs, so the mode and the threshold are the only differences.
    auto run = [](platform::JobMode mode, int parallelMinWaves) {
        platform::Engine engine{platform::EngineOptions::Headless()};
        SceneryAnimationManager manager(mode, SceneryAnimationManager::WAVE_BATCH, parallelMinWaves);
        manager.Init(engine);
        // The fixed seed gives each run the same waves, provided the draws stay in the same order.
        std::mt19937 random(5);
        std::uniform_real_distribution<float> any(-3.0f, 3.0f);
        std::vector<SceneryAnimationPeriodicComponent*> pieces;
        std::vector<Vector3> poses;
        for (int frame = 0; frame < 300; ++frame) {
            // Starts a piece on frames 0, 7, up to 294, which makes 43 pieces with three waves
            // each. These 129 waves stay well under the limit of 999, so none is refused.
            if (frame % 7 == 0) {
                auto& root = engine.GetScene().CreateObject("piece");
                auto& part = engine.GetScene().CreateObject("part", &root);
                auto& component = root.AddComponent<SceneryAnimationPeriodicComponent>();
                Wave a;
                // Braces evaluate from left to right, so x takes the first draw and y the second.
                a.m_offset = {any(random), any(random)};
                // Lies between 1 and 4, so no wave falls under the rule for missing periods.
                a.m_period = 1.0f + std::fabs(any(random));
                Wave b = a;
                b.SetApplyTo(ApplyToType::ROTATION);
                Wave c = a;
                c.SetApplyTo(ApplyToType::SCALE);
                c.SetCoordinates(CoordinateSystem::POLAR);
                component.m_params = {a, b, c};
                component.m_transforms = {platform::Ref<platform::SceneObject>(&part)};
                manager.StartAnim(component);
                pieces.push_back(&component);
            }
            // Stops the oldest piece on frames 5, 16, up to 291, 27 times in all, so starts and
            // stops interleave and 16 pieces remain at the end.
            if (frame % 11 == 5 && !pieces.empty()) {
                manager.StopAnim(*pieces.front());
                pieces.erase(pieces.begin());
            }
            engine.RunFrame(1.0f / 60.0f);
        }
        for (auto* piece : pieces) {
            const auto& transform = piece->Transforms().front()->GetTransform();
            poses.push_back(transform.LocalPosition());
            poses.push_back(transform.LocalScale());
            poses.push_back(transform.LocalEulerAngles());
        }
        return poses;
    };
    const auto serial = run(platform::JobMode::Serial, SceneryAnimationManager::PARALLEL_MIN_WAVES);
    // Two empty results would compare as equal.
    ASSERT_FALSE(serial.empty());
    // With 0 even the smallest table goes through the parallel passes.
    for (int parallelMinWaves : {0, SceneryAnimationManager::PARALLEL_MIN_WAVES}) {
        SCOPED_TRACE("parallel from " + std::to_string(parallelMinWaves) + " waves");
        const auto parallel = run(platform::JobMode::Parallel, parallelMinWaves);
        // The loop below indexes both lists by the serial size, so the sizes must match first.
        ASSERT_EQ(serial.size(), parallel.size());
        for (std::size_t i = 0; i < serial.size(); ++i) EXPECT_EQ(serial[i], parallel[i]) << "value " << i;
    }
}

} // namespace
