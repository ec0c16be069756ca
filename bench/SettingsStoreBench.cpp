// Stored-settings throughput: every write is a committed, synced transaction, so the real
// time per write is mostly the disk's sync time.
#include "platform/storage/SqliteSettingsStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class BenchFolder {
public:
    BenchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "bopple-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~BenchFolder()
    {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

std::unique_ptr<platform::SqliteSettingsStore> OpenStore(benchmark::State& state, const BenchFolder& folder)
{
    auto store = platform::SqliteSettingsStore::Open(folder.Path() / platform::SqliteSettingsStore::kFileName);
    if (!store)
        state.SkipWithError("cannot open the store");
    return store;
}

void BM_SettingsSetInt(benchmark::State& state)
{
    BenchFolder folder;
    auto store = OpenStore(state, folder);
    if (!store)
        return;
    std::int32_t value = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(store->SetInt("QUALITY", ++value));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SettingsSetInt)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A record-sized text under one of a handful of keys, as a save of the game would write.
void BM_SettingsSetRecordText(benchmark::State& state)
{
    BenchFolder folder;
    auto store = OpenStore(state, folder);
    if (!store)
        return;
    std::string text(static_cast<std::size_t>(state.range(0)), 'r');
    const std::string keys[] = {"userInfo", "stats", "options", "playerProgress", "inventory"};
    std::size_t next = 0;
    for (auto _ : state) {
        // SQLite skips a write whose bytes are unchanged, so each save differs.
        text[next % text.size()] ^= 1;
        benchmark::DoNotOptimize(store->SetString(keys[next++ % 5], text));
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SettingsSetRecordText)->Arg(256)->Arg(8192)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SettingsGetString(benchmark::State& state)
{
    BenchFolder folder;
    auto store = OpenStore(state, folder);
    if (!store)
        return;
    store->SetString("stats", std::string(512, 's'));
    for (auto _ : state)
        benchmark::DoNotOptimize(store->GetString("stats"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SettingsGetString);

} // namespace
