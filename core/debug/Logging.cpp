/*
 * Forwards lines unchanged to the platform logger: debug and unconditional lines both go out at
 * info level, and reported exceptions are ignored.
 */
#include "core/debug/Logging.h"

#include "platform/log/Logger.h"

namespace LGF {

void Logging::LogError(std::string_view log) { platform::Logger::Error(log); }

void Logging::LogIfDebug(std::string_view log, bool /*logToSupport*/) { platform::Logger::Info(log); }

void Logging::LogAlways(std::string_view log) { platform::Logger::Info(log); }

void Logging::WarnIfDebug(std::string_view log) { platform::Logger::Warning(log); }

void Logging::ReportException(const std::exception& /*exception*/) {}

} // namespace LGF
