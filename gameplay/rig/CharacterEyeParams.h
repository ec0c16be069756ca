#pragma once

#include "core/procgen/RandomRange.h"
#include "platform/math/Vector2.h"

#include <nlohmann/json.hpp>

#include <string>

// How one kind of eye blinks and picks what to look at; the level keeps a list of them.
class CharacterEyeParams {
public:
    std::string m_id;
    platform::Vector2 m_lazyEyeOffset{0.0f, 0.0f};
    float m_chanceOfWatchingTarget = 1.0f;
    float m_chanceOfLookingAtCamera = 0.3f;
    LGF::ProcGen::RandomRange m_blinkOpenTimeRange{0.5f, 1.0f};
    float m_blinkCloseTime = 0.1f;
    LGF::ProcGen::RandomRange m_targetLockTimeRange{3.0f, 6.0f};

    const std::string& Id() const { return m_id; }
    float ChanceOfWatchingTarget() const { return m_chanceOfWatchingTarget; }
    float ChanceOfLoockingAtCamera() const { return m_chanceOfLookingAtCamera; }
    platform::Vector2 LazyEyeOffset() const { return m_lazyEyeOffset; }
};

// Missing or unusable members keep their defaults (logged).
void from_json(const nlohmann::json& json, CharacterEyeParams& params);
void to_json(nlohmann::json& json, const CharacterEyeParams& params);
