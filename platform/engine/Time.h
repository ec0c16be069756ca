#pragma once

#include <cstdint>

namespace platform {

// Frame time as the game reads it. Written only by the engine's frame.
class Time {
public:
    static constexpr float FIXED_DELTA = 0.02f;
    static constexpr float MAX_CATCH_UP = 0.1f;

    float DeltaTime() const { return m_inFixedStep ? FIXED_DELTA * m_timeScale : m_deltaTime; }
    float UnscaledDeltaTime() const { return m_unscaledDeltaTime; }
    float FixedDeltaTime() const { return FIXED_DELTA; }
    float TimeScale() const { return m_timeScale; }
    void SetTimeScale(float scale) { m_timeScale = scale < 0.0f ? 0.0f : scale; }
    // Scaled seconds since start, and unscaled seconds since start.
    double SinceStart() const { return m_time; }
    double UnscaledSinceStart() const { return m_unscaledTime; }
    std::int64_t FrameCount() const { return m_frameCount; }
    bool InFixedStep() const { return m_inFixedStep; }

    // Engine side.
    void BeginFrame(float unscaledDelta);
    void SetInFixedStep(bool inside) { m_inFixedStep = inside; }

private:
    float m_deltaTime = 0.0f;
    float m_unscaledDeltaTime = 0.0f;
    float m_timeScale = 1.0f;
    double m_time = 0.0;
    double m_unscaledTime = 0.0;
    std::int64_t m_frameCount = 0;
    bool m_inFixedStep = false;
};

} // namespace platform
