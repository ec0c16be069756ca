#pragma once

#include "support/ChildProcess.h"
#include "support/TestPaths.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class SettingsStore;
}

namespace play {

// What a player has, read from the stored records the way the game reads them at its next
// start.
struct StoredPlayer {
    bool readable = false;   // the store opened and kept its file
    float totalRuns = 0.0f;
    int coins = 0;
    std::set<std::string> heads;
    int best = 0;
    int totalScore = 0;
    bool voices = true;
    bool crowd = true;
    bool soundEffects = true;
    // Every record's text, by key, and the keys whose text is not a JSON record.
    std::map<std::string, std::string> records;
    std::vector<std::string> unparsable;
};

// The game's own program, started as a player starts it, on a data folder that outlives each
// start, so a test can close it and start it again on the same saves.
class AppFolder {
public:
    AppFolder();

    const std::filesystem::path& Data() const { return m_data; }
    std::filesystem::path StoreFile() const;
    // The records of an older player, written before the first start.
    void Seed(const std::function<void(platform::SettingsStore&)>& seed) const;
    // The app, headless, on this folder; `args` come after --headless and --data-dir.
    std::unique_ptr<testing_support::ChildProcess> Start(const std::vector<std::string>& args) const;
    // An input script written into the work folder, by name; its path.
    std::filesystem::path WriteScript(const std::string& name, const std::string& text) const;

    // The analytics events the stand-in service wrote so far, in order.
    std::vector<std::string> AnalyticsEvents() const;
    bool AnalyticsHas(std::string_view event) const;
    int AnalyticsCount(std::string_view event) const;
    // Reads the app's output until the stand-in analytics has written `event` `count` times in
    // all, or the bound; whether it has.
    bool WaitForEvent(testing_support::ChildProcess& app, std::string_view event, int count,
                      std::chrono::milliseconds bound) const;
    // Files in the data folder whose name holds `part` (a store set aside as damaged, say).
    std::vector<std::string> FilesWith(std::string_view part) const;

    StoredPlayer ReadPlayer() const;

private:
    testing_support::TempDir m_work;
    std::filesystem::path m_data;
};

} // namespace play
