/*
 * Gates retries by comparing game time with a stored earliest time, which DoAttempt moves on by
 * the base delay times the square of the attempts, capped at the maximum.
 */
#include "core/time/ExponentialRetry.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace LGF {

ExponentialRetry::ExponentialRetry(float baseRetrySeconds, float maxRetrySeconds, GameTimeSource gameTime)
    : m_baseRetrySecs(baseRetrySeconds), m_maxRetrySeconds(maxRetrySeconds), m_gameTime(std::move(gameTime))
{
}

bool ExponentialRetry::CanRetry() const
{
    // Success leaves m_nextAttempt as it was, so a zero count has to bypass it.
    if (m_attempts == 0) return true;
    return m_gameTime() > m_nextAttempt;
}

void ExponentialRetry::DoAttempt()
{
    ++m_attempts;
    const double delay = m_baseRetrySecs * std::pow(static_cast<double>(m_attempts), EXPONENT);
    // With a base of 2 and a maximum of 30, attempts one to four wait 2, 8, 18 and 30 seconds.
    m_nextAttempt = m_gameTime() + std::min(static_cast<double>(m_maxRetrySeconds), delay);
}

void ExponentialRetry::Success()
{
    m_attempts = 0;
}

void ExponentialRetry::SetDelaySecs(float initialDelay)
{
    m_attempts = 1;
    m_nextAttempt = m_gameTime() + initialDelay;
}

} // namespace LGF
