#pragma once

#include "platform/log/Logger.h"

#include <mutex>
#include <string>
#include <vector>

namespace platform {

struct LogLine {
    LogLevel level;
    std::string text;
};

// Records every log line while it lives, then puts the previous sink back.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    std::vector<std::string> Texts() const;
    bool Contains(std::string_view text) const;
    std::size_t Count(std::string_view text) const;
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::vector<LogLine> m_lines;
    Logger::Sink m_previous;
};

} // namespace platform
