/*
 * Installs a sink that copies each line under a mutex, since any thread may log while another
 * reads the list. Queries return copies or counts, so callers hold nothing that a later line could
 * change. Nested captures must end in reverse order of creation, as each puts back the sink it
 * replaced.
 */
#include "platform/log/LogCapture.h"

#include <algorithm>

namespace platform {

LogCapture::LogCapture()
{
    m_previous = Logger::SwapSink([this](LogLevel level, std::string_view text) {
        std::lock_guard lock(m_mutex);
        m_lines.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() { Logger::SwapSink(std::move(m_previous)); }

std::vector<LogLine> LogCapture::Lines() const
{
    std::lock_guard lock(m_mutex);
    return m_lines;
}

std::vector<std::string> LogCapture::Texts() const
{
    std::lock_guard lock(m_mutex);
    std::vector<std::string> texts;
    for (const auto& line : m_lines) texts.push_back(line.text);
    return texts;
}

// Takes no lock here: Count locks the same non-recursive mutex.
bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

std::size_t LogCapture::Count(std::string_view text) const
{
    // Matches whole lines, not parts of them.
    std::lock_guard lock(m_mutex);
    return static_cast<std::size_t>(std::count_if(m_lines.begin(), m_lines.end(),
        [&](const LogLine& line) { return line.text == text; }));
}

void LogCapture::Clear()
{
    std::lock_guard lock(m_mutex);
    m_lines.clear();
}

} // namespace platform
