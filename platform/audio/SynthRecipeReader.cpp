/*
 * Builds a SynthRecipe from JSON, checking names and number ranges on the way. Read is the way in
 * and calls ReadLayer for each entry of "layers", which fills one SynthLayer through the small
 * helpers. The helpers report a bad value by throwing, and the single catch in Read turns that
 * into a reason and an empty result, so one bad layer rejects the whole recipe. The functions
 * share no state beyond the two limits below.
 */
#include "platform/audio/SynthRecipeReader.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform {
namespace {

using nlohmann::json;

// Upper limit in seconds for durations, delays, envelope stages and strike spacing. The loop
// crossfade has its own limit of 2.
constexpr float kMaxSeconds = 30.0f;
constexpr int kMaxStrikes = 512;

// A missing key returns the fallback without checking it against the range. A value that is
// present must be a number within min and max, both inclusive, or the call throws.
float Number(const json& object, const char* key, float fallback, float min, float max)
{
    if (!object.contains(key)) return fallback;
    const json& value = object.at(key);
    if (!value.is_number()) throw std::invalid_argument(std::string("'") + key + "' is not a number");
    const float number = value.get<float>();
    // NaN compares false with both bounds, so the range tests alone would let it through.
    if (!std::isfinite(number) || number < min || number > max)
        throw std::invalid_argument(std::string("'") + key + "' is out of range");
    return number;
}

// Names match exactly, so "Sine" throws just as a misspelling does, rather than turning into a
// default wave.
Waveform ParseWave(const std::string& name)
{
    if (name == "sine") return Waveform::Sine;
    if (name == "square") return Waveform::Square;
    if (name == "saw") return Waveform::Saw;
    if (name == "triangle") return Waveform::Triangle;
    if (name == "noise") return Waveform::Noise;
    throw std::invalid_argument("unknown wave '" + name + "'");
}

FilterType ParseFilterType(const std::string& name)
{
    if (name == "lowpass") return FilterType::LowPass;
    if (name == "highpass") return FilterType::HighPass;
    if (name == "bandpass") return FilterType::BandPass;
    throw std::invalid_argument("unknown filter '" + name + "'");
}

SweepShape ParseSweep(const std::string& name)
{
    if (name == "exp") return SweepShape::Exponential;
    if (name == "linear") return SweepShape::Linear;
    throw std::invalid_argument("unknown sweep '" + name + "'");
}

Modulation ReadModulation(const json& object, const char* key)
{
    Modulation modulation;
    if (!object.contains(key)) return modulation;
    const json& m = object.at(key);
    modulation.rate = Number(m, "rate", 0.0f, 0.0f, 1000.0f);
    modulation.depth = Number(m, "depth", 0.0f, 0.0f, 1.0f);
    return modulation;
}

// The struct's own defaults serve as fallbacks, so a partial object is enough: {"release": 0.5}
// keeps attack 0.005, decay 0 and sustain 1.
Envelope ReadEnvelope(const json& object)
{
    Envelope envelope;
    if (!object.contains("envelope")) return envelope;
    const json& e = object.at("envelope");
    envelope.attack = Number(e, "attack", envelope.attack, 0.0f, kMaxSeconds);
    envelope.decay = Number(e, "decay", envelope.decay, 0.0f, kMaxSeconds);
    envelope.sustain = Number(e, "sustain", envelope.sustain, 0.0f, 1.0f);
    envelope.release = Number(e, "release", envelope.release, 0.0f, kMaxSeconds);
    return envelope;
}

RepeatSpec ReadRepeat(const json& object)
{
    RepeatSpec repeat;
    if (!object.contains("repeat")) return repeat;
    const json& r = object.at("repeat");
    // Read as a float and cut to a whole number, so 2.9 gives 2 strikes. The lower limit of 1
    // means a layer is struck at least once.
    repeat.count = int(Number(r, "count", 1.0f, 1.0f, float(kMaxStrikes)));
    repeat.interval = Number(r, "interval", repeat.interval, 0.0f, kMaxSeconds);
    repeat.jitter = Number(r, "jitter", 0.0f, 0.0f, kMaxSeconds);
    repeat.gainJitter = Number(r, "gainJitter", 0.0f, 0.0f, 1.0f);
    repeat.pitchStep = Number(r, "pitchStep", 0.0f, -48.0f, 48.0f);
    repeat.gainStep = Number(r, "gainStep", 0.0f, -1.0f, 1.0f);
    return repeat;
}

} // namespace

