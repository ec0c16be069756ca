#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace LGF {
class GameSave;
class ICrashReporting;
class TimeManager;
} // namespace LGF
class AnalyticsProviderCustom;
class InventoryBase;

// What a game-server update acts on when it arrives. Any target may be missing (early in
// start-up, or in a test); the step that needs it is then skipped with a line.
struct ServerUpdateTargets {
    // Shows a message as written (only its button is translated); `onClosed` runs once it is gone.
    using OkDialogFn = std::function<void(const std::string& title, const std::string& body, std::function<void()> onClosed)>;

    std::int32_t versionNumber = 0;
    LGF::TimeManager* time = nullptr;
    LGF::ICrashReporting* crashLog = nullptr;
    AnalyticsProviderCustom* analytics = nullptr;
    InventoryBase* inventory = nullptr;
    LGF::GameSave* save = nullptr;
    OkDialogFn showOkDialog;
};
