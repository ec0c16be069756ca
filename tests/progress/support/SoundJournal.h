/*
 * Acts as the backend of the sound facade and turns calls into lines of text that a test can
 * search. It registers itself when made and withdraws when destroyed.
 */
#pragma once

#include "core/sound/Sound.h"
#include "core/sound/SoundBackend.h"

#include <string>
#include <vector>

namespace progress_tests {

// Writes down what the sound facade plays and mutes, while it is the facade's backend.
class SoundJournal final : public LGF::SoundBackend {
public:
    SoundJournal() { LGF::Sound::SetBackend(this); }
    ~SoundJournal() override
    {
        // Withdraws only if it is still the current backend, so destroying an older journal does
        // not unhook a newer one.
        if (LGF::Sound::Backend() == this) LGF::Sound::SetBackend(nullptr);
    }

    std::vector<std::string> lines;

    bool HasEvent(const std::string&) const override { return true; }
    bool PlayOneShot(const std::string& path) override
    {
        lines.push_back("play " + path);
        return true;
    }
    Handle CreateInstance(const std::string& path) override
    {
        lines.push_back("create " + path);
        // The handle carries no identity, and starting, stopping or releasing an instance leaves
        // no line; only its creation shows.
        return {};
    }
    void Start(Handle) override {}
    void Stop(Handle, LGF::SoundStopMode) override {}
    void Release(Handle) override {}
    void SetVolume(Handle, float) override {}
    void SetPitch(Handle, float) override {}
    void SetBusMuted(const std::string& bus, bool muted) override { lines.push_back((muted ? "mute " : "unmute ") + bus); }
    void MuteAll(bool muted) override { lines.push_back(muted ? "mute all" : "unmute all"); }
};

} // namespace progress_tests
