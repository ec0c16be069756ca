/*
 * Renders a synth recipe into 16-bit mono samples. Mix sizes a float buffer, AddLayer expands a
 * layer into its repeated strikes, and AddStrike adds them in sample by sample through oscillator,
 * filter and envelope. Render then closes the loop seam if asked, scales the whole to a fixed peak
 * and converts it. SampleCount shares the length calculations with Render, so it can give the
 * length without making any sound. Random values come from generators seeded by the layer, and no
 * state is kept between renders.
 */
#include "platform/audio/SoundSynthesizer.h"

#include "platform/random/RandomGenerator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr float kPeak = 0.9f;
constexpr float kMaxSeconds = 30.0f; // a bad recipe must not eat the memory
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Phase is counted in cycles from 0 up to 1. The triangle goes from -1 at phase 0 to 1 at 0.5 and
// back. Noise needs memory between samples, so AddStrike makes it itself.
float Oscillator(Waveform wave, double phase, float duty)
{
    switch (wave) {
    case Waveform::Sine: return float(std::sin(kTwoPi * phase));
    case Waveform::Square: return phase < duty ? 1.0f : -1.0f;
    case Waveform::Saw: return float(2.0 * phase - 1.0);
    case Waveform::Triangle: return float(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
    case Waveform::Noise: return 0.0f;
    }
    return 0.0f;
}

float EnvelopeLevel(const Envelope& env, float duration, float t)
{
    auto attackDecaySustain = [&](float at) {
        // The strict comparisons also guard the divisions: a zero attack or decay skips its stage.
        if (at < env.attack) return at / env.attack;
        at -= env.attack;
        if (at < env.decay) return 1.0f + (env.sustain - 1.0f) * (at / env.decay);
        return env.sustain;
    };
    const float releaseStart = std::max(0.0f, duration - env.release);
    if (t < releaseStart) return attackDecaySustain(t);
    // Release falls from whatever level was reached when it began, so there is no jump. With
    // duration 1, attack 0.1, decay 0.2, sustain 0.5 and release 0.4, the level at 0.2 s is 0.75,
    // and at 0.8 s it is 0.5 * 0.5 = 0.25.
    const float fromLevel = attackDecaySustain(releaseStart);
    if (env.release <= 0.0f) return 0.0f;
    return fromLevel * std::max(0.0f, 1.0f - (t - releaseStart) / env.release);
}

float Sweep(float from, float to, SweepShape shape, float progress)
{
    // Equal ratios in equal times need both ends positive; otherwise the sweep is linear. Halfway
    // from 200 to 800 is 400 here and 500 on the straight line.
    if (shape == SweepShape::Exponential && from > 0.0f && to > 0.0f)
        return from * std::pow(to / from, progress);
    return from + (to - from) * progress;
}

// Zero-delay-feedback state-variable filter: stable while its cutoff sweeps.
class StateVariableFilter {
public:
    StateVariableFilter(const FilterSpec& filter, int sampleRate) : m_filter(filter), m_sampleRate(sampleRate) {}

    float Process(float input, float progress)
    {
        // The tangent below runs off to infinity at half the sample rate, so the cutoff is held
        // under it: 19845 Hz at 44100.
        const float nyquistSafe = 0.45f * float(m_sampleRate);
        const float cutoff = std::clamp(Sweep(m_filter.cutoff, m_filter.cutoffEnd, SweepShape::Exponential, progress),
                                        10.0f, nyquistSafe);
        const double g = std::tan(std::numbers::pi * cutoff / m_sampleRate);
        // The floor on q keeps the division finite and k at no more than about 20.
        const double k = 1.0 / std::max(0.05f, m_filter.q);
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double v3 = input - m_ic2;
        const double v1 = a1 * m_ic1 + g * a1 * v3;
        const double v2 = m_ic2 + g * v1;
        // These two values carry the filter's memory to the next sample, so samples must be fed in
        // order and separate sounds need separate filters.
        m_ic1 = 2.0 * v1 - m_ic1;
        m_ic2 = 2.0 * v2 - m_ic2;
        switch (m_filter.type) {
        case FilterType::LowPass: return float(v2);
        case FilterType::BandPass: return float(v1 * k); // unity gain at the centre
        case FilterType::HighPass: return float(input - k * v1 - v2);
        }
        return float(v2);
    }

private:
    FilterSpec m_filter;
    int m_sampleRate;
    double m_ic1 = 0.0;
    double m_ic2 = 0.0;
};

void MakeSeamless(std::vector<float>& samples, std::size_t crossfade)
{
    if (crossfade == 0) return;
    // Needs a crossfade of at most half the samples, which LoopCrossfade ensures, or head and tail
    // would overlap. With 1000 samples and a crossfade of 100, 900 remain; the new sample 0 is the
    // old sample 900, which naturally follows 899.
    const std::size_t keep = samples.size() - crossfade;
    // The head fades in under the tail's fade-out, so the end runs straight into the start.
    for (std::size_t i = 0; i < crossfade; ++i) {
        const float w = float(i) / float(crossfade);
        samples[i] = samples[i] * w + samples[keep + i] * (1.0f - w);
    }
    samples.resize(keep);
}

} // namespace

