/*
 * Adds up the wall time of frames and the engine's own drawing time, then turns both sums into
 * means per frame for the benchmark's counters. With no frames timed the means are zero.
 */
#include "FrameCost.h"

#include "platform/engine/Engine.h"

#include <chrono>

namespace bench {

double FrameCost::Time(const platform::Engine& engine, const std::function<void()>& frame)
{
    const auto from = std::chrono::steady_clock::now();
    frame();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
    m_seconds += seconds;
    // Read after frame() has run; earlier it would be the drawing time of the frame before.
    m_drawSeconds += engine.LastDrawSeconds();
    ++m_frames;
    return seconds;
}

double FrameCost::FrameSeconds() const { return m_frames > 0 ? m_seconds / static_cast<double>(m_frames) : 0.0; }

double FrameCost::DrawSeconds() const { return m_frames > 0 ? m_drawSeconds / static_cast<double>(m_frames) : 0.0; }

void FrameCost::Report(benchmark::State& state, const std::string& prefix) const
{
    ReportAgainstBudget(state, prefix + "frame", FrameSeconds());
    ReportAgainstBudget(state, prefix + "update", UpdateSeconds());
    state.counters[prefix + "draw_ms"] = DrawSeconds() * 1e3;
}

void ReportAgainstBudget(benchmark::State& state, const std::string& name, double seconds, double budgetSeconds)
{
    // For example, 0.005 seconds against a budget of 1/60 gives 5 ms and 30 percent.
    state.counters[name + "_ms"] = seconds * 1e3;
    state.counters[name + "_budget_pct"] = seconds / budgetSeconds * 100.0;
}

} // namespace bench
