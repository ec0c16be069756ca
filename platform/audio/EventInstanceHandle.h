#pragma once

#include <cstdint>

namespace platform {

// Names one event instance of the audio engine. The empty handle (from a failed create)
// and handles of freed instances are refused by every engine call.
struct EventInstanceHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;

    bool IsEmpty() const { return slot == 0; }
    friend bool operator==(const EventInstanceHandle&, const EventInstanceHandle&) = default;
};

} // namespace platform
