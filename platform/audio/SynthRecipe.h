#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };
enum class FilterType { LowPass, HighPass, BandPass };
enum class SweepShape { Exponential, Linear };

// Attack-decay-sustain-release, in seconds (sustain is a level 0..1). Release ends the layer.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.02f;
};

// A state-variable filter whose cutoff may sweep over the layer.
struct FilterSpec {
    FilterType type = FilterType::LowPass;
    float cutoff = 1000.0f;
    float cutoffEnd = 1000.0f;
    float q = 0.707f;
};

// Periodic wobble: vibrato depth is a fraction of the frequency, tremolo depth of the level.
struct Modulation {
    float rate = 0.0f;
    float depth = 0.0f;
};

// The layer is struck `count` times, `interval` apart (claps, drum rolls, coin showers).
struct RepeatSpec {
    int count = 1;
    float interval = 0.1f;
    float jitter = 0.0f;     // random shift of each strike, seconds
    float gainJitter = 0.0f; // random cut of each strike's level, 0..1
    float pitchStep = 0.0f;  // semitones added per strike
    float gainStep = 0.0f;   // level added per strike (negative fades a roll away)
};

struct SynthLayer {
    Waveform wave = Waveform::Sine;
    float frequency = 440.0f;    // noise: sample-and-hold rate, 0 for white noise
    float frequencyEnd = 440.0f;
    SweepShape sweep = SweepShape::Exponential;
    float duty = 0.5f;           // square only
    float delay = 0.0f;
    float duration = 0.2f;
    float gain = 1.0f;
    Envelope envelope;
    std::optional<FilterSpec> filter;
    Modulation vibrato;
    Modulation tremolo;
    RepeatSpec repeat;
    std::uint32_t seed = 1;
};

// A sound made from layers summed together and scaled to a fixed peak.
struct SynthRecipe {
    std::vector<SynthLayer> layers;
    float duration = 0.0f;       // 0: until the last layer ends
    float loopCrossfade = 0.05f; // looping sounds blend their tail into their head
};

} // namespace platform
