/*
 * Measures loudness, sign changes and the strength of one tone. Each measurement takes its limit
 * from End(), reads only the samples at 2 * f, and gives 0 for a window without frames.
 */
#include "support/AudioMeasure.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace testing_support {

std::size_t MixWindow::End() const
{
    const std::size_t frames = mix.size() / 2;
    // An end past the mix is cut back: 10 floats are 5 frames, so endFrame 8 gives 5.
    return endFrame == 0 || endFrame > frames ? frames : endFrame;
}

double Rms(const MixWindow& window)
{
    double sum = 0.0;
    const std::size_t end = window.End();
    for (std::size_t f = window.firstFrame; f < end; ++f) sum += double(window.mix[2 * f]) * window.mix[2 * f];
    return end > window.firstFrame ? std::sqrt(sum / double(end - window.firstFrame)) : 0.0;
}

double ZeroCrossingRate(const MixWindow& window, int sampleRate)
{
    std::size_t crossings = 0;
    const std::size_t end = window.End();
    // Zero counts as positive: 0.5, 0, -0.5 is one crossing.
    for (std::size_t f = window.firstFrame + 1; f < end; ++f)
        if ((window.mix[2 * f - 2] < 0.0f) != (window.mix[2 * f] < 0.0f)) ++crossings;
    const double seconds = double(end - window.firstFrame) / sampleRate;
    return seconds > 0.0 ? double(crossings) / seconds : 0.0;
}

double ToneAmplitude(const MixWindow& window, double frequency, int sampleRate)
{
    const double w = 2.0 * std::numbers::pi * frequency / sampleRate;
    const double coefficient = 2.0 * std::cos(w);
    double s1 = 0.0, s2 = 0.0;
    const std::size_t end = window.End();
    for (std::size_t f = window.firstFrame; f < end; ++f) {
        const double s0 = window.mix[2 * f] + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    // A sine of peak A over n frames has a root near A * n / 2, which the 2 / n below turns back
    // into A.
    const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    const double n = double(end - window.firstFrame);
    return n > 0.0 ? 2.0 * std::sqrt(std::max(0.0, power)) / n : 0.0;
}

} // namespace testing_support
