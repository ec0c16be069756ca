#pragma once

#include "platform/events/Event.h"

#include <cstdint>
#include <string>

namespace LGF {

// One custom integer option the game registered by id, with its current value.
struct PlayerOption {
    std::string id;
    std::int32_t value = 0;
    // Raised with the option's id when it changes.
    platform::Event<const std::string&> OnChangedEvent;
};

} // namespace LGF
