#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <string>

namespace platform {
class Engine;
}

namespace bench {

// One frame's share of the budget at 60 frames a second.
constexpr double FRAME_BUDGET_SECONDS = 1.0 / 60.0;

// Sums the steady-clock cost of frames, split into drawing (as the engine measured it) and the
// rest, update and physics, and reports both against the budget of 60 frames a second.
class FrameCost {
public:
    // Runs and times one frame; `frame` must run exactly one frame of `engine`. Its seconds.
    double Time(const platform::Engine& engine, const std::function<void()>& frame);
    std::int64_t Frames() const { return m_frames; }
    double FrameSeconds() const;
    double DrawSeconds() const;
    double UpdateSeconds() const { return FrameSeconds() - DrawSeconds(); }

    // "<prefix>frame_ms", "<prefix>frame_budget_pct", "<prefix>update_ms",
    // "<prefix>update_budget_pct" and "<prefix>draw_ms": mean per frame.
    void Report(benchmark::State& state, const std::string& prefix = {}) const;

private:
    double m_seconds = 0.0;
    double m_drawSeconds = 0.0;
    std::int64_t m_frames = 0;
};

// Sets "<name>_ms" and "<name>_budget_pct" for `seconds` against `budgetSeconds`.
void ReportAgainstBudget(benchmark::State& state, const std::string& name, double seconds,
                         double budgetSeconds = FRAME_BUDGET_SECONDS);

} // namespace bench
