/*
 * Moves scenery by summing periodic waves into offsets from each object's rest pose. StartAnim
 * copies a component's waves and transforms into flat tables. Update copies the poses in, computes
 * the wave offsets in one job, applies them in a second that depends on the first, and writes the
 * changed parts back. StopAnim marks entries inactive without closing the gap, and DiscardUnused
 * packs the tables once enough gaps have built up. Init must run before components can register.
 */
#include "gameplay/scenery/SceneryAnimationManager.h"

#include "gameplay/scenery/SceneryAnimationPeriodicComponent.h"
#include "platform/engine/Engine.h"
#include "platform/log/Logger.h"
#include "platform/random/Random.h"
#include "platform/routine/RoutineWaits.h"
#include "platform/routine/Scheduler.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

using platform::Quaternion;
using platform::Vector2;
using platform::Vector3;

// Persistent storage, because entries outlive the frame, unlike the wave outputs that Update
// allocates each time. A component owns a consecutive run in each table, starting at its AnimIndex
// and TransformIndex.
struct SceneryAnimationManager::Tables {
    platform::NativeArray<SceneryAnimationPeriodicComponent::InputStruct> animationInput{MAX_ANIMS,
                                                                                        platform::Allocator::Persistent};
    platform::NativeArray<TransformAnimationMapping> transformMapping{MAX_ANIMS, platform::Allocator::Persistent};
};

namespace {

// Compared with a squared length, so it stands for an offset of 0.00001 units and spares a square
// root.
constexpr float MIN_SUM_SQUARED = 1e-10f;
constexpr float RANDOM_START_SECONDS = 60.0f;

} // namespace

// A batch below 1 is raised to 1, so the wave job is never scheduled with an empty batch.
SceneryAnimationManager::SceneryAnimationManager(platform::JobMode mode, int waveBatch, int parallelMinWaves)
    : m_jobs(mode), m_waveBatch(std::max(waveBatch, 1)), m_parallelMinWaves(parallelMinWaves)
{
}

SceneryAnimationManager::~SceneryAnimationManager()
{
    Dispose();
}

void SceneryAnimationManager::Init(platform::Engine& engine)
{
    m_engine = &engine;
    m_disposed = false;
    m_transformsAccessArray = platform::TransformAccessArray(MAX_ANIMS);
    m_tables = std::make_unique<Tables>();
    // The per-slot arrays get their full size here, so slots can be written by index without
    // growing them.
    m_targets.assign(MAX_ANIMS, {});
    m_positions.assign(MAX_ANIMS, {});
    m_rotations.assign(MAX_ANIMS, Quaternion::Identity());
    m_scales.assign(MAX_ANIMS, Vector3::One());
    m_changed.assign(MAX_ANIMS, NONE);
    m_routine = engine.GetScheduler().Start(CoUpdateManager());
}

// Has no end of its own; Dispose stops it through m_routine.
platform::Routine SceneryAnimationManager::CoUpdateManager()
{
    while (true) {
        Update();
        co_await platform::NextFrame{};
    }
}

void SceneryAnimationManager::Dispose()
{
    if (m_disposed) return;
    // The routine calls Update on this object, so it is stopped before the tables go.
    if (m_engine) m_engine->GetScheduler().Stop(m_routine);
    // Components hold a raw pointer to the manager, which must not outlast it.
    for (const auto& ref : m_activeAnims)
        if (auto* component = ref.Get()) component->SetManager(nullptr);
    m_activeAnims.clear();
    m_activeAnimsSet.clear();
    m_transformsAccessArray.Clear();
    m_tables.reset();
    m_targets.clear();
    m_disposed = true;
}

bool SceneryAnimationManager::IsRegistered(const SceneryAnimationPeriodicComponent& component) const
{
    return m_activeAnimsSet.contains(&component);
}

float SceneryAnimationManager::EngineTime() const
{
    return m_engine ? static_cast<float>(m_engine->GetTime().SinceStart()) : 0.0f;
}

