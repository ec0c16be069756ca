/*
 * Forwards each operation on an event instance to whichever sound backend is installed at the
 * moment of the call. The handle is the only state and no method here changes it, so an instance
 * keeps its handle even after Release.
 */
#include "core/sound/SoundInstance.h"

#include "core/sound/Sound.h"

#include <stdexcept>
#include <string>

namespace LGF {

namespace {

// Null for an empty handle as well as when no backend is installed, so one test in each caller
// covers both cases.
SoundBackend* BackendFor(platform::EventInstanceHandle instance)
{
    return instance.IsEmpty() ? nullptr : Sound::Backend();
}

} // namespace

void SoundInstance::SetVolume(float vol) const
{
    if (SoundBackend* backend = BackendFor(m_instance)) backend->SetVolume(m_instance, vol);
}

void SoundInstance::SetPitch(float pitch) const
{
    if (SoundBackend* backend = BackendFor(m_instance)) backend->SetPitch(m_instance, pitch);
}

void SoundInstance::SetParameter(const std::string& name, float value) const
{
    if (SoundBackend* backend = BackendFor(m_instance)) backend->SetParameter(m_instance, name, value);
}

void SoundInstance::Start() const
{
    if (SoundBackend* backend = BackendFor(m_instance)) backend->Start(m_instance);
}

void SoundInstance::Stop(SoundStopMode stopMode) const
{
    // Checked before the handle, so a bad mode throws even on an empty instance.
    if (stopMode != SoundStopMode::IMMEDIATE && stopMode != SoundStopMode::ALLOW_FADE_OUT)
        throw std::invalid_argument("AudioEngine: Unrecognised SoundStopMode "
                                    + std::to_string(static_cast<std::int32_t>(stopMode)));
    if (SoundBackend* backend = BackendFor(m_instance)) backend->Stop(m_instance, stopMode);
}

void SoundInstance::Release() const
{
    if (SoundBackend* backend = BackendFor(m_instance)) backend->Release(m_instance);
}

} // namespace LGF
