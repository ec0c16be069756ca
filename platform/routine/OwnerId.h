#pragma once

#include <cstdint>

namespace platform {

// Identifies the scene object a routine or delayed call belongs to. 0 means no owner; scene
// objects get unique ids that are never reused, so a stale id can never match a new object.
using OwnerId = std::uint64_t;

} // namespace platform
