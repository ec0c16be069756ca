/*
 * Repeats the receive call until a datagram parses as the reply, the socket fails or the time is
 * up.
 */
#include "platform/net/SntpReplyWait.h"

#include <span>
#include <utility>

namespace platform {

SntpReplyWait::SntpReplyWait(Receiver receive, SteadyNow now, SteadyClock::time_point deadline)
    : m_receive(std::move(receive)), m_now(std::move(now)), m_deadline(deadline)
{
}

std::optional<SntpReply> SntpReplyWait::Run(std::uint64_t nonce, std::int64_t sentAtMs,
                                            const UnixMillisNow& unixNow) const
{
    std::vector<std::uint8_t> datagram;
    for (;;) {
        // Measured afresh on each pass: with 10 s left and a bad datagram after 4 s, the next wait
        // gets 6 s, so stray traffic cannot stretch the limit.
        const SteadyClock::duration remaining = m_deadline - m_now();
        if (remaining <= SteadyClock::duration::zero()) return std::nullopt;
        switch (m_receive(remaining, datagram)) {
        case Receive::Failed: return std::nullopt;
        case Receive::TimedOut: continue; // the deadline decides, not the wait
        case Receive::Datagram:
            if (auto reply = ParseSntpReply(std::span<const std::uint8_t>(datagram), nonce, sentAtMs, unixNow()))
                return reply;
            continue;
        }
    }
}

} // namespace platform
