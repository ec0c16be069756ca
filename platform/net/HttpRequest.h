#pragma once

#include "platform/net/HttpExchangeState.h"

#include <memory>

namespace platform {

// A caller's view of one request: poll IsDone() from the main thread, then read Result().
// Dropping it at any time is fine; the worker finishes into the shared state unobserved.
class HttpRequest {
public:
    explicit HttpRequest(std::shared_ptr<const HttpExchangeState> state);

    bool IsDone() const;
    // The outcome once done; nullptr before that.
    const HttpResult* Result() const;

private:
    std::shared_ptr<const HttpExchangeState> m_state;
};

} // namespace platform
