#pragma once

#include "core/sound/SoundStopMode.h"
#include "platform/audio/EventInstanceHandle.h"

#include <string>

namespace LGF {

// The handle of one audio event instance. One made from an empty path or a failed create
// holds the empty handle, and then every operation does nothing.
class SoundInstance {
public:
    SoundInstance() = default;
    explicit SoundInstance(platform::EventInstanceHandle instance) : m_instance(instance) {}

    void SetVolume(float vol) const;
    void SetPitch(float pitch) const;
    // One of the event's named parameters (a music loop's track, say).
    void SetParameter(const std::string& name, float value) const;
    void Start() const;
    // Throws std::invalid_argument for a mode that is neither IMMEDIATE nor ALLOW_FADE_OUT.
    void Stop(SoundStopMode stopMode) const;
    void Release() const;

    bool IsEmpty() const { return m_instance.IsEmpty(); }
    platform::EventInstanceHandle Handle() const { return m_instance; }

private:
    platform::EventInstanceHandle m_instance;
};

} // namespace LGF
