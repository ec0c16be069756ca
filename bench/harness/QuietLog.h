#pragma once

#include "platform/log/Logger.h"

namespace bench {

// Drops every log line while it lives, so the game's lines do not mix with the figures, then
// puts the previous sink back.
class QuietLog {
public:
    QuietLog();
    ~QuietLog();
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    platform::Logger::Sink m_previous;
};

} // namespace bench
