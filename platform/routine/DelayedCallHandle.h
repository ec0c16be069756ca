#pragma once

#include <memory>

namespace platform {

class Scheduler;
namespace detail {
struct DelayedCall;
}

// A weak, copyable reference to a delayed or periodic call.
class DelayedCallHandle {
public:
    DelayedCallHandle() = default;

    // True until a delayed call has run, or until the call is cancelled (a periodic call
    // stays pending until cancelled).
    bool IsPending() const;
    // Safe at any time, also from inside the call itself.
    void Cancel();

private:
    friend class Scheduler;
    explicit DelayedCallHandle(std::weak_ptr<detail::DelayedCall> call) : m_call(std::move(call)) {}

    std::weak_ptr<detail::DelayedCall> m_call;
};

} // namespace platform
