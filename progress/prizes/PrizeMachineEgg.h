#pragma once

#include "core/sound/SoundInstance.h"
#include "progress/prizes/PrizeMachine.h"

#include <vector>

class CharacterEye;

// The head machine: its eyes follow the spin and squint while it strains; a drum roll plays
// while the spinner turns.
class PrizeMachineEgg : public PrizeMachine {
public:
    static void Register(platform::ComponentRegistry& registry);

    void StopMusic(bool allowFade) override;
    platform::Routine CoDoFarewell() override;
    void UpdateEyes(std::optional<platform::Vector3> target) override;
    void OpenEyes() override;
    void DoNewPrizeExpression() override {}
    void ClearEyeTarget() override;
    void Init() override;
    void StartSpin() override;
    void SetStraining(bool value) override;
    void StopSpin(bool playing, float spinDownTime) override;

    platform::Ref<platform::SceneObject> m_squintEyes;
    platform::Ref<platform::SceneObject> m_normalEyes;
    std::vector<platform::Ref<CharacterEye>> m_eyes;

private:
    LGF::SoundInstance m_drumroll;
};
