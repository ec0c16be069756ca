/*
 * Opens an OpenAL output, either the system's default device or a loopback device whose mix the
 * caller pulls through Render. Both open functions finish in MakeCurrent, which creates the
 * context and hands device and context to the AudioDevice that will free them. Failures are logged
 * and give nullptr.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/log/Logger.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fmt/format.h>

namespace platform {
namespace {

template <typename Function>
Function LoopbackFunction(const char* name)
{
    // Loopback calls belong to an extension, so they are looked up by name at run time and may be
    // null.
    return reinterpret_cast<Function>(alcGetProcAddress(nullptr, name));
}

} // namespace

AudioDevice::AudioDevice(ALCdevice* device, ALCcontext* context, bool loopback, int sampleRate)
    : m_device(device), m_context(context), m_loopback(loopback), m_sampleRate(sampleRate)
{
    if (loopback) {
        // Stays null for an ordinary device, which turns Render into a no-op there.
        auto render = LoopbackFunction<LPALCRENDERSAMPLESSOFT>("alcRenderSamplesSOFT");
        m_render = reinterpret_cast<void (*)(ALCdevice*, void*, int)>(render);
    }
}

AudioDevice::~AudioDevice()
{
    // The context is released, then destroyed, then the device closed: alcCloseDevice fails while
    // the device still has a context.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(m_context);
    alcCloseDevice(m_device);
}

// Takes over the device, closing it on failure, so callers must not close it afterwards.
std::unique_ptr<AudioDevice> AudioDevice::MakeCurrent(ALCdevice* device, const int* attributes, bool loopback)
{
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        Logger::Error("Audio: Cannot create an OpenAL context");
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    ALCint rate = 0;
    // Asks for the rate actually in use, which may differ from the one requested.
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    // The constructor is private, so std::make_unique cannot call it.
    return std::unique_ptr<AudioDevice>(new AudioDevice(device, context, loopback, rate));
}

std::unique_ptr<AudioDevice> AudioDevice::OpenDevice()
{
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        Logger::Warning("Audio: No audio output device");
        return nullptr;
    }
    return MakeCurrent(device, nullptr, false);
}

std::unique_ptr<AudioDevice> AudioDevice::OpenLoopback(int sampleRate)
{
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        Logger::Warning("Audio: OpenAL has no loopback device");
        return nullptr;
    }
    auto open = LoopbackFunction<LPALCLOOPBACKOPENDEVICESOFT>("alcLoopbackOpenDeviceSOFT");
    auto supported = LoopbackFunction<LPALCISRENDERFORMATSUPPORTEDSOFT>("alcIsRenderFormatSupportedSOFT");
    ALCdevice* device = open ? open(nullptr) : nullptr;
    if (!device) {
        Logger::Warning("Audio: Cannot open the loopback device");
        return nullptr;
    }
    if (!supported || !supported(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        Logger::Warning(fmt::format("Audio: The loopback device cannot render stereo floats at {} Hz", sampleRate));
        // MakeCurrent has not taken the device yet, so it is closed here.
        alcCloseDevice(device);
        return nullptr;
    }
    // Plain stereo panning with no limiter, so what tests measure is the mix itself.
    const ALCint attributes[] = {ALC_FREQUENCY, sampleRate,
                                 ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_HRTF_SOFT, ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE,
                                 0};
    return MakeCurrent(device, attributes, true);
}

void AudioDevice::Render(float* interleavedStereo, int frames)
{
    // When this does nothing, the caller's buffer keeps its old contents.
    if (m_render && frames > 0) m_render(m_device, interleavedStereo, frames);
}

} // namespace platform
