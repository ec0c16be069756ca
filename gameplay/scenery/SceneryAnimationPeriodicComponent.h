#pragma once

#include "gameplay/scenery/SceneryAnimationBase.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Ref.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <vector>

// What a wave moves.
enum class ApplyToType : std::int32_t { POSITION = 0, ROTATION = 1, SCALE = 2 };
// How a wave's offset is read: as x and y, or as an angle (x, degrees) and a length (y).
enum class CoordinateSystem : std::int32_t { CARTESIAN = 0, POLAR = 1 };
// When a component's waves start.
enum class TimingSyncType : std::int32_t {
    START_ON_SPAWN = 0,
    RANDOM = 1,
    SYNCED_GLOBAL = 2,
    SYNCED_SECOND = 3,
    SYNCED_5_SECOND = 4,
};

// A scenery piece's periodic waves and the transforms they move.
class SceneryAnimationPeriodicComponent : public SceneryAnimationManager::SceneryAnimationBase {
public:
    // One wave: thirteen plain four-byte fields, so the tables the jobs read hold plain values.
    struct InputStruct {
        std::int32_t m_applyTo = static_cast<std::int32_t>(ApplyToType::POSITION);
        std::int32_t m_stepEase = 16; // ease-in-out sine
        float m_easeOvershoot = 1.0f;
        std::int32_t m_coordinates = static_cast<std::int32_t>(CoordinateSystem::CARTESIAN);
        std::int32_t m_steps = 2;
        float m_stepTransition = 1.0f;
        float m_period = 2.0f;
        float m_periodOffset = 0.0f; // in periods; negative asks for a random phase
        platform::Vector2 m_offset{1.0f, 0.0f};
        std::int32_t m_optionFlags = 3; // centred, flip-flop
        std::int32_t m_active = 0;
        float m_startTime = 0.0f;

        static InputStruct CreateDefault() { return {}; }
        void SetToDefault() { *this = {}; }
        ApplyToType ApplyTo() const { return static_cast<ApplyToType>(m_applyTo); }
        void SetApplyTo(ApplyToType type) { m_applyTo = static_cast<std::int32_t>(type); }
        int StepEase() const { return m_stepEase; }
        void SetStepEase(int ease) { m_stepEase = ease; }
        CoordinateSystem Coordinates() const { return static_cast<CoordinateSystem>(m_coordinates); }
        void SetCoordinates(CoordinateSystem system) { m_coordinates = static_cast<std::int32_t>(system); }
        int Options() const { return m_optionFlags; }
        void SetOptions(int flags) { m_optionFlags = flags; }

        // Pure and allocation-free: the wave job calls them on worker threads.
        float GetFinalProg(float time) const;
        platform::Vector2 GetOffset(float time) const;
    };

    SceneryAnimationPeriodicComponent() : m_params{InputStruct::CreateDefault()} {}

    TimingSyncType Sync() const { return m_sync; }
    const std::vector<platform::Ref<platform::SceneObject>>& Transforms() const { return m_transforms; }
    int GetNumWaves() const { return static_cast<int>(m_params.size()); }
    const InputStruct& GetInputStruct(int i) const { return m_params[static_cast<std::size_t>(i)]; }
    void SetPeriodOffset(float offset);

    // Forward to the game's scenery animation manager.
    void StartAnim();
    void StopAnim();
    void OnDestroy() override;

    std::vector<InputStruct> m_params;
    std::vector<platform::Ref<platform::SceneObject>> m_transforms;
    TimingSyncType m_sync = TimingSyncType::START_ON_SPAWN;
};

static_assert(sizeof(SceneryAnimationPeriodicComponent::InputStruct) == 13 * 4);

void from_json(const nlohmann::json& json, SceneryAnimationPeriodicComponent::InputStruct& wave);
