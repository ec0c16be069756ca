#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace platform {

// Where network time comes from; the app fills it from its settings.
struct SntpSettings {
    std::string host;
    std::uint16_t port = 123;
    // The whole exchange (resolution included) ends without a result after this.
    std::chrono::milliseconds limit{10'000};
};

} // namespace platform
