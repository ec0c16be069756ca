/*
 * Passes lines through Write, which hands them to the installed sink or, without one, prints them
 * to stderr. One mutex covers writing and swapping, so once SwapSink returns no call into the old
 * sink is still running.
 */
#include "platform/log/Logger.h"

#include <cstdio>
#include <mutex>

namespace platform {
namespace {

struct LoggerState {
    std::mutex mutex;
    Logger::Sink sink;
};

LoggerState& State()
{
    static LoggerState state;
    return state;
}

} // namespace

void Logger::Error(std::string_view line) { Write(LogLevel::Error, line); }
void Logger::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Logger::Info(std::string_view line) { Write(LogLevel::Info, line); }

void Logger::Write(LogLevel level, std::string_view line)
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (state.sink) {
        // The sink runs with the mutex held, so it must not log or swap sinks itself.
        state.sink(level, line);
        return;
    }
    // The length is passed because a string_view need not end in a null character.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(line.size()), line.data());
}

Logger::Sink Logger::SwapSink(Sink sink)
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    std::swap(state.sink, sink);
    return sink;
}

const char* Logger::LevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Error: return "error";
    case LogLevel::Warning: return "warning";
    case LogLevel::Info: return "info";
    }
    return "info";
}

} // namespace platform
