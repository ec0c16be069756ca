#pragma once

#include <exception>
#include <string_view>

namespace LGF {

// The framework's way to write a line to the platform log. Lines are written as given: the
// caller's text starts with its area ("LGF Main: ", "Sound: "), nothing is added in front.
class Logging {
public:
    static void LogError(std::string_view log);
    // The support flag is kept for callers' intent; every such line is logged the same way.
    static void LogIfDebug(std::string_view log, bool logToSupport = false);
    static void LogAlways(std::string_view log);
    static void WarnIfDebug(std::string_view log);
    // Crash reporting takes exceptions through its own provider; here they are dropped.
    static void ReportException(const std::exception& exception);
};

} // namespace LGF
