#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// What the command line decides about a run.
struct EngineOptions {
    bool headless = false;
    std::optional<std::int64_t> frames;   // stop after this many frames
    std::string dataDir;                  // empty: the user's data folder
    std::string inputScriptPath;          // presses and releases for automated play
    std::string screenshotPath;           // PNG of the last frame (headless)
    int screenshotEvery = 0;              // with a folder: a numbered PNG every this many frames
    std::string screenshotDir;
    std::string assetRoot;                // empty: the assets folder of the build
    int width = 540;
    int height = 960;

    // No window: what tests and automated runs start from.
    static EngineOptions Headless()
    {
        EngineOptions options;
        options.headless = true;
        return options;
    }

    // Gives none, with the reason in *error, for an unknown or malformed argument.
    static std::optional<EngineOptions> Parse(int argc, const char* const* argv, std::string* error);
    static const char* Usage();
};

} // namespace platform
