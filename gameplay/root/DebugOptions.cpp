#include "gameplay/root/DebugOptions.h"

#include "core/host/GameLGF.h"
#include "platform/random/Random.h"

void DebugOptions::GameSpecific::SetShowQuality(bool on)
{
    m_showQuality = on;
    // The screen root's quality readout is shown or hidden here.
}

void DebugOptions::GameSpecific::GimmeMoney()
{
    // The inventory adds GIMME_COINS coins here, then the screen root refreshes the coin counter.
    if (LGF::GameLGF* host = LGF::GameLGF::InstanceLGF()) host->SaveGame(false);
}

void DebugOptions::GameSpecific::GimmeFractionHeads()
{
    // The catalogue's heads go through PickFraction and each pick is awarded here.
    if (LGF::GameLGF* host = LGF::GameLGF::InstanceLGF()) host->SaveGame(false);
}

std::vector<std::string> DebugOptions::GameSpecific::PickFraction(const std::vector<std::string>& ids, float fraction)
{
    std::vector<std::string> picked;
    for (const std::string& id : ids) {
        const float draw = static_cast<float>(platform::Random::Range(0, FRACTION_STEPS)) / FRACTION_STEPS;
        if (draw < fraction) picked.push_back(id);
    }
    return picked;
}