PcmSound SoundSynthesizer::Render(const SynthRecipe& recipe, bool loop) const
{
    std::vector<float> mix = Mix(recipe);
    // Done before the peak is measured, because blending head and tail changes the levels.
    if (loop) MakeSeamless(mix, LoopCrossfade(recipe, mix.size()));

    float peak = 0.0f;
    for (float s : mix) peak = std::max(peak, std::abs(s));
    // Layer gains therefore set the balance between layers, not the final loudness: a mix peaking
    // at 1.8 is halved. A silent mix gets scale 0 instead of a division by zero.
    const float scale = peak > 0.0f ? kPeak / peak : 0.0f;

    PcmSound pcm;
    pcm.sampleRate = m_sampleRate;
    pcm.samples.reserve(mix.size());
    for (float s : mix)
        pcm.samples.push_back(std::int16_t(std::lround(std::clamp(s * scale, -1.0f, 1.0f) * 32767.0f)));
    return pcm;
}

std::vector<float> SoundSynthesizer::Mix(const SynthRecipe& recipe) const
{
    std::vector<float> mix(MixLength(recipe), 0.0f);
    for (const SynthLayer& layer : recipe.layers) AddLayer(layer, mix);
    return mix;
}

std::size_t SoundSynthesizer::SampleCount(const SynthRecipe& recipe, bool loop) const
{
    const std::size_t mixed = MixLength(recipe);
    // At 44100 Hz, a 2 s recipe with a 0.5 s crossfade gives 88200 - 22050 = 66150 samples, or 1.5
    // s.
    return loop ? mixed - LoopCrossfade(recipe, mixed) : mixed;
}

std::size_t SoundSynthesizer::MixLength(const SynthRecipe& recipe) const
{
    return std::size_t(std::ceil(RecipeSeconds(recipe) * m_sampleRate));
}

// The seam's fade takes at most half the sound.
std::size_t SoundSynthesizer::LoopCrossfade(const SynthRecipe& recipe, std::size_t mixLength) const
{
    return std::min(std::size_t(recipe.loopCrossfade * m_sampleRate), mixLength / 2);
}

float SoundSynthesizer::RecipeSeconds(const SynthRecipe& recipe) const
{
    // A set duration wins even when layers run longer; AddStrike cuts them off at the end of the
    // buffer.
    if (recipe.duration > 0.0f) return std::min(recipe.duration, kMaxSeconds);
    float end = 0.0f;
    for (const SynthLayer& layer : recipe.layers) {
        const RepeatSpec& r = layer.repeat;
        // Allows for the largest possible jitter. Count 3, interval 0.2, jitter 0.05, delay 0.1
        // and duration 0.3 end at 0.1 + 0.45 + 0.3 = 0.85 s.
        const float lastStrike = float(std::max(0, r.count - 1)) * r.interval + std::max(0.0f, r.jitter);
        end = std::max(end, layer.delay + lastStrike + layer.duration);
    }
    return std::min(end, kMaxSeconds);
}

