/*
 * Hands the save key and the save store to the base class, then registers five integer options,
 * four with 1 and the quality with 60.
 */
#include "progress/record/PlayerOptionsCustom.h"

#include <utility>

PlayerOptionsCustom::PlayerOptionsCustom(std::string saveKey, LGF::IGameSave& save) : PlayerOptions(std::move(saveKey), save)
{
    RegisterPlayerOption(OPTION_USE_ARROW, 1);
    RegisterPlayerOption(OPTION_SOUND_CROWD, 1);
    RegisterPlayerOption(OPTION_SOUND_VOICE, 1);
    RegisterPlayerOption(OPTION_OFFER_REWARDED, 1);
    RegisterPlayerOption(OPTION_QUALITY, QUALITY_DEFAULT);
}