SynthLayer SynthRecipeReader::ReadLayer(const json& json)
{
    if (!json.is_object()) throw std::invalid_argument("a layer is not an object");
    SynthLayer layer;
    layer.wave = ParseWave(json.value("wave", std::string("sine")));
    layer.frequency = Number(json, "freq", layer.frequency, 0.0f, 20000.0f);
    // Falls back to the start frequency just read, not to the struct's 440, so this must follow
    // the line above. A layer with only "freq": 880 stays at 880 instead of sweeping down to 440.
    layer.frequencyEnd = Number(json, "freqEnd", layer.frequency, 0.0f, 20000.0f);
    layer.sweep = ParseSweep(json.value("sweep", std::string("exp")));
    layer.duty = Number(json, "duty", layer.duty, 0.01f, 0.99f);
    layer.delay = Number(json, "delay", 0.0f, 0.0f, kMaxSeconds);
    layer.duration = Number(json, "duration", layer.duration, 0.0f, kMaxSeconds);
    layer.gain = Number(json, "gain", layer.gain, 0.0f, 4.0f);
    layer.envelope = ReadEnvelope(json);
    layer.vibrato = ReadModulation(json, "vibrato");
    layer.tremolo = ReadModulation(json, "tremolo");
    layer.repeat = ReadRepeat(json);
    // The 1e9 ceiling fits std::uint32_t, so the cast can't overflow. The value passes through
    // float, which holds whole numbers exactly only up to 16777216.
    layer.seed = std::uint32_t(Number(json, "seed", 1.0f, 0.0f, 1e9f));
    // The filter stays unset unless the key is present. An empty object still turns one on:
    // low-pass, cutoff 1000, q 0.707.
    if (json.contains("filter")) {
        // Needs auto because the parameter named json hides the type alias of the same name in
        // this function.
        const auto& f = json.at("filter");
        FilterSpec filter;
        filter.type = ParseFilterType(f.value("type", std::string("lowpass")));
        filter.cutoff = Number(f, "cutoff", filter.cutoff, 10.0f, 20000.0f);
        // Follows the start cutoff in the same way as freqEnd: "cutoff": 300 alone gives a steady
        // 300, not a sweep to 1000.
        filter.cutoffEnd = Number(f, "cutoffEnd", filter.cutoff, 10.0f, 20000.0f);
        filter.q = Number(f, "q", filter.q, 0.1f, 30.0f);
        layer.filter = filter;
    }
    return layer;
}

std::optional<SynthRecipe> SynthRecipeReader::Read(const json& json, std::string& error)
{
    try {
        if (!json.is_object()) throw std::invalid_argument("the recipe is not an object");
        // The tests run left to right, so at() is reached only once the key is known to exist.
        if (!json.contains("layers") || !json.at("layers").is_array() || json.at("layers").empty())
            throw std::invalid_argument("the recipe has no layers");
        SynthRecipe recipe;
        recipe.duration = Number(json, "duration", 0.0f, 0.0f, kMaxSeconds);
        recipe.loopCrossfade = Number(json, "loopCrossfade", recipe.loopCrossfade, 0.0f, 2.0f);
        for (const auto& layer : json.at("layers")) recipe.layers.push_back(ReadLayer(layer));
        return recipe;
    } catch (const std::exception& e) { // wrong types throw from nlohmann as well
        // Written only on failure. A successful read leaves the caller's string as it was.
        error = e.what();
        return std::nullopt;
    }
}

} // namespace platform
