/*
 * Stores records as lines of JSON text. Append opens and closes the file on each call, so no
 * handle is held between records, and ReadAll parses the lines back in file order.
 */
#include "platform/services/JsonLinesFile.h"

#include "platform/data/JsonText.h"
#include "platform/log/Logger.h"

#include <fmt/format.h>

#include <fstream>

namespace platform {

JsonLinesFile::JsonLinesFile(std::filesystem::path path)
    : m_path(std::move(path))
{
}

bool JsonLinesFile::Append(const nlohmann::ordered_json& record)
{
    std::error_code ignored;
    if (m_path.has_parent_path()) std::filesystem::create_directories(m_path.parent_path(), ignored);
    std::ofstream out(m_path, std::ios::app | std::ios::binary);
    // Indent -1 keeps the record on one line, and line breaks inside strings are escaped, so one
    // line is one record.
    if (out) out << record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out.flush();
    if (out) return true;
    // The flag is never reset, so later failures of this object show only in the return value.
    if (!m_failureLogged) {
        Logger::Error(fmt::format("Services: cannot write to {}", m_path.string()));
        m_failureLogged = true;
    }
    return false;
}

std::vector<nlohmann::ordered_json> JsonLinesFile::ReadAll(const std::filesystem::path& path)
{
    std::vector<nlohmann::ordered_json> records;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    std::size_t number = 0;
    while (std::getline(in, line)) {
        // Empty lines count too, so the warning gives the real line number. A file that cannot be
        // opened yields no records.
        ++number;
        if (line.empty()) continue;
        auto record = JsonText::Parse(line);
        if (!record) {
            Logger::Warning(fmt::format("Services: unreadable line {} in {} skipped", number, path.string()));
            continue;
        }
        records.push_back(std::move(*record));
    }
    return records;
}

} // namespace platform
