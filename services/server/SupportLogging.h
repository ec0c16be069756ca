#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The last MAX_ENTRIES support log lines with their game-time stamps in milliseconds, kept
// for the support report. Once full, a new line overwrites the oldest.
class SupportLogging {
public:
    using GameTimeSource = std::function<double()>;

    static constexpr std::int32_t MAX_ENTRIES = 50;

    // Seconds of game time since start; without a source every stamp is 0.
    void UseGameTime(GameTimeSource gameTime) { m_gameTime = std::move(gameTime); }
    void Log(const std::string& log);
    // Oldest first.
    std::vector<std::string> GetLogs() const;
    std::vector<std::int32_t> GetLogTimes() const;

    // Seconds to milliseconds, truncated and held inside int32 (a long session would overflow).
    static std::int32_t StampMillis(double seconds);

private:
    template <typename T>
    std::vector<T> OldestFirst(const std::vector<T>& ring) const;

    std::vector<std::string> m_logs;
    std::vector<std::int32_t> m_times;
    std::int32_t m_cursor = 0;
    GameTimeSource m_gameTime;
};
