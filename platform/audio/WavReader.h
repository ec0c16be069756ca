#pragma once

#include "platform/audio/PcmSound.h"

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Reads RIFF WAVE files: integer PCM of 8, 16, 24 or 32 bits or 32-bit float, any channel
// count (mixed down to mono). Anything else gives no sound and a reason.
class WavReader {
public:
    static std::optional<PcmSound> Read(const std::filesystem::path& path, std::string& error);
    static std::optional<PcmSound> Parse(const std::string& bytes, std::string& error);
};

} // namespace platform
