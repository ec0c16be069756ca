/*
 * Tests the synthesizer's arithmetic directly, without an engine or a device. Recipes are built
 * from plain layers at a low rate and judged by zero crossings for frequency and by RMS for level,
 * over chosen stretches of time. Mix gives the float sum with its levels intact, Render gives
 * peak-normalised integer samples, and SampleCount must predict how many of those there are.
 */
#include "platform/audio/SoundSynthesizer.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

namespace {

constexpr int kRate = 8000;

// A layer without sweep or shape: both frequencies are equal, and the envelope (attack, decay,
// sustain level, release) stays at 1. Tests then change the fields they are about.
SynthLayer Layer(Waveform wave, float frequency, float seconds)
{
    SynthLayer layer;
    layer.wave = wave;
    layer.frequency = layer.frequencyEnd = frequency;
    layer.duration = seconds;
    layer.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
    return layer;
}

std::vector<float> Mix(std::vector<SynthLayer> layers)
{
    SynthRecipe recipe;
    recipe.layers = std::move(layers);
    return SoundSynthesizer(kRate).Mix(recipe);
}

// Counts sign changes between neighbours, two per cycle, so 100 Hz gives 200. Zero counts as
// positive, so passing through an exact 0 is still one crossing. The loop starts one sample late
// because it looks back.
double CrossingsPerSecond(const std::vector<float>& s, double from, double to)
{
    int crossings = 0;
    for (std::size_t i = std::size_t(from * kRate) + 1; i < std::size_t(to * kRate); ++i)
        if ((s[i - 1] < 0.0f) != (s[i] < 0.0f)) ++crossings;
    return crossings / (to - from);
}

double Rms(const std::vector<float>& s, double from, double to)
{
    double sum = 0.0;
    const std::size_t a = std::size_t(from * kRate), b = std::size_t(to * kRate);
    for (std::size_t i = a; i < b; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(b - a));
}

} // namespace

TEST(SoundSynthesizer, EachWaveformRunsAtItsFrequency)
{
    for (Waveform wave : {Waveform::Sine, Waveform::Square, Waveform::Saw, Waveform::Triangle}) {
        const std::vector<float> s = Mix({Layer(wave, 100.0f, 1.0f)});
        ASSERT_EQ(s.size(), std::size_t(kRate));
        EXPECT_NEAR(CrossingsPerSecond(s, 0.0, 1.0), 200.0, 3.0) << int(wave);
    }
}

TEST(SoundSynthesizer, APitchSweepMovesFromStartToEndFrequency)
{
    SynthLayer sweep = Layer(Waveform::Sine, 200.0f, 1.0f);
    sweep.frequencyEnd = 800.0f;
    const std::vector<float> s = Mix({sweep});
    // The sweep is geometric: the middle of the first tenth is 200 * 4^0.05, about 215 Hz, and
    // that of the last is 200 * 4^0.95, about 745 Hz. A linear sweep would give 230 and 770 Hz and
    // fail both checks.
    EXPECT_NEAR(CrossingsPerSecond(s, 0.0, 0.1), 2 * 215.0, 20.0);
    EXPECT_NEAR(CrossingsPerSecond(s, 0.9, 1.0), 2 * 745.0, 30.0);
}

TEST(SoundSynthesizer, TheEnvelopeShapesTheLevel)
{
    // A square wave sits at plus or minus full level, so its RMS is the envelope's level itself.
    SynthLayer layer = Layer(Waveform::Square, 200.0f, 1.0f);
    // The attack ends at 0.2 s, the decay at 0.4 s, and the release runs from 0.8 s to 1.0 s,
    // inside the layer's duration.
    layer.envelope = {0.2f, 0.2f, 0.5f, 0.2f};
    const std::vector<float> s = Mix({layer});
    EXPECT_NEAR(Rms(s, 0.09, 0.11), 0.5, 0.05);  // half-way up the attack
    EXPECT_NEAR(Rms(s, 0.19, 0.21), 1.0, 0.05);  // the attack's top
    EXPECT_NEAR(Rms(s, 0.45, 0.75), 0.5, 0.02);  // sustain
    EXPECT_NEAR(Rms(s, 0.89, 0.91), 0.25, 0.03); // half-way down the release
    EXPECT_LT(std::abs(s.back()), 0.01f);
}

TEST(SoundSynthesizer, AFilterKeepsItsBandOfNoise)
{
    auto filtered = [](FilterType type, float cutoff) {
        SynthLayer noise = Layer(Waveform::Noise, 0.0f, 1.0f);
        noise.filter = FilterSpec{type, cutoff, cutoff, 0.707f};
        return Mix({noise});
    };
    // The first 0.1 s is left out, so the filter's start does not count. Noise with independent
    // samples would cross about 4000 times a second at this rate; low-pass must bring that down
    // and high-pass must raise it.
    const double low = CrossingsPerSecond(filtered(FilterType::LowPass, 200.0f), 0.1, 1.0);
    const double band = CrossingsPerSecond(filtered(FilterType::BandPass, 1000.0f), 0.1, 1.0);
    const double high = CrossingsPerSecond(filtered(FilterType::HighPass, 3000.0f), 0.1, 1.0);
    EXPECT_LT(low, 700.0);
    EXPECT_GT(band, 1200.0);
    EXPECT_LT(band, 3500.0);
    EXPECT_GT(high, 4500.0);
}

