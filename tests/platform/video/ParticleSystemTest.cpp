/*
 * Checks the life of a particle system: when it starts, when it counts as ended, how often its
 * stop callback runs, and what it draws. Most tests build on one helper that makes a short burst,
 * then step the engine at 60 frames a second and compare particle and callback counts with the
 * time passed. An end needs emission to be over and the particles of the system and its children
 * to be gone; a restart or a deactivation is not an end.
 */
#include "VideoTestScene.h"

#include "platform/video/ParticleSystem.h"

using namespace platform;
using namespace video_test;

namespace {

// Settings are written after the component is added but before a frame runs, so the first frame
// already uses them. The burst comes at time 0 and its particles live 0.3 s, so a system that is
// left alone is over well within 30 frames, or 0.5 s. A null counter leaves the callback unset.
ParticleSystem& AddBurst(VideoScene& scene, const char* name, int* stops, SceneObject* parent = nullptr)
{
    SceneObject& object = scene.engine.GetScene().CreateObject(name, parent);
    auto& system = object.AddComponent<ParticleSystem>();
    system.duration = 0.1f;
    system.rateOverTime = 0.0f;
    system.bursts = {{0.0f, 6, 1, 0.01f}};
    system.startLifetime = 0.3f;
    system.startColor = Color::White();
    if (stops) system.SetStopCallback([stops] { ++*stops; });
    return system;
}

void RunFrames(VideoScene& scene, int frames)
{
    for (int i = 0; i < frames; ++i) scene.engine.RunFrame(1.0f / 60.0f);
}

TEST(ParticleSystemTest, TwoQuickSpawnsBothEndAndCallBackOnceEach)
{
    VideoScene scene;
    int first = 0;
    int second = 0;
    ParticleSystem& a = AddBurst(scene, "dust 1", &first);
    RunFrames(scene, 1);
    ParticleSystem& b = AddBurst(scene, "dust 2", &second);
    RunFrames(scene, 1);
    EXPECT_GT(a.ParticleCount(), 0u);
    EXPECT_GT(b.ParticleCount(), 0u);
    // Two frames are about 0.03 s, far less than a particle's life, so neither system can have
    // ended.
    EXPECT_EQ(first + second, 0);
    RunFrames(scene, 30); // 0.5 s: both bursts are over
    EXPECT_FALSE(a.IsAlive());
    EXPECT_FALSE(b.IsAlive());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // Runs on after the end to show that a finished system does not report again.
    RunFrames(scene, 30);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST(ParticleSystemTest, ARestartDoesNotCallBackButItsEndDoes)
{
    VideoScene scene;
    int stops = 0;
    ParticleSystem& system = AddBurst(scene, "dust", &stops);
    RunFrames(scene, 3);
    // Stops and clears at once. For a moment the system has no particles, but Play follows before
    // the next frame, and that gap must not count as an end.
    system.Stop(true, true);
    system.Play();
    RunFrames(scene, 1);
    EXPECT_EQ(stops, 0);
    EXPECT_GT(system.ParticleCount(), 0u) << "the restart burst fired";
    RunFrames(scene, 30);
    EXPECT_EQ(stops, 1);
}

TEST(ParticleSystemTest, DeactivationIsNoEnd)
{
    VideoScene scene;
    int stops = 0;
    ParticleSystem& system = AddBurst(scene, "dust", &stops);
    RunFrames(scene, 2);
    // Deactivation removes the particles without a callback, so the single call counted at the end
    // belongs to the second run.
    system.GetSceneObject().SetActive(false);
    RunFrames(scene, 30);
    EXPECT_EQ(stops, 0);
    EXPECT_EQ(system.ParticleCount(), 0u);
    system.GetSceneObject().SetActive(true); // plays again on activation
    RunFrames(scene, 30);
    EXPECT_EQ(stops, 1);
}

TEST(ParticleSystemTest, StopWaitsForTheParticlesAndTheChildren)
{
    VideoScene scene;
    int stops = 0;
    ParticleSystem& parent = AddBurst(scene, "parent", &stops);
    parent.looping = true;
    ParticleSystem& child = AddBurst(scene, "child", nullptr, &parent.GetSceneObject());
    child.looping = true;
    // Outlives the parent's 0.3 s particles, which gives a period where only the child keeps the
    // effect alive.
    child.startLifetime = 1.0f;
    RunFrames(scene, 10);
    parent.Stop(); // with children, particles left to die
    EXPECT_FALSE(child.IsEmitting());
    // The stop came at 0.17 s, so the parent's last particle dies by 0.47 s and the child's by
    // 1.17 s. This check is at 0.67 s, between the two; the next is at 1.33 s, after both.
    RunFrames(scene, 30); // the parent's particles are gone, the child's not yet
    EXPECT_EQ(parent.ParticleCount(), 0u);
    EXPECT_GT(child.ParticleCount(), 0u);
    EXPECT_EQ(stops, 0);
    RunFrames(scene, 40);
    EXPECT_EQ(stops, 1);
}

TEST(ParticleSystemTest, BurstCountsRateGravityAndClear)
{
    VideoScene scene;
    ParticleSystem& system = AddBurst(scene, "coins", nullptr);
    // Together with Stop this leaves the system idle until Play, so the new burst count is in
    // place before anything is emitted.
    system.playOnAwake = false;
    system.Stop();
    system.SetBurstCount(0, 17);
    system.SetBurstCount(5, 99); // no such burst: ignored
    system.Play();
    // Steps this system alone, without an engine frame.
    system.Simulate(0.016f);
    EXPECT_EQ(system.ParticleCount(), 17u);
    system.Clear();
    EXPECT_EQ(system.ParticleCount(), 0u);

    ParticleSystem& stream = AddBurst(scene, "stream", nullptr);
    stream.bursts.clear();
    stream.rateOverTime = 100.0f;
    stream.duration = 5.0f;
    stream.startLifetime = 10.0f;
    // Restarts the system so that it runs from the beginning with the stream settings.
    stream.Stop(true, true);
    stream.Play();
    for (int i = 0; i < 10; ++i) stream.Simulate(0.01f);
    // 100 a second over ten steps of 0.01 s makes 10 particles, and none dies within that time.
    // The tolerance of one allows for rounding of the fraction carried between steps.
    EXPECT_NEAR(static_cast<float>(stream.ParticleCount()), 10.0f, 1.0f);
}

TEST(ParticleSystemTest, DrawnWithColourOverLifetime)
{
    VideoScene scene;
    ParticleSystem& system = AddBurst(scene, "glow", nullptr);
    // Without spread or speed the particles stay on the emitter. At size 3 they cover 24 pixels,
    // from 20 to 44, so the corner stays black.
    system.spread = 0.0f;
    system.startSpeed = 0.0f;
    system.startSize = 3.0f;
    system.startLifetime = 10.0f;
    system.useColorOverLifetime = true;
    system.colorOverLifetime.SetKeys({{Color::Green(), 0.0f}, {Color::Green(), 1.0f}}, {{1, 0}, {1, 1}});
    // Replaces the green keys set just before, so red on screen proves that the later keys are
    // used.
    system.SetColorOverLifetimeKeys({{Color::Red(), 0.0f}, {Color::Red(), 1.0f}});
    const PixelImage frame = scene.Frame();
    EXPECT_TRUE(PixelIs(frame, 32, 32, Color::Red()));
    EXPECT_TRUE(PixelIs(frame, 2, 2, Color::Black()));
}

TEST(ParticleSystemTest, WorldParticlesStayWhenTheEmitterMoves)
{
    VideoScene scene;
    ParticleSystem& local = AddBurst(scene, "local", nullptr);
    ParticleSystem& world = AddBurst(scene, "world", nullptr);
    world.simulationSpace = SimulationSpace::World;
    for (ParticleSystem* system : {&local, &world}) {
        system->startSpeed = 0.0f;
        system->startLifetime = 10.0f;
        system->startSize = 2.0f;
        system->startColor = system == &local ? Color::Red() : Color::Blue();
        system->Stop(true, true);
        system->Play();
    }
    // Emits both bursts at the origin; the emitters must not move before this frame.
    scene.Frame();
    local.GetTransform().SetPosition({2, 0, 0});
    // Two units are 16 pixels, which puts the moved centre at column 48. Each particle is 16
    // pixels wide, so the two squares do not cover each other's sample points.
    world.GetTransform().SetPosition({2, 0, 0});
    const PixelImage frame = scene.Frame();
    EXPECT_TRUE(PixelIs(frame, 32, 32, Color::Blue())) << "the world particle stayed at the origin";
    EXPECT_TRUE(PixelIs(frame, 48, 32, Color::Red())) << "the local particle moved with its emitter";
}

} // namespace
