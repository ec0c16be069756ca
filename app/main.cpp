#include "core/host/GameBoot.h"
#include "gameplay/root/Game.h"
#include "platform/engine/Engine.h"
#include "platform/log/Logger.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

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
    engine.SetInputScript(std::move(*script));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::string error;
    auto options = platform::EngineOptions::Parse(argc, argv, &error);
    if (!options) {
        std::fprintf(stderr, "%s\n%s\n", error.c_str(), platform::EngineOptions::Usage());
        return 2;
    }
    platform::Engine engine(*options);
    if (!options->inputScriptPath.empty() && !LoadInputScript(engine, options->inputScriptPath)) return 2;
    engine.SetTargetFrameRate(60);
    return LGF::GameBoot::Run(engine, Game::RegisterComponents);
}
