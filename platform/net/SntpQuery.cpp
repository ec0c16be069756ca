/*
 * Settles by one atomic phase whether the worker's answer or the deadline came first.
 */
#include "platform/net/SntpQuery.h"

#include <utility>

namespace platform {

SntpQuery::SntpQuery(std::shared_ptr<State> state) : m_state(std::move(state)) {}

bool SntpQuery::IsDone() const
{
    int phase = m_state->phase.load(std::memory_order_acquire);
    if (phase != State::Running) return true;
    if (std::chrono::steady_clock::now() < m_state->deadline) return false;
    int running = State::Running;
    // If the worker finished since the load above, the exchange fails and Finished stands, so
    // Result can still hand out the reply.
    m_state->phase.compare_exchange_strong(running, State::Expired, std::memory_order_acq_rel);
    return true;
}

std::optional<SntpReply> SntpQuery::Result() const
{
    if (!IsDone() || m_state->phase.load(std::memory_order_acquire) != State::Finished) return std::nullopt;
    return m_state->reply;
}

} // namespace platform
