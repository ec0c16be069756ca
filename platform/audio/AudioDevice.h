#pragma once

#include <AL/alc.h>

#include <memory>

namespace platform {

enum class AudioOutput {
    Auto,     // the system's device, else loopback, else silent
    Device,   // the system's default output (ALSOFT_DRIVERS=null gives OpenAL Soft's null output)
    Loopback, // no device: the mix is rendered on request (tests, headless runs)
    Silent,   // no OpenAL at all; calls stay valid and sounds end by their length
};

// An OpenAL device with its current context. Only one lives at a time: the context is made
// current process-wide.
class AudioDevice {
public:
    // Gives nullptr (after a log line) when the output cannot be opened.
    static std::unique_ptr<AudioDevice> OpenDevice();
    static std::unique_ptr<AudioDevice> OpenLoopback(int sampleRate);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool IsLoopback() const { return m_loopback; }
    int SampleRate() const { return m_sampleRate; }

    // Loopback only: the next frames of the mix, interleaved stereo floats.
    void Render(float* interleavedStereo, int frames);

private:
    AudioDevice(ALCdevice* device, ALCcontext* context, bool loopback, int sampleRate);
    static std::unique_ptr<AudioDevice> MakeCurrent(ALCdevice* device, const int* attributes, bool loopback);

    ALCdevice* m_device;
    ALCcontext* m_context;
    bool m_loopback;
    int m_sampleRate;
    void (*m_render)(ALCdevice*, void*, int) = nullptr;
};

} // namespace platform
