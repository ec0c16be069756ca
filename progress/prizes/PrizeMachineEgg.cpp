/*
 * Gives the head machine its eyes, its squint and its drum roll on top of the shared spinning
 * behaviour. StartSpin keeps the roll's sound instance, and either StopSpin fades that instance
 * out or StopMusic stops it and forgets it. Eye calls are passed on to each eye that is set.
 */
#include "progress/prizes/PrizeMachineEgg.h"

#include "core/sound/Sound.h"
#include "core/toolkit/EaseType.h"
#include "gameplay/rig/CharacterEye.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenEngine.h"

void PrizeMachineEgg::Register(platform::ComponentRegistry& registry)
{
    auto builder = registry.Register<PrizeMachineEgg>("PrizeMachineEgg");
    AddFields(builder)
        .Field("m_squintEyes", &PrizeMachineEgg::m_squintEyes)
        .Field("m_normalEyes", &PrizeMachineEgg::m_normalEyes)
        .Field("m_eyes", &PrizeMachineEgg::m_eyes);
}

void PrizeMachineEgg::Init()
{
    m_prizeType = PrizeManager::PrizeBirdType::HEAD;
    PrizeMachine::Init();
    for (const auto& eye : m_eyes)
        if (eye) eye->Init("");
    OpenEyes();
}

void PrizeMachineEgg::StartSpin()
{
    PrizeMachine::StartSpin();
    m_drumroll = LGF::Sound::PlayAndRemember("event:/PrizeMachine/loop", 1.0f, 1.0f);
}

// The base is told false whatever the caller passed. The fade runs over 3 seconds whatever the
// spin-down time, and stops the sound only once its volume has reached 0.
void PrizeMachineEgg::StopSpin(bool /*playing*/, float spinDownTime)
{
    PrizeMachine::StopSpin(false, spinDownTime);
    // Fades and stops the roll it started, even if a newer spin has begun meanwhile.
    const LGF::SoundInstance drumroll = m_drumroll;
    if (!drumroll.IsEmpty())
        GetEngine()
            .Tweens()
            .Value(&GetSceneObject(), 1.0f, 0.0f, 3.0f, [drumroll](float volume) { drumroll.SetVolume(volume); })
            .SetOnComplete([drumroll] { LGF::Sound::Stop(drumroll, LGF::SoundStopMode::ALLOW_FADE_OUT); });
    SetPrizeObjectsSoundEnabled(true);
}

void PrizeMachineEgg::StopMusic(bool allowFade)
{
    if (m_drumroll.IsEmpty()) return;
    LGF::Sound::Stop(m_drumroll, allowFade ? LGF::SoundStopMode::ALLOW_FADE_OUT : LGF::SoundStopMode::IMMEDIATE);
    // Stopped is gone: the spin-down that follows a tapped stop has no roll left to fade.
    m_drumroll = {};
}

void PrizeMachineEgg::SetStraining(bool value)
{
    PrizeMachine::SetStraining(value);
    platform::SceneObject* squint = m_squintEyes.Get();
    // Without a squint object the normal eyes are left alone too, so straining cannot hide them
    // with nothing in their place.
    if (!squint) return;
    squint->SetActive(value);
    if (platform::SceneObject* normal = m_normalEyes.Get()) normal->SetActive(!value);
}

platform::Routine PrizeMachineEgg::CoDoFarewell()
{
    // The wait can outlast the machine, so the regular mouth comes back only if the reference
    // still holds.
    platform::Ref<PrizeMachineEgg> self(this);
    ShowMouth(m_smileMouth);
    co_await platform::Seconds{1.0f};
    if (self) ShowMouth(m_regularMouth);
}

void PrizeMachineEgg::UpdateEyes(std::optional<platform::Vector3> target)
{
    for (const auto& eye : m_eyes)
        if (eye) eye->UpdateEye(target);
}

void PrizeMachineEgg::OpenEyes()
{
    for (const auto& eye : m_eyes)
        if (eye) eye->SetIsBlinking(false);
}

void PrizeMachineEgg::ClearEyeTarget()
{
    for (const auto& eye : m_eyes)
        if (eye) eye->ClearTarget();
}
