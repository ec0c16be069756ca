#pragma once

#include "core/host/GameLGF.h"

namespace LGF {

// The host the application runs until the game's own host exists: the framework alone, with
// every hook left as the framework has it.
class StandInGame final : public GameLGF {};

} // namespace LGF
