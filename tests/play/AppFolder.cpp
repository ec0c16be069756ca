/*
 * Starts the game as a child process on a temporary data folder and reads back from disk what it
 * left there. A test can Seed records before the first Start, follow the run with WaitForEvent,
 * and call ReadPlayer for the saved state. Nothing read is cached: each query opens the files
 * again, so it sees what has been written by then. The folder belongs to the AppFolder and is
 * shared by every process it starts.
 */
#include "AppFolder.h"

#include "core/save/GameSave.h"
#include "core/stats/Stats.h"
#include "platform/storage/SqliteSettingsStore.h"
#include "progress/record/PlayerOptionsCustom.h"
#include "progress/record/PlayerProgressContainer.h"

#include <algorithm>
#include <fstream>

namespace play {
namespace {

// Every record the game keeps as JSON text, by key.
constexpr const char* RECORD_KEYS[] = {"userInfo", "timeManager", "stats",   "options", "playerProgress", "Prizes",
                                       "inventory", "onboarding", "SO",     "consent", "appRating"};

// Parsing runs with exceptions off, so text that is not JSON gives a value that is no object, and
// the player keeps 0 coins and no heads.
void ReadHeadsAndCoins(const LGF::GameSave& save, StoredPlayer& player)
{
    const nlohmann::json coins = nlohmann::json::parse(save.GetStringValue("SO"), nullptr, false);
    // The balance is kept in two parts: 30 in serverBal and 12 in localBal make 42. A missing part
    // counts as 0.
    if (coins.is_object()) player.coins = coins.value("serverBal", 0) + coins.value("localBal", 0);
    const nlohmann::json inventory = nlohmann::json::parse(save.GetStringValue("inventory"), nullptr, false);
    if (!inventory.is_object()) return;
    // Items of other classes are passed over, and an Id that occurs twice is held once, since
    // heads is a set.
    for (const nlohmann::json& item : inventory.value("Items", nlohmann::json::array()))
        if (item.is_object() && item.value("ItemClass", "") == "head") player.heads.insert(item.value("Id", ""));
}

} // namespace

// m_work is declared before m_data, so its path exists by the time m_data is built from it. The
// folder is made at once because Seed may open the store before the app has ever run.
AppFolder::AppFolder() : m_data(m_work.Path() / "data") { std::filesystem::create_directories(m_data); }

std::filesystem::path AppFolder::StoreFile() const { return m_data / platform::SqliteSettingsStore::kFileName; }

void AppFolder::Seed(const std::function<void(platform::SettingsStore&)>& seed) const
{
    auto store = platform::SqliteSettingsStore::Open(StoreFile());
    // The store is a local, so it is closed on return and not held open here when the app starts.
    // If it does not open, seed is not called.
    if (store) seed(*store);
}

std::unique_ptr<testing_support::ChildProcess> AppFolder::Start(const std::vector<std::string>& args) const
{
    std::vector<std::string> all{"--headless", "--data-dir", m_data.string()};
    all.insert(all.end(), args.begin(), args.end());
    return std::make_unique<testing_support::ChildProcess>(testing_support::AppPath(), all);
}

std::filesystem::path AppFolder::WriteScript(const std::string& name, const std::string& text) const
{
    const auto path = m_work.Path() / name;
    // The unnamed stream closes at the end of this statement, so the text is written out before
    // the path is returned. The script lies beside the data folder, where FilesWith does not see
    // it.
    std::ofstream(path) << text;
    return path;
}

std::vector<std::string> AppFolder::AnalyticsEvents() const
{
    std::vector<std::string> events;
    // Before the app has written anything the file is missing; the first getline then fails and
    // the list is empty.
    std::ifstream file(m_data / "analytics.jsonl");
    for (std::string line; std::getline(file, line);) {
        // The last line may be cut short while the app is still writing it.
        const nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
        if (entry.is_object() && entry.value("kind", "") == "event") events.push_back(entry.value("name", ""));
    }
    return events;
}

bool AppFolder::AnalyticsHas(std::string_view event) const { return AnalyticsCount(event) > 0; }

int AppFolder::AnalyticsCount(std::string_view event) const
{
    const std::vector<std::string> events = AnalyticsEvents();
    return static_cast<int>(std::count(events.begin(), events.end(), event));
}

bool AppFolder::WaitForEvent(testing_support::ChildProcess& app, std::string_view event, int count,
                             std::chrono::milliseconds bound) const
{
    // The app's output is read meanwhile, a millisecond at a time, so it never stalls on a
    // full pipe; the file is looked at between reads.
    const auto deadline = std::chrono::steady_clock::now() + bound;
    // The count covers the whole file, not what is new since the call: with one such event already
    // there, waiting for another takes a count of 2.
    while (AnalyticsCount(event) < count) {
        // Counts once more before giving up, because the event may have been written between the
        // loop's check and the end of the output or the deadline.
        if (app.OutputEnded() || std::chrono::steady_clock::now() >= deadline) return AnalyticsCount(event) >= count;
        app.ReadFor(std::chrono::milliseconds(1));
    }
    return true;
}

std::vector<std::string> AppFolder::FilesWith(std::string_view part) const
{
    std::vector<std::string> names;
    // Looks at the data folder itself, not its subfolders, and the names come in no particular
    // order.
    for (const auto& entry : std::filesystem::directory_iterator(m_data))
        if (entry.path().filename().string().find(part) != std::string::npos)
            names.push_back(entry.path().filename().string());
    return names;
}

StoredPlayer AppFolder::ReadPlayer() const
{
    StoredPlayer player;
    auto store = platform::SqliteSettingsStore::Open(StoreFile());
    if (!store) return player;
    // Checked after the opening, so a file set aside during that opening counts as well.
    player.readable = FilesWith(".corrupt").empty();
    LGF::GameSave save(*store);
    for (const char* key : RECORD_KEYS) {
        // An absent record is neither stored nor listed as unparsable.
        if (!save.HasKey(key)) continue;
        player.records[key] = save.GetStringValue(key);
        // A record must be a JSON object: text such as [1] is valid JSON but still lands in the
        // unparsable list.
        if (!nlohmann::json::parse(player.records[key], nullptr, false).is_object()) player.unparsable.push_back(key);
    }
    // From here the values come through the game's own classes, so a missing record shows the
    // defaults those classes give. They work on save, which works on store, so both must outlive
    // them.
    LGF::Stats stats("stats", save);
    stats.Init();
    player.totalRuns = stats.GetStatPersistent(PlayerProgress::STAT_TOTAL_RUNS);
    PlayerProgressContainer progress("playerProgress", save);
    player.best = progress.GetState().HighScore();
    player.totalScore = progress.GetState().TotalScore();
    PlayerOptionsCustom options("options", save);
    options.Init();
    player.voices = options.GetCustomOption(PlayerOptionsCustom::OPTION_SOUND_VOICE);
    player.crowd = options.GetCustomOption(PlayerOptionsCustom::OPTION_SOUND_CROWD);
    player.soundEffects = options.SoundEffects();
    ReadHeadsAndCoins(save, player);
    return player;
}

} // namespace play
