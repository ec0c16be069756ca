/*
 * Keeps recent log lines and their stamps in two parallel rings that share one cursor. Log writes
 * both at the same position, and the getters unroll them in the same order, so entry i of one
 * belongs to entry i of the other.
 */
#include "services/server/SupportLogging.h"

#include <algorithm>
#include <cmath>
#include <limits>

std::int32_t SupportLogging::StampMillis(double seconds)
{
    const double millis = std::trunc(seconds * 1000.0);
    // Written as a negated test so that NaN, which fails any comparison, also ends here instead of
    // reaching the cast.
    if (!(millis > std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
    if (millis >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(millis);
}

void SupportLogging::Log(const std::string& log)
{
    const std::int32_t stamp = StampMillis(m_gameTime ? m_gameTime() : 0.0);
    std::int32_t next = 0;
    // While the rings fill, the cursor equals their size and the line is appended; once it has
    // wrapped, it points at the oldest entry.
    if (m_cursor < static_cast<std::int32_t>(m_logs.size())) {
        m_logs[m_cursor] = log;
        m_times[m_cursor] = stamp;
        next = m_cursor + 1;
    } else {
        m_logs.push_back(log);
        m_times.push_back(stamp);
        next = static_cast<std::int32_t>(m_logs.size());
    }
    // Writing slot 49 makes `next` 50, which wraps to 0.
    m_cursor = next < MAX_ENTRIES ? next : 0;
}

template <typename T>
std::vector<T> SupportLogging::OldestFirst(const std::vector<T>& ring) const
{
    const auto cursor = static_cast<std::size_t>(m_cursor);
    std::vector<T> ordered;
    ordered.reserve(ring.size());
    // With 50 entries and the cursor at 3, slots 3 to 49 come first, then 0 to 2.
    if (cursor < ring.size()) ordered.insert(ordered.end(), ring.begin() + cursor, ring.end());
    ordered.insert(ordered.end(), ring.begin(), ring.begin() + std::min(cursor, ring.size()));
    return ordered;
}

std::vector<std::string> SupportLogging::GetLogs() const { return OldestFirst(m_logs); }

std::vector<std::int32_t> SupportLogging::GetLogTimes() const { return OldestFirst(m_times); }
