#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// Mono 16-bit samples ready for an OpenAL buffer.
struct PcmSound {
    std::vector<std::int16_t> samples;
    int sampleRate = 44100;

    double Seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
};

} // namespace platform