void SoundSynthesizer::AddLayer(const SynthLayer& layer, std::vector<float>& mix) const
{
    RandomGenerator random(std::int32_t(layer.seed));
    const RepeatSpec& r = layer.repeat;
    for (int strike = 0; strike < std::max(1, r.count); ++strike) {
        // The order of the draws is part of the sound: swapping them, or adding one, changes what
        // a given seed produces. A zero jitter draws nothing.
        const float shift = r.jitter > 0.0f ? random.Range(0.0f, r.jitter) : 0.0f;
        const float cut = r.gainJitter > 0.0f ? random.Range(0.0f, r.gainJitter) : 0.0f;
        const float gain = std::max(0.0f, layer.gain * (1.0f - cut) + r.gainStep * float(strike));
        // pitchStep is in semitones, so 12 doubles the frequency with each strike.
        const float ratio = std::pow(2.0f, r.pitchStep * float(strike) / 12.0f);
        AddStrike(layer, layer.delay + r.interval * float(strike) + shift, ratio, gain, mix);
    }
}

void SoundSynthesizer::AddStrike(const SynthLayer& layer, float start, float pitchRatio, float gain,
                                 std::vector<float>& mix) const
{
    if (layer.duration <= 0.0f || gain <= 0.0f) return;
    // Mixing the start time in milliseconds into the seed gives strikes of one layer different
    // noise.
    RandomGenerator noise(std::int32_t(layer.seed * 7919u + std::uint32_t(start * 1000.0f)));
    std::optional<StateVariableFilter> filter;
    if (layer.filter) filter.emplace(*layer.filter, m_sampleRate);

    const std::size_t first = std::size_t(std::max(0.0f, start) * m_sampleRate);
    const std::size_t count = std::size_t(layer.duration * m_sampleRate);
    const double dt = 1.0 / m_sampleRate;
    double phase = 0.0;
    float held = 0.0f;
    // The second test drops whatever would run past the end of the mix.
    for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
        const float t = float(double(i) * dt);
        const float progress = t / layer.duration;
        float frequency = Sweep(layer.frequency, layer.frequencyEnd, layer.sweep, progress) * pitchRatio;
        if (layer.vibrato.rate > 0.0f)
            frequency *= 1.0f + layer.vibrato.depth * float(std::sin(kTwoPi * layer.vibrato.rate * t));

        const double before = phase;
        // Phase is accumulated instead of computed from t, so sweeps and vibrato bend the pitch
        // without jumps. A negative frequency is held at 0, as a phase running backwards would
        // look like a new cycle to the noise branch.
        phase += std::max(0.0f, frequency) * dt;
        phase -= std::floor(phase);
        float value;
        if (layer.wave == Waveform::Noise) {
            // Sample-and-hold: a fresh value each cycle (every sample for white noise).
            if (layer.frequency <= 0.0f || phase < before || i == 0) held = noise.Range(-1.0f, 1.0f);
            value = held;
        } else {
            value = Oscillator(layer.wave, phase, layer.duty);
        }
        // Filtering comes before the envelope, so the filter's ringing fades out with the strike.
        if (filter) value = filter->Process(value, progress);

        float level = EnvelopeLevel(layer.envelope, layer.duration, t);
        // Starts at full level and dips to 1 - depth halfway through a cycle: a depth of 0.4
        // swings between 1 and 0.6.
        if (layer.tremolo.rate > 0.0f)
            level *= 1.0f - layer.tremolo.depth * 0.5f * (1.0f - float(std::cos(kTwoPi * layer.tremolo.rate * t)));
        // Overlapping strikes and layers add up and may pass 1; Render's scaling brings the peak
        // back.
        mix[first + i] += value * level * gain;
    }
}

} // namespace platform
