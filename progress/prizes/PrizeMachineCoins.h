#pragma once

#include "core/sound/SoundInstance.h"
#include "progress/prizes/PrizeMachine.h"

// The coin machine: a blingy music loop during its visit and a wink to say goodbye.
class PrizeMachineCoins : public PrizeMachine {
public:
    static void Register(platform::ComponentRegistry& registry);

    void StopMusic(bool allowFade) override;
    platform::Routine CoDoFarewell() override;
    void UpdateEyes(std::optional<platform::Vector3> /*target*/) override {}
    void OpenEyes() override {}
    void DoNewPrizeExpression() override {}
    void ClearEyeTarget() override {}
    void Init() override;

    static constexpr const char* TRACK_PARAMETER = "TrackState";

    // Starts the music when it is not playing and selects its track.
    void PlayCoinPrizeTrack(int trackSelection);

    platform::Ref<platform::SceneObject> m_winkEffect;

private:
    void SetMouthSquash(float value);

    LGF::SoundInstance m_coinPrizeMusic;
    bool m_musicPlaying = false;
    float m_originalMouthScale = 1.0f;
};
