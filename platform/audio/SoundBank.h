#pragma once

#include "platform/audio/SynthRecipe.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// One playable event of the bank: where its sound comes from and how it is mixed.
struct EventDescription {
    std::string path;                  // "event:/General/impact"
    std::string bus = "bus:/";
    bool loop = false;
    float fadeOut = 0.0f;              // seconds a fading stop takes
    float volume = 1.0f;
    std::filesystem::path file;        // a WAV file, or empty when synthesised
    std::optional<SynthRecipe> recipe;
};

// The sound bank: event paths mapped to sounds, and the mixing buses under the master
// "bus:/". Loaded from JSON; a bad event is left out with a log line, the rest still load.
class SoundBank {
public:
    static constexpr const char* kMasterBus = "bus:/";

    SoundBank(); // no events, the master bus only

    static std::filesystem::path DefaultPath(); // <asset dir>/audio/bank.json
    static SoundBank LoadFile(const std::filesystem::path& path);
    // Relative sound files are looked up under baseDir.
    static SoundBank Parse(const std::string& text, const std::filesystem::path& baseDir);

    const EventDescription* Find(const std::string& path) const;
    const std::map<std::string, EventDescription>& Events() const { return m_events; }
    // Every bus path, the master first.
    const std::vector<std::string>& Buses() const { return m_buses; }
    int SampleRate() const { return m_sampleRate; }

    void Add(EventDescription event);
    void AddBus(const std::string& path);

private:
    std::map<std::string, EventDescription> m_events;
    std::vector<std::string> m_buses;
    int m_sampleRate = 44100;
};

} // namespace platform
