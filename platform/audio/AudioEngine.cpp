/*
 * Plays named sound events through OpenAL, or just keeps time for them when there is no output.
 * Construction opens an output, lists the buses and turns the bank's events into buffers; callers
 * then hold slot-and-generation handles to instances, which carry their own source, volume, pitch
 * and state. Control calls change an instance and push the result to its source, while Update or
 * Render moves the clock that runs fades and notices sounds that have ended. An instance's slot
 * returns to a free list once it is released and no longer playing, and the generation then tells
 * stale handles from new ones.
 */
#include "platform/audio/AudioEngine.h"

#include "platform/audio/SoundSynthesizer.h"
#include "platform/audio/WavReader.h"
#include "platform/log/Logger.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Instances advance once per chunk, so a loopback fade changes its gain in steps of this size and
// an ended sound is noticed at a chunk's edge.
constexpr int kRenderChunkFrames = 256; // the loopback clock's step: about 6 ms at 44.1 kHz
// Stays above zero because a silent instance gains played time in proportion to its pitch, and at
// pitch 0 it would not reach its end.
constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 8.0f;
constexpr float kMaxUpdateSeconds = 1.0f; // a stalled frame must not render minutes of audio

const char* OutputName(AudioOutput output)
{
    switch (output) {
    case AudioOutput::Auto: return "auto";
    case AudioOutput::Device: return "device";
    case AudioOutput::Loopback: return "loopback";
    case AudioOutput::Silent: return "silent";
    }
    return "?";
}

// A recipe wins over a file. The error text is handed to the file reader alone, so a recipe that
// renders nothing leaves it empty.
std::optional<PcmSound> LoadSound(const EventDescription& event, int sampleRate, std::string& error)
{
    if (event.recipe) return SoundSynthesizer(sampleRate).Render(*event.recipe, event.loop);
    return WavReader::Read(event.file, error);
}

// With no output nothing is heard, so a recipe's length is all its event needs: rendering every
// recipe would be most of a headless start-up.
double SilentSeconds(const SynthRecipe& recipe, bool loop, int sampleRate)
{
    // SampleCount takes off the same loop crossfade as a real render, so an event reports the same
    // length with and without an output.
    return sampleRate > 0 ? double(SoundSynthesizer(sampleRate).SampleCount(recipe, loop)) / sampleRate : 0.0;
}

// A bus mixes into the nearest listed bus above it by path; "bus:/general" into the master.
std::optional<std::size_t> ParentBusIndex(const std::vector<std::string>& paths, const std::string& path)
{
    constexpr std::size_t kMasterSlash = 4; // "bus:/"
    if (path == SoundBank::kMasterBus) return std::nullopt;
    std::string parent = path;
    for (;;) {
        // Drops one path step per turn: "bus:/General/ui" becomes "bus:/General", and if that is
        // not listed the next slash found is the one at index 4, which yields index 0, the master.
        // The path shrinks on each turn, so the search ends and no bus can become its own
        // ancestor.
        const std::size_t slash = parent.find_last_of('/');
        if (slash == std::string::npos || slash <= kMasterSlash) return 0;
        parent.erase(slash);
        const auto found = std::find(paths.begin(), paths.end(), parent);
        if (found != paths.end()) return std::size_t(found - paths.begin());
    }
}

} // namespace

AudioEngine::AudioEngine(SoundBank bank, AudioEngineOptions options)
{
    // The order matters: LoadEvents asks whether OpenAL is there to decide between rendering and
    // measuring, and it resolves bus names against the list that BuildBuses fills.
    OpenOutput(options);
    BuildBuses(bank);
    LoadEvents(bank);
}

AudioEngine::~AudioEngine()
{
    if (!HasOpenAl()) return;
    // Sources go before buffers because OpenAL refuses to delete a buffer still attached to a
    // source, and both must go while the device's context exists.
    for (Instance& instance : m_instances)
        if (instance.live) alDeleteSources(1, &instance.source);
    for (auto& [path, event] : m_events) alDeleteBuffers(1, &event.buffer);
    m_device.reset();
}

void AudioEngine::OpenOutput(const AudioEngineOptions& options)
{
    const AudioOutput wanted = options.output;
    // A wanted device falls back to loopback and then to silence; a wanted loopback falls back to
    // silence; Silent opens nothing.
    if (wanted == AudioOutput::Device || wanted == AudioOutput::Auto) m_device = AudioDevice::OpenDevice();
    if (!m_device && wanted != AudioOutput::Silent) m_device = AudioDevice::OpenLoopback(options.loopbackSampleRate);
    m_output = !m_device ? AudioOutput::Silent : m_device->IsLoopback() ? AudioOutput::Loopback : AudioOutput::Device;
    // Missing an explicitly requested output is a warning, while Auto settling for less than a
    // device is just information.
    if (m_output != wanted && wanted != AudioOutput::Auto)
        Logger::Warning(fmt::format("Audio: Wanted {} output, using {}", OutputName(wanted), OutputName(m_output)));
    else if (wanted == AudioOutput::Auto && m_output != AudioOutput::Device)
        Logger::Info(fmt::format("Audio: No audio device; using {} output", OutputName(m_output)));
}

