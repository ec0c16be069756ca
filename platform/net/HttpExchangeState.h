#pragma once

#include "platform/net/HttpResult.h"

#include <atomic>

namespace platform {

// What a request's worker and its caller share. The worker writes `result` and then sets
// `done`; the caller reads `result` only after seeing `done`. Either side may go first.
struct HttpExchangeState {
    std::atomic<bool> done{false};
    std::atomic<bool> abort{false};
    HttpResult result;

    void Finish() { done.store(true, std::memory_order_release); }
    bool IsDone() const { return done.load(std::memory_order_acquire); }
};

} // namespace platform
