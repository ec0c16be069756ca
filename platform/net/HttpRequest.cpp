/*
 * Lets a caller poll the shared state; the Result pointer is valid while some owner keeps that
 * state alive.
 */
#include "platform/net/HttpRequest.h"

#include <utility>

namespace platform {

HttpRequest::HttpRequest(std::shared_ptr<const HttpExchangeState> state)
    : m_state(std::move(state))
{
}

bool HttpRequest::IsDone() const { return m_state && m_state->IsDone(); }

const HttpResult* HttpRequest::Result() const
{
    return IsDone() ? &m_state->result : nullptr;
}

} // namespace platform