int AudioEngine::SampleRate() const { return m_device ? m_device->SampleRate() : 0; }

void AudioEngine::BuildBuses(const SoundBank& bank)
{
    const std::vector<std::string>& paths = bank.Buses();
    // Parents are looked up in the bank's complete list, so a child may be listed before its
    // parent. m_buses keeps the same order, which makes the index valid in both.
    for (const std::string& path : paths) m_buses.push_back({path, ParentBusIndex(paths, path), false});
}

void AudioEngine::LoadEvents(const SoundBank& bank)
{
    for (const auto& [path, description] : bank.Events()) {
        std::string error;
        std::optional<PcmSound> pcm;
        double seconds = 0.0;
        // A file still has to be read when silent, since its length is known only from its
        // samples.
        if (!HasOpenAl() && description.recipe) {
            seconds = SilentSeconds(*description.recipe, description.loop, bank.SampleRate());
        } else {
            pcm = LoadSound(description, bank.SampleRate(), error);
            seconds = pcm ? pcm->Seconds() : 0.0;
        }
        if (seconds <= 0.0) {
            // A recipe or a decoded file that gets here has zero length; otherwise the file could
            // not be read and the reader's error says why.
            Logger::Error(fmt::format("Audio: No sound for {}: {}", path, pcm || description.recipe ? "it is empty" : error));
            continue;
        }
        // Index 0 is the master, which the bank puts first, so an event with an unlisted bus still
        // plays there.
        LoadedEvent event{description, 0, seconds, FindBus(description.bus).value_or(0)};
        if (pcm && HasOpenAl()) {
            // Clears any older error, so the check after the upload speaks for these calls alone.
            alGetError();
            alGenBuffers(1, &event.buffer);
            alBufferData(event.buffer, AL_FORMAT_MONO16, pcm->samples.data(),
                         ALsizei(pcm->samples.size() * sizeof(std::int16_t)), pcm->sampleRate);
            if (alGetError() != AL_NO_ERROR) {
                Logger::Error(fmt::format("Audio: OpenAL refused the sound of {}", path));
                // The event is left out entirely, so later calls treat its path as unknown. If no
                // buffer was generated the name is still 0, which OpenAL ignores on deletion.
                alDeleteBuffers(1, &event.buffer);
                continue;
            }
        }
        // Instances keep pointers to these entries. A std::map does not move its nodes and events
        // are added during construction alone, so the pointers hold for the engine's life.
        m_events.emplace(path, std::move(event));
    }
}

bool AudioEngine::HasEvent(const std::string& path) const { return m_events.count(path) != 0; }

std::optional<double> AudioEngine::EventSeconds(const std::string& path) const
{
    const LoadedEvent* event = FindEvent(path);
    return event ? std::optional<double>(event->seconds) : std::nullopt;
}

std::vector<std::string> AudioEngine::EventPaths() const
{
    std::vector<std::string> paths;
    for (const auto& [path, event] : m_events) paths.push_back(path);
    return paths;
}

const AudioEngine::LoadedEvent* AudioEngine::FindEvent(const std::string& path) const
{
    const auto found = m_events.find(path);
    return found == m_events.end() ? nullptr : &found->second;
}

bool AudioEngine::PlayOneShot(const std::string& path, float volume, float pitch)
{
    const EventInstanceHandle instance = CreateInstance(path);
    if (instance.IsEmpty()) return false;
    // Both are set before Start so that the first samples heard already have the right level and
    // pitch. On a refused value the instance has not started, so Release frees it at once.
    if (!SetVolume(instance, volume) || !SetPitch(instance, pitch)) {
        Release(instance);
        return false;
    }
    Start(instance);
    // Must follow Start: releasing an instance still in the Created state would free it before it
    // played. Now it just marks the instance to be freed when the sound ends.
    Release(instance);
    return true;
}

