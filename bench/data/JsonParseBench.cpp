// Reading a 1 MiB JSON object of many members (the size a server reply may reach): the
// ordered reading records use against the library's plain (sorted) reading of the same text.
#include "platform/data/JsonText.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <string>

namespace {

constexpr std::size_t TEXT_BYTES = 1 << 20;
constexpr int ROUNDS = 8;

// {"member000000":0,"member000001":1,...} up to 1 MiB.
const std::string& ManyMemberText()
{
    // A static local, so the text is built once and every reading gets the same bytes.
    static const std::string text = [] {
        std::string built = "{";
        // Stopping 32 bytes early leaves room for the last member. Indices here reach five digits,
        // which makes a member 21 bytes long, so the text never passes TEXT_BYTES.
        for (int i = 0; built.size() < TEXT_BYTES - 32; ++i) built += fmt::format("\"member{:06}\":{},", i, i);
        // Overwrites the comma after the last member, which would otherwise make the JSON invalid.
        built.back() = '}';
        return built;
    }();
    return text;
}

double SecondsToParseOrdered(std::size_t& members)
{
    const auto start = std::chrono::steady_clock::now();
    auto json = platform::JsonText::Parse(ManyMemberText());
    // Taken before the members are counted and before the document is destroyed on return, so
    // neither is in the returned seconds.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A failed parse counts as zero members, which the comparison below turns into an error.
    members = json ? json->size() : 0;
    return seconds;
}

double SecondsToParsePlain(std::size_t& members)
{
    const auto start = std::chrono::steady_clock::now();
    // No callback, and exceptions off: bad text yields a discarded value instead of a throw, which
    // is tested before the size is read.
    auto json = nlohmann::json::parse(ManyMemberText(), nullptr, false);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    members = json.is_discarded() ? 0 : json.size();
    return seconds;
}

void BM_JsonParseOrdered(benchmark::State& state)
{
    std::size_t members = 0;
    for (auto _ : state) benchmark::DoNotOptimize(SecondsToParseOrdered(members));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * ManyMemberText().size()));
    state.counters["members"] = static_cast<double>(members);
}
BENCHMARK(BM_JsonParseOrdered)->Unit(benchmark::kMillisecond);

void BM_JsonParsePlain(benchmark::State& state)
{
    std::size_t members = 0;
    for (auto _ : state) benchmark::DoNotOptimize(SecondsToParsePlain(members));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * ManyMemberText().size()));
    state.counters["members"] = static_cast<double>(members);
}
BENCHMARK(BM_JsonParsePlain)->Unit(benchmark::kMillisecond);

// Both in one process, alternating which goes first, best of several rounds each.
void BM_JsonParseOrderedOverPlain(benchmark::State& state)
{
    double ordered = 1e9, plain = 1e9;
    std::size_t orderedMembers = 0, plainMembers = 0;
    int round = 0;
    for (auto _ : state) {
        // Even rounds read ordered first and odd rounds plain first, so each leads in four of the
        // eight and neither always gets the warmer cache.
        if (round++ % 2 == 0) {
            ordered = std::min(ordered, SecondsToParseOrdered(orderedMembers));
            plain = std::min(plain, SecondsToParsePlain(plainMembers));
        } else {
            plain = std::min(plain, SecondsToParsePlain(plainMembers));
            ordered = std::min(ordered, SecondsToParseOrdered(orderedMembers));
        }
    }
    const double ratio = ordered / plain;
    state.counters["ordered_over_plain"] = ratio;
    state.counters["ordered_ms"] = ordered * 1e3;
    state.counters["plain_ms"] = plain * 1e3;
    state.counters["members"] = static_cast<double>(orderedMembers);
    // The member names are all distinct, so neither container can merge any and the counts must
    // match. Zero on both sides would also match, hence the separate test.
    if (orderedMembers == 0 || orderedMembers != plainMembers)
        state.SkipWithError(fmt::format("the readings differ: {} ordered members, {} plain", orderedMembers,
                                        plainMembers).c_str());
    fmt::print("ordered / plain JSON reading of {} members ({} bytes): {:.2f}\n", orderedMembers,
               ManyMemberText().size(), ratio);
}
BENCHMARK(BM_JsonParseOrderedOverPlain)->Unit(benchmark::kMillisecond)->Iterations(ROUNDS);

} // namespace
