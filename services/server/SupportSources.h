#pragma once

#include <string>

namespace platform {
class DeviceBridge;
}
namespace LGF {
class StatsSet;
class TimeManager;
} // namespace LGF
class InventoryBase;
class PlayerProgress;
class SupportLogging;

// Where a support report's facts come from at the moment it is gathered. Any source may be
// missing (early in start-up); its fields then keep their defaults.
struct SupportSources {
    std::string uid;
    std::string version;
    std::string language;
    const platform::DeviceBridge* device = nullptr;
    const LGF::TimeManager* time = nullptr;
    const LGF::StatsSet* stats = nullptr;
    const PlayerProgress* player = nullptr;
    const InventoryBase* inventory = nullptr;
    const SupportLogging* logging = nullptr;
};
