#pragma once

#include "platform/net/SntpPacket.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace platform {

// The waiting half of a network-time exchange. Every wait is cut from one deadline, so the
// exchange never runs past its limit, and a datagram that cannot be believed is skipped
// rather than ending the exchange: anyone on the path can send one, and the real reply may
// still follow.
class SntpReplyWait {
public:
    using SteadyClock = std::chrono::steady_clock;
    enum class Receive { Datagram, TimedOut, Failed };
    // Waits at most `wait` for one datagram and puts it in `datagram`.
    using Receiver = std::function<Receive(SteadyClock::duration wait, std::vector<std::uint8_t>& datagram)>;
    using SteadyNow = std::function<SteadyClock::time_point()>;
    using UnixMillisNow = std::function<std::int64_t()>;

    SntpReplyWait(Receiver receive, SteadyNow now, SteadyClock::time_point deadline);

    // The first believable reply to the request sent at `sentAtMs` with `nonce`, or none once
    // the deadline has passed or the socket failed.
    std::optional<SntpReply> Run(std::uint64_t nonce, std::int64_t sentAtMs, const UnixMillisNow& unixNow) const;

private:
    Receiver m_receive;
    SteadyNow m_now;
    SteadyClock::time_point m_deadline;
};

} // namespace platform
