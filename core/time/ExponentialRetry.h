#pragma once

#include <functional>

namespace LGF {

// A retry delay that grows with the square of the attempts made, up to a ceiling. Measured
// in game time, which the owner supplies so tests can move it by hand.
class ExponentialRetry {
public:
    using GameTimeSource = std::function<double()>;

    static constexpr float EXPONENT = 2.0f;

    ExponentialRetry(float baseRetrySeconds, float maxRetrySeconds, GameTimeSource gameTime);

    int NumAttempts() const { return m_attempts; }
    float MaxRetrySeconds() const { return m_maxRetrySeconds; }
    bool CanRetry() const;
    void DoAttempt();
    void Success();
    // Waits `initialDelay` before the next try, which then counts as the second attempt.
    void SetDelaySecs(float initialDelay);

private:
    int m_attempts = 0;
    float m_baseRetrySecs;
    double m_nextAttempt = 0.0;
    float m_maxRetrySeconds;
    GameTimeSource m_gameTime;
};

} // namespace LGF
