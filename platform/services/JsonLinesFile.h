#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>

namespace platform {

// Appends one compact JSON record per line to a file, making its folder when needed.
// A write that fails is logged once per file; the caller keeps its in-memory copy.
class JsonLinesFile {
public:
    explicit JsonLinesFile(std::filesystem::path path);

    bool Append(const nlohmann::ordered_json& record);
    const std::filesystem::path& Path() const { return m_path; }

    // Every readable record of a JSON-lines file; unreadable lines are skipped with a log line.
    static std::vector<nlohmann::ordered_json> ReadAll(const std::filesystem::path& path);

private:
    std::filesystem::path m_path;
    bool m_failureLogged = false;
};

} // namespace platform
