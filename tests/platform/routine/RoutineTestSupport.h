#pragma once

#include "platform/routine/Scheduler.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace routine_testing {

// Records what happened in which frame and in which segment of it.
struct Timeline {
    int frame = 0;
    std::string phase = "start";
    std::vector<std::string> marks;

    void Mark(const std::string& name) { marks.push_back(fmt::format("{}@{}:{}", name, frame, phase)); }
};

// Counts its own destruction: shows a routine frame's locals were destroyed.
struct DestructionProbe {
    int* destroyed;
    ~DestructionProbe() { ++*destroyed; }
};

// Frames as the engine runs them: time scale 0.5 (scaled 0.25 s, unscaled 0.5 s a frame),
// one physics step a frame from `firstPhysicsFrame` on.
inline void RunFrames(platform::Scheduler& scheduler, Timeline& timeline, int frames, int firstPhysicsFrame = 1)
{
    for (int i = 0; i < frames; ++i) {
        ++timeline.frame;
        if (timeline.frame >= firstPhysicsFrame) {
            timeline.phase = "step";
            scheduler.RunPhysicsStep(0.02f);
        }
        timeline.phase = "frame";
        scheduler.RunFrame(0.25f, 0.5f);
        timeline.phase = "calls";
        scheduler.RunDelayedCalls();
        timeline.phase = "late";
    }
}

} // namespace routine_testing
