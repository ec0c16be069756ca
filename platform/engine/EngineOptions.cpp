/*
 * Turns the program's arguments into an EngineOptions value or into one error text. Parse walks
 * argv once from left to right, and an option that takes a value pulls it from the next argument.
 * The first bad argument ends the parse and drops what was gathered so far; when an option is
 * repeated, the last one wins.
 */
#include "platform/engine/EngineOptions.h"

#include <charconv>
#include <string_view>

namespace platform {
namespace {

bool ParseInt(std::string_view text, std::int64_t& out)
{
    // from_chars stops at the first character it cannot use, so "12x" reads 12 but leaves end
    // short of the text's end and fails. A number too big for 64 bits fails through ec.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

} // namespace

const char* EngineOptions::Usage()
{
    return "usage: bopple [--headless] [--frames N] [--data-dir DIR] [--input-script FILE]"
           " [--screenshot FILE.png] [--screenshot-every K DIR] [--size WxH]";
}

std::optional<EngineOptions> EngineOptions::Parse(int argc, const char* const* argv, std::string* error)
{
    EngineOptions options;
    auto fail = [&](std::string why) -> std::optional<EngineOptions> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Moves i onto the value, so the loop does not read it again as an option. An empty
        // argument counts as missing.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return !out.empty();
        };
        std::string text;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames") {
            std::int64_t frames = 0;
            if (!value(text) || !ParseInt(text, frames) || frames < 0) return fail("--frames needs a count");
            options.frames = frames;
        } else if (arg == "--data-dir") {
            if (!value(options.dataDir)) return fail("--data-dir needs a folder");
        } else if (arg == "--input-script") {
            if (!value(options.inputScriptPath)) return fail("--input-script needs a file");
        } else if (arg == "--screenshot") {
            if (!value(options.screenshotPath)) return fail("--screenshot needs a file");
        } else if (arg == "--screenshot-every") {
            std::int64_t every = 0;
            // The || chain runs left to right, so the count is taken before the folder. The upper
            // bound also keeps the cast to int lossless.
            if (!value(text) || !ParseInt(text, every) || every < 1 || every > 1'000'000 || !value(options.screenshotDir))
                return fail("--screenshot-every needs a frame count and a folder");
            options.screenshotEvery = static_cast<int>(every);
        } else if (arg == "--size") {
            std::int64_t w = 0, h = 0;
            // "540x960" splits at index 3 into "540" and "960"; a second 'x' would stay in the
            // height text and fail ParseInt.
            const auto x = value(text) ? text.find('x') : std::string::npos;
            if (x == std::string::npos || !ParseInt(std::string_view(text).substr(0, x), w)
                || !ParseInt(std::string_view(text).substr(x + 1), h) || w < 16 || h < 16 || w > 8192 || h > 8192)
                return fail("--size needs WIDTHxHEIGHT");
            options.width = static_cast<int>(w);
            options.height = static_cast<int>(h);
        } else {
            return fail("unknown argument '" + std::string(arg) + "'");
        }
    }
    return options;
}

} // namespace platform
