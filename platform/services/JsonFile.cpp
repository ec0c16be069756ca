/*
 * Saves and loads whole JSON documents, reporting failure through the return value and, except for
 * a file that cannot be opened for reading, a log line.
 */
#include "platform/services/JsonFile.h"

#include "platform/data/JsonText.h"
#include "platform/log/Logger.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace platform::JsonFile {

bool Write(const std::filesystem::path& path, const nlohmann::ordered_json& document)
{
    std::error_code error;
    // The error is not checked here: if the folder is still missing, opening the temporary file
    // fails below.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    auto temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc | std::ios::binary);
        // Invalid UTF-8 is replaced, where the default handler would throw.
        out << document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        out.flush();
        // Checked after the flush, so buffered write errors stop the rename and the old document
        // stays.
        if (!out) {
            Logger::Error(fmt::format("Services: cannot write {}", temporary.string()));
            return false;
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        Logger::Error(fmt::format("Services: cannot replace {}: {}", path.string(), error.message()));
        return false;
    }
    return true;
}

std::optional<nlohmann::ordered_json> Read(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    auto document = JsonText::Parse(std::move(text).str());
    if (!document) {
        Logger::Error(fmt::format("Services: {} is not valid JSON; starting empty", path.string()));
        return std::nullopt;
    }
    return document;
}

} // namespace platform::JsonFile
