#pragma once

#include "platform/routine/OwnerId.h"
#include "platform/routine/Routine.h"

#include <coroutine>
#include <cstdint>

namespace platform {

class Scheduler;

namespace detail {

// The scheduler's slot for one started routine and the chain of callees it awaits. Every
// routine of the chain points here; only the innermost one (the leaf) is ever resumed.
struct RoutineTask {
    Scheduler* scheduler = nullptr;
    OwnerId owner = 0;
    Routine::Handle root;
    std::coroutine_handle<> leaf;

    RoutineWait wait;
    std::int64_t stamp = 0;     // frame or physics step number when the wait began
    double elapsed = 0.0;       // seconds counted for a Seconds / SecondsRealtime wait

    bool finished = false;      // ended or stopped: no longer counts as running
    bool stopRequested = false;
    bool executing = false;     // on the stack right now: its frame must not be destroyed
    bool resumeNow = false;     // a callee starts or a caller goes on without waiting
    bool destroyed = false;     // the frame chain is gone; the slot waits for removal
};

} // namespace detail
} // namespace platform
