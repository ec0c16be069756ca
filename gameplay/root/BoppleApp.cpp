/*
 * Starts the program: parses the command line, builds the engine, loads an optional input script,
 * sets the frame rate and hands over to GameBoot::Run, whose result becomes the exit code. A
 * failure in either of the first checks ends the process before the game runs.
 */
#include "gameplay/root/BoppleApp.h"

#include "core/host/GameBoot.h"
#include "gameplay/root/Game.h"
#include "platform/engine/Engine.h"
#include "platform/log/Logger.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Returned for bad options and also for an input script that cannot be read or parsed.
constexpr int USAGE_EXIT_CODE = 2;
constexpr int FRAME_RATE = 60;

bool LoadInputScript(platform::Engine& engine, const std::string& path)
{
    std::ifstream file(path);
    if (!file) {
        platform::Logger::Error("Input: cannot read the input script " + path);
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    std::string error;
    auto script = platform::InputScript::Parse(text.str(), &error);
    if (!script) {
        platform::Logger::Error("Input: bad input script " + path + ": " + error);
        return false;
    }
    // The script reaches the engine only after a full parse, so a bad file leaves the engine's
    // input unchanged.
    engine.SetInputScript(std::move(*script));
    return true;
}

} // namespace

int BoppleApp::Main(int argc, char** argv)
{
    std::string error;
    auto options = platform::EngineOptions::Parse(argc, argv, &error);
    if (!options) {
        std::fprintf(stderr, "%s\n%s\n", error.c_str(), platform::EngineOptions::Usage());
        return USAGE_EXIT_CODE;
    }
    platform::Engine engine(*options);
    // An empty path means no script was asked for, and startup goes on.
    if (!options->inputScriptPath.empty() && !LoadInputScript(engine, options->inputScriptPath)) return USAGE_EXIT_CODE;
    engine.SetTargetFrameRate(FRAME_RATE);
    return LGF::GameBoot::Run(engine, Game::RegisterComponents);
}
