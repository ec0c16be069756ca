/*
 * Passes the sound facade's calls straight to the platform's audio engine, adding no state or
 * checks of its own. The handle from CreateInstance is what the later calls on that sound take.
 * Stop is the one call that needs a translation, from the facade's stop mode to the engine's.
 */
#pragma once

#include "core/sound/SoundBackend.h"
#include "platform/audio/AudioEngine.h"

namespace LGF {

// The sound facade's calls on the platform's audio engine, which the caller keeps alive.
class AudioEngineSoundBackend final : public SoundBackend {
public:
    explicit AudioEngineSoundBackend(platform::AudioEngine& engine) : m_engine(engine) {}

    bool HasEvent(const std::string& path) const override { return m_engine.HasEvent(path); }
    // The result matters to Sound::Play, which logs a warning when it is false.
    bool PlayOneShot(const std::string& path) override { return m_engine.PlayOneShot(path); }
    // A failure is not reported here; Sound finds it by testing the SoundInstance built from this
    // handle.
    Handle CreateInstance(const std::string& path) override { return m_engine.CreateInstance(path); }
    void Start(Handle instance) override { m_engine.Start(instance); }
    void Stop(Handle instance, SoundStopMode mode) override;
    void Release(Handle instance) override { m_engine.Release(instance); }
    void SetVolume(Handle instance, float volume) override { m_engine.SetVolume(instance, volume); }
    void SetPitch(Handle instance, float pitch) override { m_engine.SetPitch(instance, pitch); }
    void SetParameter(Handle instance, const std::string& name, float value) override
    {
        m_engine.SetParameter(instance, name, value);
    }
    void SetBusMuted(const std::string& bus, bool muted) override { m_engine.SetBusMuted(bus, muted); }
    void MuteAll(bool muted) override { m_engine.MuteAll(muted); }

private:
    platform::AudioEngine& m_engine;
};

} // namespace LGF
