#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>

namespace platform {

// Whole-file JSON documents of the service stand-ins: written to a temporary file and
// renamed over the old one, so a reader never sees half a document.
namespace JsonFile {
bool Write(const std::filesystem::path& path, const nlohmann::ordered_json& document);
// None when the file is missing; none with an error line when it cannot be read as JSON.
std::optional<nlohmann::ordered_json> Read(const std::filesystem::path& path);
} // namespace JsonFile

} // namespace platform
