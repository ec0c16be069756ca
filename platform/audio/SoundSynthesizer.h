#pragma once

#include "platform/audio/PcmSound.h"
#include "platform/audio/SynthRecipe.h"

#include <cstddef>
#include <vector>

namespace platform {

// Renders synthesis recipes to PCM. Deterministic: a recipe always gives the same samples.
class SoundSynthesizer {
public:
    explicit SoundSynthesizer(int sampleRate) : m_sampleRate(sampleRate) {}

    // Peak-normalised mono PCM; a looping sound is made seamless at its loop point.
    PcmSound Render(const SynthRecipe& recipe, bool loop) const;

    std::vector<float> Mix(const SynthRecipe& recipe) const;
    // How many samples Render gives, without rendering: all a silent output needs of a sound.
    std::size_t SampleCount(const SynthRecipe& recipe, bool loop) const;

private:
    void AddLayer(const SynthLayer& layer, std::vector<float>& mix) const;
    void AddStrike(const SynthLayer& layer, float start, float pitchRatio, float gain,
                   std::vector<float>& mix) const;
    float RecipeSeconds(const SynthRecipe& recipe) const;
    std::size_t MixLength(const SynthRecipe& recipe) const;
    std::size_t LoopCrossfade(const SynthRecipe& recipe, std::size_t mixLength) const;

    int m_sampleRate;
};

} // namespace platform
