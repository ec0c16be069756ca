/*
 * Computes where a periodic wave stands at a given time and links its component to the animation
 * manager. Starting hands the component to the game's manager; a wave's offset is then its stepped
 * progress applied to its own amplitude. Waves can also be filled from JSON.
 */
#include "gameplay/scenery/SceneryAnimationPeriodicComponent.h"

#include "core/toolkit/AnimationUtils.h"
#include "core/toolkit/ExtensionsFloat.h"
#include "gameplay/root/Game.h"
#include "platform/data/JsonMath.h"

using LGF::AnimationUtils;

float SceneryAnimationPeriodicComponent::InputStruct::GetFinalProg(float time) const
{
    // A period of 0 or below never moves: a negative one would drift without bound.
    if (!(m_period > 0.0f)) return 0.0f;
    // Time is counted in periods before easing: with a period of 2 and an offset of 0.25, second 3
    // becomes 3 / 2 + 0.25 = 1.75.
    return AnimationUtils::GetSteppedProgress(time / m_period + m_periodOffset, m_steps, m_stepTransition,
                                              static_cast<LGF::EaseType>(m_stepEase),
                                              static_cast<AnimationUtils::SteppedProgressOptionFlags>(m_optionFlags),
                                              m_easeOvershoot);
}

platform::Vector2 SceneryAnimationPeriodicComponent::InputStruct::GetOffset(float time) const
{
    const float p = GetFinalProg(time);
    // Progress scales the angle while the length stays fixed: an offset of (90, 2) at progress 0.5
    // gives the 45 degree direction times 2.
    if (Coordinates() == CoordinateSystem::POLAR) return LGF::ExtensionsFloat::DegreesToVector(p * m_offset.x) * m_offset.y;
    return {p * m_offset.x, p * m_offset.y};
}

void SceneryAnimationPeriodicComponent::SetPeriodOffset(float offset)
{
    for (auto& wave : m_params) wave.m_periodOffset = offset;
}

void SceneryAnimationPeriodicComponent::StartAnim()
{
    if (SceneryAnimationManager* manager = Game::SceneryAnimManager()) manager->StartAnim(*this);
}

void SceneryAnimationPeriodicComponent::StopAnim()
{
    // The manager that registered this component, which need not be the game's in tests.
    if (SceneryAnimationManager* manager = Manager()) manager->StopAnim(*this);
}

void SceneryAnimationPeriodicComponent::OnDestroy()
{
    StopAnim();
}

namespace {

template <typename T>
void ReadMember(const nlohmann::json& json, const char* key, T& field)
{
    if (auto it = json.find(key); it != json.end() && !it->is_null()) field = it->get<T>();
}

} // namespace

void from_json(const nlohmann::json& json, SceneryAnimationPeriodicComponent::InputStruct& wave)
{
    // Resetting first means an absent or null key gives the default, not a value left from earlier
    // use. m_active and m_startTime have no key and end at zero.
    wave.SetToDefault();
    ReadMember(json, "m_applyTo", wave.m_applyTo);
    ReadMember(json, "m_stepEase", wave.m_stepEase);
    ReadMember(json, "m_easeOvershoot", wave.m_easeOvershoot);
    ReadMember(json, "m_coordinates", wave.m_coordinates);
    ReadMember(json, "m_steps", wave.m_steps);
    ReadMember(json, "m_stepTransition", wave.m_stepTransition);
    ReadMember(json, "m_period", wave.m_period);
    ReadMember(json, "m_periodOffset", wave.m_periodOffset);
    ReadMember(json, "m_offset", wave.m_offset);
    ReadMember(json, "m_optionFlags", wave.m_optionFlags);
}
