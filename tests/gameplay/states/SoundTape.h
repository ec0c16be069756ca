/*
 * Records sound calls so that a test can look them up afterwards by path. Constructing the object
 * makes it the backend behind LGF::Sound, and one-shots and started instances then land in one
 * shared list in play order. An instance is copied into that list on Start, so its volume and
 * pitch must be set before then to show up there. Nothing is ever removed from the lists or the
 * instance map.
 */
#pragma once

#include "core/sound/Sound.h"
#include "core/sound/SoundBackend.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace game_tests {

// Writes down every sound the facade plays with its volume and pitch, and the remembered
// instances that are stopped, while it is the facade's backend.
class SoundTape final : public LGF::SoundBackend {
public:
    struct Played {
        std::string path;
        float volume = 1.0f;
        float pitch = 1.0f;
    };

    SoundTape() { LGF::Sound::SetBackend(this); }
    ~SoundTape() override
    {
        // Another backend may have been set since, and that one must stay in place.
        if (LGF::Sound::Backend() == this) LGF::Sound::SetBackend(nullptr);
    }

    std::vector<Played> played;
    std::vector<std::string> stopped;

    int Count(const std::string& path) const
    {
        return static_cast<int>(std::count_if(played.begin(), played.end(), [&](const Played& p) { return p.path == path; }));
    }
    // The pointer goes into `played`, so use it before the next sound is recorded.
    const Played* Last(const std::string& path) const
    {
        for (auto it = played.rbegin(); it != played.rend(); ++it)
            if (it->path == path) return &*it;
        return nullptr;
    }
    // Index of the first play of `path` at or after `from`; -1 when none.
    int IndexOf(const std::string& path, int from = 0) const
    {
        for (int i = std::max(from, 0); i < static_cast<int>(played.size()); ++i)
            if (played[static_cast<std::size_t>(i)].path == path) return i;
        return -1;
    }

    bool HasEvent(const std::string&) const override { return true; }
    bool PlayOneShot(const std::string& path) override
    {
        played.push_back({path});
        return true;
    }
    Handle CreateInstance(const std::string& path) override
    {
        // Slots count from 1, so slot 0 is not handed out.
        const Handle handle{++m_nextSlot, 1};
        m_instances[handle.slot] = {path};
        return handle;
    }
    void Start(Handle instance) override
    {
        if (auto it = m_instances.find(instance.slot); it != m_instances.end()) played.push_back(it->second);
    }
    void Stop(Handle instance, LGF::SoundStopMode) override
    {
        // Noted even when the instance was never started.
        if (auto it = m_instances.find(instance.slot); it != m_instances.end()) stopped.push_back(it->second.path);
    }
    // The instance stays in the map, so its handle still works after a release.
    void Release(Handle) override {}
    void SetVolume(Handle instance, float volume) override
    {
        if (auto it = m_instances.find(instance.slot); it != m_instances.end()) it->second.volume = volume;
    }
    void SetPitch(Handle instance, float pitch) override
    {
        if (auto it = m_instances.find(instance.slot); it != m_instances.end()) it->second.pitch = pitch;
    }
    void SetBusMuted(const std::string&, bool) override {}
    void MuteAll(bool) override {}

private:
    std::uint32_t m_nextSlot = 0;
    std::map<std::uint32_t, Played> m_instances;
};

} // namespace game_tests
