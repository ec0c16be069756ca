#pragma once

#include <cstddef>
#include <vector>

namespace testing_support {

// Measurements on an interleaved stereo mix, on the left channel, between two frames.
struct MixWindow {
    const std::vector<float>& mix;
    std::size_t firstFrame = 0;
    std::size_t endFrame = 0; // 0: to the end

    std::size_t End() const;
};

double Rms(const MixWindow& window);
// Sign changes per second.
double ZeroCrossingRate(const MixWindow& window, int sampleRate);
// Amplitude of one frequency (Goertzel), about the tone's peak amplitude.
double ToneAmplitude(const MixWindow& window, double frequency, int sampleRate);

} // namespace testing_support