void SceneryAnimationManager::StartAnim(SceneryAnimationPeriodicComponent& component)
{
    if (m_disposed || !m_tables) return;
    const int transforms = static_cast<int>(component.Transforms().size());
    // Stopped entries still count towards both totals until DiscardUnused packs the tables. A
    // total that would reach MAX_ANIMS is refused, and the component stays unregistered, so a
    // later StopAnim on it returns early.
    if (TransformCount() + transforms >= MAX_ANIMS || m_animationIndex + component.GetNumWaves() >= MAX_ANIMS) {
        platform::Logger::Info("SceneryAnimationManager: Max Anims Exceeded. Consider allocating more");
        return;
    }
    if (IsRegistered(component)) {
        platform::Logger::Error("RegisterAnim already added! " + component.GetSceneObject().Name());
        return;
    }
    m_activeAnims.emplace_back(&component);
    m_activeAnimsSet.insert(&component);
    component.SetManager(this);
    SetupTarget(component);
}

float SceneryAnimationManager::StartTimeFor(const SceneryAnimationPeriodicComponent& component) const
{
    const float now = EngineTime();
    switch (component.Sync()) {
    // The start lies up to a minute ahead, and Update clamps the age at zero until then. At time
    // 100 with a draw of 30 the start is 130: the age is 0 at time 110 and 5 at time 135.
    case TimingSyncType::RANDOM: return now + platform::Random::Range(0.0f, RANDOM_START_SECONDS);
    case TimingSyncType::SYNCED_GLOBAL: return 0.0f;
    // Components started within the same second share a start: 12.2 and 12.7 both give 12.
    case TimingSyncType::SYNCED_SECOND: return std::trunc(now);
    case TimingSyncType::SYNCED_5_SECOND: return std::fmod(std::trunc(now), 5.0f);
    default: return now;
    }
}

// Serves both first registration and packing. Unset old indices mean the data comes from the
// component and its objects; set ones mean it is moved down from its old place in the tables.
void SceneryAnimationManager::SetupTarget(SceneryAnimationPeriodicComponent& component)
{
    const int oldAnim = component.AnimIndex();
    const int oldTransform = component.TransformIndex();
    component.SetAnimIndex(m_animationIndex);
    component.SetTransformIndex(TransformCount());
    const float start = StartTimeFor(component);
    const int waves = component.GetNumWaves();
    for (int i = 0; i < waves; ++i) {
        // Packing goes in registration order, so an entry moves down or stays and is read before
        // it can be overwritten. If a component with two waves at 0 has gone, the next one's three
        // waves at 2, 3 and 4 move to 0, 1 and 2.
        auto wave = oldAnim == INDEX_UNSET ? component.GetInputStruct(i)
                                           : m_tables->animationInput[static_cast<std::size_t>(oldAnim + i)];
        // A negative offset asks for a random one. The drawn value is stored in the table, so with
        // a positive period packing does not draw again.
        if (wave.m_periodOffset < 0.0f) wave.m_periodOffset = platform::Random::Range(0.0f, wave.m_period);
        wave.m_active = 1;
        wave.m_startTime = start;
        m_tables->animationInput[static_cast<std::size_t>(m_animationIndex + i)] = wave;
    }
    const auto& transforms = component.Transforms();
    for (std::size_t k = 0; k < transforms.size(); ++k) {
        const auto slot = static_cast<std::size_t>(TransformCount());
        TransformAnimationMapping mapping;
        // The rest pose is captured from the object just once. While packing, the object may be in
        // mid-wave, and reading it again would make that displaced pose the new rest pose.
        if (oldTransform == INDEX_UNSET) {
            if (auto* object = transforms[k].Get()) {
                const auto& transform = object->GetTransform();
                const Vector3 position = transform.LocalPosition();
                const Vector3 scale = transform.LocalScale();
                mapping.m_initialPos = {position.x, position.y};
                mapping.m_initialScale = {scale.x, scale.y};
                mapping.m_initialRot = transform.LocalEulerAngles().z;
                mapping.active = 1;
            }
        } else {
            mapping = m_tables->transformMapping[static_cast<std::size_t>(oldTransform) + k];
        }
        // Rewritten even for a moved mapping, since the component's waves have moved as well.
        mapping.animIndex = m_animationIndex;
        mapping.animCount = waves;
        m_tables->transformMapping[slot] = mapping;
        // A missing object still takes its slot, which keeps transform k at TransformIndex plus k
        // for StopAnim.
        m_targets[slot] = transforms[k];
        m_transformsAccessArray.Add(static_cast<int>(slot));
    }
    m_animationIndex += waves;
}

