#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// How the HTTPS client behaves; the app fills it from its settings.
struct HttpSettings {
    // Scheme and host (optionally a port) of the server, e.g. "https://api.example.com".
    std::string baseAddress;
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds totalTimeout{30'000};
    // A response (headers and body) larger than this is a failure.
    std::size_t maxResponseBytes = 1024 * 1024;
    // Trusted certificates to use instead of the system store (test servers).
    std::optional<std::filesystem::path> trustedCaFile;
    // Plain http is refused unless this is set, and even then only to loopback hosts.
    bool allowPlainHttpToLoopback = false;
};

} // namespace platform
