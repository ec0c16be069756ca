#pragma once

#include "platform/net/SntpPacket.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>

namespace platform {

// One running network-time exchange, polled from the main thread. It is done when the
// worker has finished or the limit has passed, whichever comes first; an answer that
// arrives after the limit is dropped.
class SntpQuery {
public:
    struct State {
        enum Phase : int { Running, Finished, Expired };
        std::atomic<int> phase{Running};
        std::optional<SntpReply> reply; // written by the worker before it marks Finished
        std::chrono::steady_clock::time_point deadline;
    };

    explicit SntpQuery(std::shared_ptr<State> state);

    bool IsDone() const;
    // The believed reply once done; none on any failure, a time-out or before done.
    std::optional<SntpReply> Result() const;

private:
    std::shared_ptr<State> m_state;
};

} // namespace platform
