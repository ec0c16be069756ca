/*
 * Translates the facade's stop mode into the audio engine's; a mode other than IMMEDIATE lets the
 * sound fade out.
 */
#include "core/sound/AudioEngineSoundBackend.h"

namespace LGF {

void AudioEngineSoundBackend::Stop(Handle instance, SoundStopMode mode)
{
    const auto engineMode =
        mode == SoundStopMode::IMMEDIATE ? platform::AudioStopMode::Immediate : platform::AudioStopMode::AllowFadeOut;
    m_engine.Stop(instance, engineMode);
}

} // namespace LGF
