#pragma once

#include "core/sound/SoundStopMode.h"
#include "platform/audio/EventInstanceHandle.h"

#include <string>

namespace LGF {

// The audio event engine as the sound facade uses it. The game runs it over the platform's
// audio engine; tests put a recorder here to see which calls a sound makes.
class SoundBackend {
public:
    using Handle = platform::EventInstanceHandle;

    virtual ~SoundBackend() = default;
    virtual bool HasEvent(const std::string& path) const = 0;
    virtual bool PlayOneShot(const std::string& path) = 0;
    virtual Handle CreateInstance(const std::string& path) = 0;
    virtual void Start(Handle instance) = 0;
    virtual void Stop(Handle instance, SoundStopMode mode) = 0;
    virtual void Release(Handle instance) = 0;
    virtual void SetVolume(Handle instance, float volume) = 0;
    virtual void SetPitch(Handle instance, float pitch) = 0;
    // Backends without event parameters ignore them.
    virtual void SetParameter(Handle /*instance*/, const std::string& /*name*/, float /*value*/) {}
    virtual void SetBusMuted(const std::string& bus, bool muted) = 0;
    virtual void MuteAll(bool muted) = 0;
};

} // namespace LGF
