/*
 * Builds the audio engine from a bank file, installs it behind the Sound facade and advances it
 * with unscaled time, so slowed game time does not slow the audio clock.
 */
#include "core/sound/SoundSystem.h"

#include "core/sound/Sound.h"
#include "platform/audio/SoundBank.h"

namespace LGF {

SoundSystem::SoundSystem(bool headless, const std::filesystem::path& bankPath)
{
    platform::AudioEngineOptions options;
    options.output = headless ? platform::AudioOutput::Silent : platform::AudioOutput::Auto;
    m_audio = std::make_unique<platform::AudioEngine>(platform::SoundBank::LoadFile(bankPath),
                                                      options);
    m_backend = std::make_unique<AudioEngineSoundBackend>(*m_audio);
    Sound::SetBackend(m_backend.get());
}

SoundSystem::~SoundSystem()
{
    // Another backend may have been installed since; only this system's own is removed.
    if (Sound::Backend() == m_backend.get()) Sound::SetBackend(nullptr);
}

void SoundSystem::FrameUpdate(float, float unscaledDelta) { m_audio->Update(unscaledDelta); }

} // namespace LGF
