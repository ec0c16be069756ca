#pragma once

#include "platform/jobs/JobSystem.h"
#include "platform/jobs/NativeArray.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

namespace platform {
class Engine;
class SceneObject;
} // namespace platform

class SceneryAnimationPeriodicComponent;
class SceneryAnimationAnotherComponent;

// Evaluates the waves of all scenery in view each frame on worker threads and adds their
// offsets to the rest poses of the animated transforms.
class SceneryAnimationManager {
public:
    class SceneryAnimationBase;

    static constexpr int INDEX_UNSET = -1;
    static constexpr int MAX_ANIMS = 1000;
    static constexpr int WAVE_BATCH = 4;
    // Below this many waves both passes run on the main thread, with the same results: a
    // frame's waves cost less than waking the workers for them. Even the full table of 999
    // waves ran slower on the workers (0.6-0.9x, bench/scenery), so the table does not reach
    // it yet; lower it where the jobs are seen to pay.
    static constexpr int PARALLEL_MIN_WAVES = MAX_ANIMS;
    static constexpr int GARBAGE_LIMIT = 200;

    // One wave's result in a frame.
    struct TransformOutputStruct {
        platform::Vector2 offset;
        std::int32_t applyTo = 0;
    };
    // One registered transform: its waves and its rest pose.
    struct TransformAnimationMapping {
        std::int32_t animIndex = 0;
        std::int32_t animCount = 0;
        platform::Vector2 m_initialPos;
        platform::Vector2 m_initialScale;
        float m_initialRot = 0.0f;
        std::int32_t active = 0;
    };
    struct DebuggingInfo {
        int added = 0;
        int removed = 0;
    };

    // waveBatch and parallelMinWaves other than the defaults are for measuring only.
    explicit SceneryAnimationManager(platform::JobMode mode = platform::JobMode::Parallel, int waveBatch = WAVE_BATCH,
                                     int parallelMinWaves = PARALLEL_MIN_WAVES);
    ~SceneryAnimationManager();
    SceneryAnimationManager(const SceneryAnimationManager&) = delete;
    SceneryAnimationManager& operator=(const SceneryAnimationManager&) = delete;

    void Init(platform::Engine& engine);
    void Dispose();
    void StartAnim(SceneryAnimationPeriodicComponent& component);
    void StopAnim(SceneryAnimationPeriodicComponent& component);
    void StartAnim(SceneryAnimationAnotherComponent&) {}
    void StopAnim(SceneryAnimationAnotherComponent&) {}
    void SetupTarget(SceneryAnimationPeriodicComponent& component);
    void DiscardUnused();
    void Update();
    platform::Routine CoUpdateManager();

    int AnimationCount() const { return m_animationIndex; }
    int TransformCount() const { return static_cast<int>(m_transformsAccessArray.Length()); }
    int GarbageAnims() const { return m_garbageAnimCount; }
    int GarbageTransforms() const { return m_garbageTransformCount; }
    bool IsDisposed() const { return m_disposed; }

private:
    // Which parts of a pose the apply pass changed this frame.
    enum ChangedPart : std::uint8_t { NONE = 0, POSITION = 1, ROTATION = 2, SCALE = 4 };

    bool IsRegistered(const SceneryAnimationPeriodicComponent& component) const;
    float EngineTime() const;
    float StartTimeFor(const SceneryAnimationPeriodicComponent& component) const;
    void CopyPosesIn();
    void WritePosesBack();
    void ApplyWaves(int slot, platform::TransformAccess& pose, const TransformOutputStruct* outputs);

    std::vector<platform::Ref<SceneryAnimationPeriodicComponent>> m_activeAnims;
    std::unordered_set<const SceneryAnimationPeriodicComponent*> m_activeAnimsSet;
    // The wave table and the transform table, 1000 zero-filled entries each, kept until Dispose.
    struct Tables;
    std::unique_ptr<Tables> m_tables;
    int m_batchSize = 1;
    platform::TransformAccessArray m_transformsAccessArray;
    int m_animationIndex = 0;
    platform::TransformAccessArray emptyTransformArray;
    int m_garbageTransformCount = 0;
    int m_garbageAnimCount = 0;
    bool m_disposed = false;

    platform::JobSystem m_jobs;
    platform::JobSystem m_mainThreadJobs{platform::JobMode::Serial};
    int m_waveBatch = WAVE_BATCH;
    int m_parallelMinWaves = PARALLEL_MIN_WAVES;
    platform::Engine* m_engine = nullptr;
    platform::RoutineHandle m_routine;
    // Per transform slot: the transform itself and the poses the jobs work on.
    std::vector<platform::Ref<platform::SceneObject>> m_targets;
    std::vector<platform::Vector3> m_positions;
    std::vector<platform::Quaternion> m_rotations;
    std::vector<platform::Vector3> m_scales;
    std::vector<std::uint8_t> m_changed;
};
