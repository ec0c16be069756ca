#pragma once

#include <functional>

namespace platform {

// What a routine can co_await besides another Routine.

// Resumes in the next frame's routine segment.
struct NextFrame {};

// Resumes on the count-th following frame; a count of 0 or less does not wait.
struct Frames {
    int count;
};

// Scaled seconds, accumulated from the frames that follow the wait; 0 or less does not wait.
struct Seconds {
    float seconds;
};

// Unscaled seconds, otherwise as Seconds.
struct SecondsRealtime {
    float seconds;
};

// Waits until pred() is true: tested at once (no wait when already true), then once a frame.
struct Until {
    std::function<bool()> pred;
};

// Waits while pred() is true: tested at once (no wait when already false), then once a frame.
struct While {
    std::function<bool()> pred;
};

// Resumes in the next physics step's routine segment.
struct NextPhysicsStep {};

} // namespace platform
