#pragma once

#include "core/sound/AudioEngineSoundBackend.h"
#include "platform/audio/AudioEngine.h"
#include "platform/engine/EngineSystem.h"

#include <filesystem>
#include <memory>

namespace LGF {

// Owns the audio engine for the life of the application, is the Sound facade's backend while
// it lives, and moves the audio clock once a frame.
class SoundSystem final : public platform::EngineSystem {
public:
    // Headless runs stay silent; a window gets the sound device, else a silent mix.
    // The sound bank is the file at `bankPath`.
    SoundSystem(bool headless, const std::filesystem::path& bankPath);
    ~SoundSystem() override;

    platform::AudioEngine& Audio() { return *m_audio; }
    void FrameUpdate(float scaledDelta, float unscaledDelta) override;

private:
    std::unique_ptr<platform::AudioEngine> m_audio;
    std::unique_ptr<AudioEngineSoundBackend> m_backend;
};

} // namespace LGF
