#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Error, Warning, Info };

// One logger for the whole process: plain lines at three levels. Safe to call from any
// thread. Lines go to stderr unless a sink is installed (tests install LogCapture).
class Logger {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Error(std::string_view line);
    static void Warning(std::string_view line);
    static void Info(std::string_view line);
    static void Write(LogLevel level, std::string_view line);

    // Replaces the sink and returns the previous one (an empty sink means stderr).
    static Sink SwapSink(Sink sink);

    static const char* LevelName(LogLevel level);
};

} // namespace platform
