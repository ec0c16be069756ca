#pragma once

#include "platform/scene/Component.h"

#include <string>
#include <string_view>

namespace platform {
class Engine;
}

namespace LGF {

// The bootstrap of the first scene: creates the host from its template, names it "Game" and
// removes itself.
class Main : public platform::Component {
public:
    static constexpr std::string_view HOST_NAME = "Game";
    static constexpr int STARTUP_FAILURE_EXIT_CODE = 1;

    void Awake() override;

    // A start-up that threw: logged, and the application stops with a failure code rather
    // than running half-started.
    static void ReportStartupFailure(platform::Engine& engine, std::string_view what);

    std::string pathToGame; // set in the editor: the host's template
};

} // namespace LGF