TEST(SoundSynthesizer, RepeatedStrikesAndLayersAddUp)
{
    SynthLayer strike = Layer(Waveform::Sine, 400.0f, 0.05f);
    strike.repeat.count = 3;
    strike.repeat.interval = 0.2f;
    SynthLayer late = Layer(Waveform::Sine, 400.0f, 0.1f);
    late.delay = 0.8f;
    const std::vector<float> s = Mix({strike, late});
    // The late layer ends last, at 0.8 + 0.1 = 0.9 s, and so sets the length of 7200 samples.
    EXPECT_NEAR(double(s.size()), 0.9 * kRate, 1.0);
    // A full-scale sine has an RMS of about 0.71. Each strike lasts 0.05 s, which leaves the
    // stretches in the next line silent.
    for (double at : {0.0, 0.2, 0.4}) EXPECT_GT(Rms(s, at, at + 0.05), 0.6) << at;
    for (double at : {0.1, 0.3, 0.5, 0.6}) EXPECT_LT(Rms(s, at, at + 0.05), 0.001) << at;
    EXPECT_GT(Rms(s, 0.8, 0.9), 0.6);
}

TEST(SoundSynthesizer, RendersArePeakNormalisedRepeatableAndLoopsAreSeamless)
{
    SynthRecipe recipe;
    recipe.layers = {Layer(Waveform::Sine, 441.3f, 0.5f)}; // not a whole number of cycles
    // A quiet layer, so that the peak near 0.9 of full scale can come just from normalising.
    recipe.layers[0].gain = 0.1f;
    recipe.loopCrossfade = 0.02f;
    const SoundSynthesizer synth(kRate);
    const PcmSound once = synth.Render(recipe, false);
    EXPECT_EQ(once.samples, synth.Render(recipe, false).samples);
    int peak = 0;
    for (auto s : once.samples) peak = std::max(peak, std::abs(int(s)));
    EXPECT_NEAR(peak, 0.9 * 32767, 200);

    const PcmSound loop = synth.Render(recipe, true);
    // The loop is shorter by its crossfade: 4000 - 160 = 3840 samples.
    EXPECT_EQ(loop.samples.size(), once.samples.size() - std::size_t(0.02 * kRate));
    // The steepest step between neighbouring samples of this sine at 0.9 of full scale, about
    // 10221, with 300 to spare. A seam below that is no sharper than the wave itself.
    const int maxStep = int(2 * 3.1416 * 441.3 / kRate * 0.9 * 32767) + 300;
    EXPECT_GT(std::abs(int(once.samples.back()) - int(once.samples.front())), maxStep) << "the raw seam jumps";
    EXPECT_LT(std::abs(int(loop.samples.back()) - int(loop.samples.front())), maxStep);

    SynthLayer noise = Layer(Waveform::Noise, 0.0f, 0.1f);
    // Equal recipes must give equal noise, and another seed must change it.
    SynthLayer reseeded = noise;
    reseeded.seed = 99;
    EXPECT_EQ(Mix({noise}), Mix({noise}));
    EXPECT_NE(Mix({noise}), Mix({reseeded}));
}

// There is no field for the repeat interval, so repeated strikes use the recipe's default.
struct LengthCase {
    const char* name;
    float seconds;
    int strikes;
    float jitter;
    float crossfade;
    bool loop;
};

class SynthesizerLength : public testing::TestWithParam<LengthCase> {};

// What a silent output reads instead of rendering: exactly the rendered length.
TEST_P(SynthesizerLength, SampleCountIsTheRenderedLength)
{
    const LengthCase& c = GetParam();
    SynthRecipe recipe;
    recipe.layers = {Layer(Waveform::Sine, 440.0f, c.seconds)};
    recipe.layers[0].repeat.count = c.strikes;
    recipe.layers[0].repeat.jitter = c.jitter;
    recipe.loopCrossfade = c.crossfade;
    const SoundSynthesizer synth(kRate);
    EXPECT_EQ(synth.SampleCount(recipe, c.loop), synth.Render(recipe, c.loop).samples.size());
}

// The edge cases are a 0.3 s crossfade on a 0.1 s sound, which cannot fit, and a sound of no
// length. Googletest builds the test names from these names, so they must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(Recipes, SynthesizerLength,
                         testing::Values(LengthCase{"OneShot", 0.31f, 1, 0.0f, 0.0f, false},
                                         LengthCase{"Repeated", 0.05f, 4, 0.013f, 0.0f, false},
                                         LengthCase{"LoopWithSeam", 0.5f, 1, 0.0f, 0.02f, true},
                                         LengthCase{"SeamLongerThanHalf", 0.1f, 1, 0.0f, 0.3f, true},
                                         LengthCase{"Empty", 0.0f, 1, 0.0f, 0.0f, false}),
                         [](const testing::TestParamInfo<LengthCase>& info) { return info.param.name; });
