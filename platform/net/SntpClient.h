#pragma once

#include "platform/net/SntpQuery.h"
#include "platform/net/SntpSettings.h"

#include <chrono>
#include <cstdint>
#include <optional>

namespace platform {

// Asks an SNTP server for the time: one request, one reply, over a connected UDP socket.
class SntpClient {
public:
    // Our own clock in milliseconds since 1970, used for the offset and round trip.
    // A plain function so a worker that outlives its caller never holds dangling state.
    using UnixMillisClock = std::int64_t (*)();
    static std::int64_t SystemUnixMillis();

    explicit SntpClient(SntpSettings settings, UnixMillisClock clock = &SystemUnixMillis);

    // Starts the exchange as a background task and returns at once.
    SntpQuery Start() const;

    // The exchange itself, blocking until a reply or `deadline`. Nothing is logged.
    static std::optional<SntpReply> Exchange(const SntpSettings& settings, UnixMillisClock clock,
                                             std::chrono::steady_clock::time_point deadline);

private:
    SntpSettings m_settings;
    UnixMillisClock m_clock;
};

} // namespace platform