void SceneryAnimationManager::StopAnim(SceneryAnimationPeriodicComponent& component)
{
    if (m_disposed || !m_tables || !IsRegistered(component)) return;
    const int firstTransform = component.TransformIndex();
    const auto count = component.Transforms().size();
    for (std::size_t k = 0; k < count; ++k) {
        const auto slot = static_cast<std::size_t>(firstTransform) + k;
        auto& mapping = m_tables->transformMapping[slot];
        // Putting the rest position, angle and scale back also matters for the next StartAnim,
        // which captures whatever pose the object then has.
        if (auto* object = m_targets[slot].Get(); object && mapping.active) {
            auto& transform = object->GetTransform();
            transform.SetLocalPosition({mapping.m_initialPos.x, mapping.m_initialPos.y, 0.0f});
            transform.SetLocalEulerAngles({0.0f, 0.0f, mapping.m_initialRot});
            transform.SetLocalScale({mapping.m_initialScale.x, mapping.m_initialScale.y, 0.0f});
        }
        mapping.active = 0;
        m_targets[slot].Reset();
        m_garbageTransformCount += 1;
    }
    for (int i = 0; i < component.GetNumWaves(); ++i) {
        m_tables->animationInput[static_cast<std::size_t>(component.AnimIndex() + i)].m_active = 0;
        m_garbageAnimCount += 1;
    }
    // The indices are cleared after the loops that need them. Unset, they make the next StartAnim
    // read the component afresh instead of these retired entries.
    component.SetAnimIndex(INDEX_UNSET);
    component.SetTransformIndex(INDEX_UNSET);
    component.SetManager(nullptr);
    std::erase_if(m_activeAnims, [&component](const auto& ref) { return ref.Get() == &component; });
    m_activeAnimsSet.erase(&component);
}

// Rewrites the tables in place, so no job may be using them; Update calls it after its jobs have
// completed.
void SceneryAnimationManager::DiscardUnused()
{
    platform::Logger::Info("Scenery: Discarding unused anims");
    m_animationIndex = 0;
    m_transformsAccessArray.Clear();
    // A component destroyed without stopping leaves only a dead handle behind.
    std::erase_if(m_activeAnims, [](const auto& ref) { return !ref; });
    // The set holds raw pointers, so it is rebuilt from the live handles to drop those of
    // destroyed components.
    m_activeAnimsSet.clear();
    for (const auto& ref : m_activeAnims) {
        m_activeAnimsSet.insert(ref.Get());
        SetupTarget(*ref.Get());
    }
    // Slots past the packed end still hold handles from before the move.
    for (auto slot = static_cast<std::size_t>(TransformCount()); slot < m_targets.size(); ++slot) m_targets[slot].Reset();
    m_garbageAnimCount = 0;
    m_garbageTransformCount = 0;
}

// Runs before the jobs, so that they work on plain arrays and leave scene objects alone. It also
// clears each slot's change flags, because ApplyWaves returns early for inactive slots without
// setting them.
void SceneryAnimationManager::CopyPosesIn()
{
    const auto count = static_cast<std::size_t>(TransformCount());
    for (std::size_t slot = 0; slot < count; ++slot) {
        m_changed[slot] = NONE;
        if (!m_tables->transformMapping[slot].active) continue;
        const auto* object = m_targets[slot].Get();
        if (!object) {
            m_tables->transformMapping[slot].active = 0;
            continue;
        }
        const auto& transform = object->GetTransform();
        m_positions[slot] = transform.LocalPosition();
        m_rotations[slot] = transform.LocalRotation();
        m_scales[slot] = transform.LocalScale();
    }
}

