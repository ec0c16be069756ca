/*
 * Turns JSON text into a map of event descriptions and an ordered list of bus paths. LoadFile
 * reads the text and hands it to Parse, which takes the sample rate, then the buses, then the
 * events; buses must come first because an event's bus is checked against that list. Problems are
 * logged and answered with defaults or left-out entries, so callers get a usable bank even from a
 * missing or broken file. Sound files are not opened here, just turned into paths.
 */
#include "platform/audio/SoundBank.h"

#include "platform/audio/SynthRecipeReader.h"
#include "platform/log/Logger.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

using nlohmann::json;

// Searching backwards from position 0 can match only at the start, which makes this a prefix test.
bool IsBusPath(const std::string& path) { return path.rfind(SoundBank::kMasterBus, 0) == 0; }

std::optional<EventDescription> ReadEvent(const std::string& path, const json& entry,
                                          const std::filesystem::path& baseDir, std::string& error)
{
    if (path.rfind("event:/", 0) != 0) {
        error = "the path does not begin with event:/";
        return std::nullopt;
    }
    if (!entry.is_object()) {
        error = "the entry is not an object";
        return std::nullopt;
    }
    EventDescription event;
    event.path = path;
    try {
        // A missing key takes its default, but a key of the wrong type throws, as with "loop":
        // "yes". The catch turns that into an error for this event alone.
        event.bus = entry.value("bus", std::string(SoundBank::kMasterBus));
        event.loop = entry.value("loop", false);
        event.fadeOut = entry.value("fadeOut", 0.0f);
        event.volume = entry.value("volume", 1.0f);
    } catch (const json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
    // The engine divides by a positive fadeOut and multiplies by volume, so infinities and
    // negatives are kept out here. Zero is allowed for both: no fade, or no sound.
    if (!std::isfinite(event.fadeOut) || event.fadeOut < 0.0f || !std::isfinite(event.volume) || event.volume < 0.0f) {
        error = "fadeOut and volume must be finite and not negative";
        return std::nullopt;
    }
    // When an entry has both keys, "file" wins and "synth" is not read.
    if (entry.contains("file")) {
        if (!entry.at("file").is_string()) {
            error = "'file' is not a text";
            return std::nullopt;
        }
        const std::filesystem::path file = entry.at("file").get<std::string>();
        // With a baseDir of "assets/audio", "hit.wav" becomes "assets/audio/hit.wav".
        event.file = file.is_absolute() ? file : baseDir / file;
    } else if (entry.contains("synth")) {
        event.recipe = SynthRecipeReader::Read(entry.at("synth"), error);
        if (!event.recipe) return std::nullopt;
    } else {
        error = "the entry has neither 'file' nor 'synth'";
        return std::nullopt;
    }
    return event;
}

} // namespace

// The master goes in first and AddBus appends, so it stays at index 0, which the engine uses as
// the fallback bus.
SoundBank::SoundBank() { m_buses.push_back(kMasterBus); }

std::filesystem::path SoundBank::DefaultPath()
{
    return std::filesystem::path(BOPPLE_ASSET_DIR) / "audio" / "bank.json";
}

SoundBank SoundBank::LoadFile(const std::filesystem::path& path)
{
    std::ifstream in(path);
    if (!in) {
        Logger::Error(fmt::format("Audio: Cannot open sound bank {}", path.string()));
        return SoundBank();
    }
    std::stringstream text;
    text << in.rdbuf();
    // The bank's own folder becomes the base for relative sound files.
    return Parse(text.str(), path.parent_path());
}

SoundBank SoundBank::Parse(const std::string& text, const std::filesystem::path& baseDir)
{
    SoundBank bank;
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Logger::Error("Audio: The sound bank is not a JSON object; no events loaded");
        return bank;
    }
    // A rate that is not a whole number is passed over without a log line and the default stays;
    // 8000 and 192000 themselves are accepted.
    if (root.contains("sampleRate") && root.at("sampleRate").is_number_integer()) {
        const int rate = root.at("sampleRate").get<int>();
        if (rate >= 8000 && rate <= 192000) bank.m_sampleRate = rate;
        else Logger::Warning(fmt::format("Audio: Sound bank sample rate {} is out of range; using {}", rate, bank.m_sampleRate));
    }
    if (root.contains("buses") && root.at("buses").is_array()) {
        for (const json& bus : root.at("buses")) {
            if (bus.is_string() && IsBusPath(bus.get<std::string>())) bank.AddBus(bus.get<std::string>());
            else Logger::Warning(fmt::format("Audio: Skipping bad bus entry {}", bus.dump()));
        }
    }
    if (!root.contains("events") || !root.at("events").is_object()) {
        Logger::Error("Audio: The sound bank has no 'events' object; no events loaded");
        return bank;
    }
    for (const auto& [path, entry] : root.at("events").items()) {
        std::string error;
        std::optional<EventDescription> event = ReadEvent(path, entry, baseDir, error);
        if (!event) {
            Logger::Error(fmt::format("Audio: Skipping event {}: {}", path, error));
            continue;
        }
        // The match is exact, including case. The event is kept and moved to the master, since a
        // wrong bus name should not cost the sound.
        if (std::find(bank.m_buses.begin(), bank.m_buses.end(), event->bus) == bank.m_buses.end()) {
            Logger::Warning(fmt::format("Audio: Event {} names unknown bus {}; it plays on {}", path, event->bus, kMasterBus));
            event->bus = kMasterBus;
        }
        bank.Add(std::move(*event));
    }
    return bank;
}

// The pointer survives later Adds because map nodes stay put, though an Add under the same path
// overwrites what it points to.
const EventDescription* SoundBank::Find(const std::string& path) const
{
    const auto found = m_events.find(path);
    return found == m_events.end() ? nullptr : &found->second;
}

void SoundBank::Add(EventDescription event)
{
    // The path is copied first because the event, path included, is moved from in the same call.
    // An existing event under that path is replaced.
    const std::string path = event.path;
    m_events.insert_or_assign(path, std::move(event));
}

void SoundBank::AddBus(const std::string& path)
{
    // Ignores duplicates and keeps the order of the first mention. The form of the path is not
    // checked here; Parse does that before calling.
    if (std::find(m_buses.begin(), m_buses.end(), path) == m_buses.end()) m_buses.push_back(path);
}

} // namespace platform
