#pragma once

#include "platform/audio/AudioDevice.h"
#include "platform/audio/EventInstanceHandle.h"
#include "platform/audio/SoundBank.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class AudioStopMode { Immediate, AllowFadeOut };

enum class PlaybackState { Invalid, Created, Playing, Stopping, Stopped };

struct AudioEngineOptions {
    AudioOutput output = AudioOutput::Auto;
    int loopbackSampleRate = 44100;
};

// Audio events over OpenAL Soft: one-shots, instances, buses muted by path and mute-all.
//
// Time: fades and instance lifetimes move with the engine's audio clock. With a device (or
// silent) the frame advances it through Update(unscaledDelta). In loopback mode the clock is
// the rendered sample time: Render(frames) advances it as it mixes, and Update(delta) renders
// delta's worth of samples and drops them, so a headless frame loop behaves as with a device.
//
// Main thread only. One engine at a time: it makes its OpenAL context current process-wide.
class AudioEngine {
public:
    explicit AudioEngine(SoundBank bank, AudioEngineOptions options = {});
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    AudioOutput Output() const { return m_output; }
    int SampleRate() const;

    bool HasEvent(const std::string& path) const;
    std::optional<double> EventSeconds(const std::string& path) const;
    std::vector<std::string> EventPaths() const;

    // Plays the event to its end; the instance frees itself. A looping event played this way
    // loops for as long as the engine lives (the crowd's background chatter).
    bool PlayOneShot(const std::string& path, float volume = 1.0f, float pitch = 1.0f);

    EventInstanceHandle CreateInstance(const std::string& path);
    bool Start(EventInstanceHandle instance);
    bool Stop(EventInstanceHandle instance, AudioStopMode mode);
    // Frees the instance now when it is not playing, else as soon as it ends.
    bool Release(EventInstanceHandle instance);
    bool SetVolume(EventInstanceHandle instance, float volume);
    bool SetPitch(EventInstanceHandle instance, float pitch);
    bool SetParameter(EventInstanceHandle instance, const std::string& name, float value);
    std::optional<float> GetVolume(EventInstanceHandle instance) const;
    std::optional<float> GetPitch(EventInstanceHandle instance) const;
    std::optional<float> GetParameter(EventInstanceHandle instance, const std::string& name) const;
    PlaybackState GetState(EventInstanceHandle instance) const;
    bool IsValid(EventInstanceHandle instance) const { return Find(instance) != nullptr; }
    std::size_t LiveInstanceCount() const;

    bool SetBusMuted(const std::string& path, bool muted);
    std::optional<bool> IsBusMuted(const std::string& path) const;
    // Silences every event; the buses keep their own mute flags underneath.
    void MuteAll(bool muted);
    bool IsAllMuted() const { return m_allMuted; }

    void Update(float unscaledDelta);
    // Loopback only (empty otherwise): the next frames of the mix, interleaved stereo.
    std::vector<float> Render(int frames);

private:
    struct LoadedEvent {
        EventDescription description;
        unsigned buffer = 0;
        double seconds = 0.0;
        std::size_t bus = 0;
    };
    struct Bus {
        std::string path;
        std::optional<std::size_t> parent;
        bool muted = false;
    };
    struct Instance {
        std::uint32_t generation = 0;
        bool live = false;
        const LoadedEvent* event = nullptr;
        unsigned source = 0;
        float volume = 1.0f;
        float pitch = 1.0f;
        std::map<std::string, float> parameters;
        PlaybackState state = PlaybackState::Created;
        float fadeLeft = 0.0f;
        double silentPlayed = 0.0;
        bool released = false;
    };

    void OpenOutput(const AudioEngineOptions& options);
    void LoadEvents(const SoundBank& bank);
    void BuildBuses(const SoundBank& bank);
    const LoadedEvent* FindEvent(const std::string& path) const;
    std::optional<std::size_t> FindBus(const std::string& path) const;
    bool BusSilenced(std::size_t bus) const;
    Instance* Find(EventInstanceHandle handle);
    const Instance* Find(EventInstanceHandle handle) const;
    Instance* FindOrLog(EventInstanceHandle handle, const char* call);
    void ApplyGain(Instance& instance) const;
    void ApplyAllGains();
    void StopNow(Instance& instance);
    void Free(Instance& instance);
    void Advance(double seconds);
    void AdvanceInstance(Instance& instance, double seconds);
    void RenderInto(float* interleavedStereo, int frames);
    bool HasOpenAl() const { return m_device != nullptr; }

    std::unique_ptr<AudioDevice> m_device;
    AudioOutput m_output = AudioOutput::Silent;
    std::map<std::string, LoadedEvent> m_events;
    std::vector<Bus> m_buses;
    std::vector<Instance> m_instances; // slot n lives at index n - 1
    std::vector<std::uint32_t> m_freeSlots;
    bool m_allMuted = false;
    double m_pendingFrames = 0.0;
    std::vector<float> m_scratch;
};

} // namespace platform