// Writes just its own slot's pose and flags, so slots can be handled in parallel. Waves on the
// same property add up before the rest pose is applied.
void SceneryAnimationManager::ApplyWaves(int slot, platform::TransformAccess& pose, const TransformOutputStruct* outputs)
{
    const auto& mapping = m_tables->transformMapping[static_cast<std::size_t>(slot)];
    if (!mapping.active) return;
    Vector2 position;
    float rotation = 0.0f;
    Vector2 scale;
    for (int i = mapping.animIndex; i < mapping.animIndex + mapping.animCount; ++i) {
        const TransformOutputStruct& output = outputs[i];
        switch (static_cast<ApplyToType>(output.applyTo)) {
        case ApplyToType::POSITION: position = position + output.offset; break;
        case ApplyToType::ROTATION: rotation += output.offset.x; break;
        case ApplyToType::SCALE: scale = scale + output.offset; break;
        }
    }
    std::uint8_t changed = NONE;
    if (rotation != 0.0f) {
        pose.LocalRotation() = Quaternion::Euler({0.0f, 0.0f, mapping.m_initialRot + rotation});
        changed |= ROTATION;
    }
    // A sum too small to matter sets no flag, so WritePosesBack leaves the object's position
    // alone.
    if (position.x * position.x + position.y * position.y >= MIN_SUM_SQUARED) {
        pose.LocalPosition() = {mapping.m_initialPos.x + position.x, mapping.m_initialPos.y + position.y, 0.0f};
        changed |= POSITION;
    }
    if (scale.x * scale.x + scale.y * scale.y >= MIN_SUM_SQUARED) {
        // Scale offsets are relative to the rest scale, whereas position offsets are added: 0.5 on
        // a rest scale of 2 gives 3.
        pose.LocalScale() = {(1.0f + scale.x) * mapping.m_initialScale.x, (1.0f + scale.y) * mapping.m_initialScale.y,
                             0.0f};
        changed |= SCALE;
    }
    m_changed[static_cast<std::size_t>(slot)] = changed;
}

void SceneryAnimationManager::WritePosesBack()
{
    const auto count = static_cast<std::size_t>(TransformCount());
    for (std::size_t slot = 0; slot < count; ++slot) {
        const std::uint8_t changed = m_changed[slot];
        // Unflagged parts are not written, so a wave on rotation alone leaves position and scale
        // to other code.
        if (changed == NONE || !m_tables->transformMapping[slot].active) continue;
        auto* object = m_targets[slot].Get();
        if (!object) continue;
        auto& transform = object->GetTransform();
        if (changed & POSITION) transform.SetLocalPosition(m_positions[slot]);
        if (changed & ROTATION) transform.SetLocalRotation(m_rotations[slot]);
        if (changed & SCALE) transform.SetLocalScale(m_scales[slot]);
    }
}

void SceneryAnimationManager::Update()
{
    if (m_disposed || !m_tables) return;
    CopyPosesIn();
    platform::NativeArray<TransformOutputStruct> outputs(static_cast<std::size_t>(m_animationIndex),
                                                         platform::Allocator::PerFrame);
    const float t = EngineTime();
    const auto* waves = &m_tables->animationInput[0];
    // With no waves the output array is empty and has no first element to point at.
    TransformOutputStruct* results = m_animationIndex > 0 ? &outputs[0] : nullptr;
    // Below the minimum wave count the work goes to m_mainThreadJobs instead of the system built
    // with the constructor's mode.
    platform::JobSystem& jobs = m_animationIndex >= m_parallelMinWaves ? m_jobs : m_mainThreadJobs;
    const platform::JobHandle waveJob = jobs.ScheduleParallelFor(m_animationIndex, m_waveBatch, [waves, results, t](int i) {
        const auto& wave = waves[i];
        if (!wave.m_active) return;
        const float age = std::max(t - wave.m_startTime, 0.0f);
        results[i] = {wave.GetOffset(age), wave.m_applyTo};
    });
    platform::TransformPoses poses{m_positions, m_rotations, m_scales};
    // Passing waveJob as a dependency keeps any slot from reading offsets before they have been
    // computed.
    const platform::JobHandle applyJob = jobs.ScheduleTransforms(
        m_transformsAccessArray, poses,
        [this, results](int index, platform::TransformAccess& pose) { ApplyWaves(index, pose, results); }, waveJob);
    // Both jobs use the outputs through a raw pointer, so they must finish before the array is
    // disposed and before the poses are copied back.
    applyJob.Complete();
    outputs.Dispose();
    WritePosesBack();
    if (m_garbageAnimCount > GARBAGE_LIMIT || m_garbageTransformCount > GARBAGE_LIMIT) DiscardUnused();
}
