/*
 * Swaps in a sink that does nothing; nested instances must end in reverse order.
 */
#include "QuietLog.h"

namespace bench {

QuietLog::QuietLog() : m_previous(platform::Logger::SwapSink([](platform::LogLevel, std::string_view) {})) {}

QuietLog::~QuietLog() { platform::Logger::SwapSink(m_previous); }

} // namespace bench