EventInstanceHandle AudioEngine::CreateInstance(const std::string& path)
{
    const LoadedEvent* event = FindEvent(path);
    if (!event) {
        Logger::Warning(fmt::format("Audio: Unknown event {}", path));
        return {};
    }
    // Stays 0 without OpenAL; the instance is then timed by Advance instead of by a source.
    unsigned source = 0;
    if (HasOpenAl()) {
        alGetError();
        alGenSources(1, &source);
        // Returns before a slot is taken, so running out of sources leaves the instance list as it
        // was.
        if (alGetError() != AL_NO_ERROR) {
            Logger::Warning(fmt::format("Audio: No free voice for {}", path));
            return {};
        }
        alSourcei(source, AL_BUFFER, ALint(event->buffer));
        alSourcei(source, AL_LOOPING, event->description.loop ? AL_TRUE : AL_FALSE);
        // Placed at the listener with no rolloff, so distance does not change the level and gain
        // alone decides the loudness.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    }
    std::uint32_t slot;
    // Freed slots are reused first, so the list grows only to the largest number of instances
    // alive at once.
    if (!m_freeSlots.empty()) {
        slot = m_freeSlots.back();
        m_freeSlots.pop_back();
    } else {
        // Growing the vector can move the instances, so an Instance pointer must not be kept
        // across a create; callers hold handles instead. Slots start at 1, leaving 0 for the empty
        // handle.
        m_instances.emplace_back();
        slot = std::uint32_t(m_instances.size());
    }
    Instance& instance = m_instances[slot - 1];
    // The generation outlives the reset of the slot. If handle {1, 1} is freed and slot 1 is
    // reused, the new handle is {1, 2} and the old one no longer matches.
    const std::uint32_t generation = instance.generation + 1;
    instance = Instance{};
    instance.generation = generation;
    instance.live = true;
    instance.event = event;
    instance.source = source;
    ApplyGain(instance);
    return {slot, generation};
}

bool AudioEngine::Start(EventInstanceHandle handle)
{
    Instance* instance = FindOrLog(handle, "Start");
    if (!instance) return false;
    // Leaving Stopping cancels a running fade, and the ApplyGain below then restores the full
    // level. It also works on a stopped instance that was not released.
    instance->state = PlaybackState::Playing;
    instance->fadeLeft = 0.0f;
    // Mirrors the source's restart from the top for the silent clock.
    instance->silentPlayed = 0.0;
    ApplyGain(*instance);
    if (HasOpenAl()) alSourcePlay(instance->source); // restarts a playing source from the top
    return true;
}

bool AudioEngine::Stop(EventInstanceHandle handle, AudioStopMode mode)
{
    Instance* instance = FindOrLog(handle, "Stop");
    if (!instance) return false;
    // Stopping something that is not sounding succeeds and changes nothing.
    if (instance->state != PlaybackState::Playing && instance->state != PlaybackState::Stopping) return true;
    const float fadeOut = instance->event->description.fadeOut;
    // An immediate stop also cuts short a fade in progress. If the instance was released, StopNow
    // frees it and the handle is dead on return.
    if (mode == AudioStopMode::Immediate || fadeOut <= 0.0f) {
        // A second fading stop falls through both branches, so the first fade keeps its remaining
        // time instead of starting again.
        StopNow(*instance);
    } else if (instance->state == PlaybackState::Playing) {
        instance->state = PlaybackState::Stopping;
        instance->fadeLeft = fadeOut;
    }
    return true;
}

bool AudioEngine::Release(EventInstanceHandle handle)
{
    Instance* instance = FindOrLog(handle, "Release");
    if (!instance) return false;
    // A playing or fading instance keeps its handle usable after this; StopNow sees the flag and
    // frees it at the end.
    instance->released = true;
    if (instance->state == PlaybackState::Created || instance->state == PlaybackState::Stopped) Free(*instance);
    return true;
}

bool AudioEngine::SetVolume(EventInstanceHandle handle, float volume)
{
    Instance* instance = FindOrLog(handle, "SetVolume");
    if (!instance) return false;
    if (!std::isfinite(volume)) {
        Logger::Warning(fmt::format("Audio: Volume {} refused for {}", volume, instance->event->description.path));
        return false;
    }
    // Negative volumes become 0. There is no upper limit here, and the event's own volume is
    // multiplied in later by ApplyGain.
    instance->volume = std::max(0.0f, volume);
    ApplyGain(*instance);
    return true;
}

bool AudioEngine::SetPitch(EventInstanceHandle handle, float pitch)
{
    Instance* instance = FindOrLog(handle, "SetPitch");
    if (!instance) return false;
    if (!std::isfinite(pitch)) {
        Logger::Warning(fmt::format("Audio: Pitch {} refused for {}", pitch, instance->event->description.path));
        return false;
    }
    // The clamped value is the one stored, so GetPitch returns 8 after a request for 20.
    instance->pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    if (HasOpenAl()) alSourcef(instance->source, AL_PITCH, instance->pitch);
    return true;
}

bool AudioEngine::SetParameter(EventInstanceHandle handle, const std::string& name, float value)
{
    Instance* instance = FindOrLog(handle, "SetParameter");
    if (!instance) return false;
    if (name.empty() || !std::isfinite(value)) {
        Logger::Warning(fmt::format("Audio: Parameter '{}' = {} refused", name, value));
        return false;
    }
    // Values belong to the instance and survive Stop and Start; Free clears them.
    instance->parameters[name] = value;
    return true;
}

std::optional<float> AudioEngine::GetVolume(EventInstanceHandle handle) const
{
    const Instance* instance = Find(handle);
    return instance ? std::optional<float>(instance->volume) : std::nullopt;
}

std::optional<float> AudioEngine::GetPitch(EventInstanceHandle handle) const
{
    const Instance* instance = Find(handle);
    return instance ? std::optional<float>(instance->pitch) : std::nullopt;
}

std::optional<float> AudioEngine::GetParameter(EventInstanceHandle handle, const std::string& name) const
{
    const Instance* instance = Find(handle);
    if (!instance) return std::nullopt;
    const auto found = instance->parameters.find(name);
    return found == instance->parameters.end() ? std::nullopt : std::optional<float>(found->second);
}

PlaybackState AudioEngine::GetState(EventInstanceHandle handle) const
{
    // Uses the quiet lookup, so polling a handle until its sound has ended and been freed gives
    // Invalid without a log line.
    const Instance* instance = Find(handle);
    return instance ? instance->state : PlaybackState::Invalid;
}

std::size_t AudioEngine::LiveInstanceCount() const
{
    // Counts created and stopped instances too, as long as they have not been freed.
    return std::size_t(std::count_if(m_instances.begin(), m_instances.end(), [](const Instance& i) { return i.live; }));
}

std::optional<std::size_t> AudioEngine::FindBus(const std::string& path) const
{
    for (std::size_t i = 0; i < m_buses.size(); ++i)
        if (m_buses[i].path == path) return i;
    return std::nullopt;
}

bool AudioEngine::SetBusMuted(const std::string& path, bool muted)
{
    const std::optional<std::size_t> bus = FindBus(path);
    if (!bus) {
        Logger::Warning(fmt::format("Audio: Unknown bus {}", path));
        return false;
    }
    m_buses[*bus].muted = muted;
    // Gains are pushed to the sources here, so a mute is heard without waiting for Update. Muted
    // sounds go on playing and can end meanwhile.
    ApplyAllGains();
    return true;
}

std::optional<bool> AudioEngine::IsBusMuted(const std::string& path) const
{
    const std::optional<std::size_t> bus = FindBus(path);
    return bus ? std::optional<bool>(m_buses[*bus].muted) : std::nullopt;
}

void AudioEngine::MuteAll(bool muted)
{
    m_allMuted = muted;
    ApplyAllGains();
}

bool AudioEngine::BusSilenced(std::size_t bus) const
{
    // Walks from the bus up to the master, which has no parent, so muting "bus:/General" also
    // silences "bus:/General/ui" without touching the child's own flag.
    for (std::optional<std::size_t> at = bus; at; at = m_buses[*at].parent)
        if (m_buses[*at].muted) return true;
    return false;
}

AudioEngine::Instance* AudioEngine::Find(EventInstanceHandle handle)
{
    // Slot n is index n - 1, so a slot equal to the size is still valid.
    if (handle.IsEmpty() || handle.slot > m_instances.size()) return nullptr;
    Instance& instance = m_instances[handle.slot - 1];
    return instance.live && instance.generation == handle.generation ? &instance : nullptr;
}

const AudioEngine::Instance* AudioEngine::Find(EventInstanceHandle handle) const
{
    // Casting const away is sound here because the other overload changes nothing, and the result
    // is const again.
    return const_cast<AudioEngine*>(this)->Find(handle);
}

AudioEngine::Instance* AudioEngine::FindOrLog(EventInstanceHandle handle, const char* call)
{
    Instance* instance = Find(handle);
    // The empty handle stands for a sound that failed to load: its failure was logged already.
    if (!instance && !handle.IsEmpty()) Logger::Warning(fmt::format("Audio: {} on a freed event instance", call));
    return instance;
}

void AudioEngine::ApplyGain(Instance& instance) const
{
    if (!HasOpenAl()) return;
    float gain = instance.event->description.volume * instance.volume;
    // The division is safe from zero because Stop enters Stopping only with a positive fadeOut.
    // With a fadeOut of 2 s and 1.5 s left, the gain is multiplied by 0.75.
    if (instance.state == PlaybackState::Stopping) gain *= instance.fadeLeft / instance.event->description.fadeOut;
    // Comes last so that a mute overrides the fade and both volumes.
    if (m_allMuted || BusSilenced(instance.event->bus)) gain = 0.0f;
    alSourcef(instance.source, AL_GAIN, gain);
}

void AudioEngine::ApplyAllGains()
{
    for (Instance& instance : m_instances)
        if (instance.live) ApplyGain(instance);
}

void AudioEngine::StopNow(Instance& instance)
{
    if (HasOpenAl()) alSourceStop(instance.source);
    instance.state = PlaybackState::Stopped;
    instance.fadeLeft = 0.0f;
    // Freeing comes last, after the source is stopped and the state is settled. Callers must not
    // use the instance's source afterwards.
    if (instance.released) Free(instance);
}

void AudioEngine::Free(Instance& instance)
{
    if (HasOpenAl()) alDeleteSources(1, &instance.source);
    // The entry stays in the vector, so loops over m_instances can free as they go. Its generation
    // is kept for the next user of the slot.
    instance.live = false;
    instance.source = 0;
    instance.parameters.clear();
    // Turns the address back into a slot number, index 2 giving slot 3, so the argument must be an
    // element of m_instances.
    m_freeSlots.push_back(std::uint32_t(&instance - m_instances.data()) + 1);
}

void AudioEngine::Update(float unscaledDelta)
{
    if (!std::isfinite(unscaledDelta) || unscaledDelta <= 0.0f) return;
    const double seconds = std::min(unscaledDelta, kMaxUpdateSeconds);
    if (m_output != AudioOutput::Loopback) {
        Advance(seconds);
        return;
    }
    // Carries the fraction of a frame between calls so the clock does not drift. At 44100 Hz a
    // delta of 1/144 s is about 306.25 frames: 306 are rendered, in chunks of 256 and 50, and
    // about 0.25 waits for the next call.
    m_pendingFrames += seconds * SampleRate();
    const int frames = int(m_pendingFrames);
    m_pendingFrames -= frames;
    m_scratch.resize(std::size_t(kRenderChunkFrames) * 2);
    for (int done = 0; done < frames; done += kRenderChunkFrames) {
        const int chunk = std::min(kRenderChunkFrames, frames - done);
        RenderInto(m_scratch.data(), chunk);
    }
}

std::vector<float> AudioEngine::Render(int frames)
{
    // Advances the same clock as Update, so a caller that uses both moves time forward twice.
    if (m_output != AudioOutput::Loopback || frames <= 0) return {};
    std::vector<float> mix(std::size_t(frames) * 2);
    for (int done = 0; done < frames; done += kRenderChunkFrames)
        RenderInto(mix.data() + std::size_t(done) * 2, std::min(kRenderChunkFrames, frames - done));
    return mix;
}

void AudioEngine::RenderInto(float* interleavedStereo, int frames)
{
    // Mixing comes before advancing, so the source states that Advance reads already include this
    // chunk, and a changed fade gain is heard from the next one.
    m_device->Render(interleavedStereo, frames);
    Advance(double(frames) / SampleRate());
}

void AudioEngine::Advance(double seconds)
{
    for (Instance& instance : m_instances)
        if (instance.live) AdvanceInstance(instance, seconds);
}

void AudioEngine::AdvanceInstance(Instance& instance, double seconds)
{
    if (instance.state == PlaybackState::Stopping) {
        instance.fadeLeft -= float(seconds);
        if (instance.fadeLeft <= 0.0f) {
            StopNow(instance);
            // A released instance has just been freed, so going on to ApplyGain would touch a
            // deleted source.
            return;
        }
        ApplyGain(instance);
    }
    if (instance.state != PlaybackState::Playing && instance.state != PlaybackState::Stopping) return;
    bool ended;
    if (HasOpenAl()) {
        // Starts as playing, so a query that writes nothing does not end the instance. A looping
        // source does not stop by itself, and a fading one can run out before its fade does.
        ALint sourceState = AL_PLAYING;
        alGetSourcei(instance.source, AL_SOURCE_STATE, &sourceState);
        ended = sourceState == AL_STOPPED;
    } else {
        // Pitch shortens the playing time as it does on a real source: a 2 s sound at pitch 2 ends
        // after 1 s of clock.
        instance.silentPlayed += seconds * instance.pitch;
        ended = !instance.event->description.loop && instance.silentPlayed >= instance.event->seconds;
    }
    if (ended) StopNow(instance);
}

} // namespace platform
