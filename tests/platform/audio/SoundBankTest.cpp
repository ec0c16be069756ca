/*
 * Tests how sound banks load: the game's own bank must match the event table here and each of its
 * events must render audible sound, while small banks written in the tests show what happens to
 * bad input. A bad entry does not stop the parsing; it leaves a log line and the rest loads, so
 * results and messages are checked together. Several tests also put an engine over the bank, since
 * that is where sounds are rendered and their lengths read.
 */
#include "platform/audio/AudioEngine.h"
#include "platform/audio/SoundBank.h"
#include "platform/log/LogCapture.h"
#include "support/AudioMeasure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace platform;
using testing_support::MixWindow;
using testing_support::Rms;

namespace {

// Searching backwards from position 0 can match just at the very beginning, so this is a
// starts-with test that does not scan the rest of the text.
std::size_t CountStartingWith(const LogCapture& log, const std::string& prefix)
{
    const std::vector<std::string> texts = log.Texts();
    return std::size_t(std::count_if(texts.begin(), texts.end(), [&](const std::string& t) { return t.rfind(prefix, 0) == 0; }));
}

// Every event the game plays, with the bus its option mutes.
struct GameEvent {
    const char* path;
    const char* bus;
    bool loop;
};
// Table and bank are held to each other from both sides: each row must be found in the bank, and
// the bank must have as many events as there are rows. A new event in the bank therefore needs a
// row here, and a repeated row would upset the count.
const GameEvent kGameEvents[] = {
    {"event:/Crowd/chatter", "bus:/crowd", true},
    {"event:/Crowd/cheer", "bus:/crowd", false},
    {"event:/Crowd/clap", "bus:/crowd", false},
    {"event:/Crowd/disappointed", "bus:/crowd", false},
    {"event:/Crowd/gasp", "bus:/crowd", false},
    {"event:/General/cardHide", "bus:/general", false},
    {"event:/General/cardShow", "bus:/general", false},
    {"event:/General/checkpoint", "bus:/general", false},
    {"event:/General/ding", "bus:/general", false},
    {"event:/General/eggDrone", "bus:/general", true},
    {"event:/General/eggDrop", "bus:/general", false},
    {"event:/General/eggHatch", "bus:/general", false},
    {"event:/General/gank", "bus:/general", false},
    {"event:/General/highScore0", "bus:/general", false},
    {"event:/General/highScore1", "bus:/general", false},
    {"event:/General/impact", "bus:/general", false},
    {"event:/General/newCharacter", "bus:/general", false},
    {"event:/General/pickupCollect", "bus:/general", false},
    {"event:/General/prizeMachinePickupCollect", "bus:/general", false},
    {"event:/General/singleHit", "bus:/general", false},
    {"event:/General/sparkleAppear", "bus:/general", false},
    {"event:/General/spend", "bus:/general", false},
    {"event:/General/splash", "bus:/general", false},
    {"event:/General/subtlePop", "bus:/general", false},
    {"event:/General/uiAppear", "bus:/general", false},
    {"event:/General/uiButtonClick", "bus:/general", false},
    {"event:/General/uiButtonTap", "bus:/general", false},
    {"event:/Jams/fast", "bus:/general", false},
    {"event:/Powerups/biggerCollect", "bus:/general", false},
    {"event:/Powerups/biggerImpact", "bus:/general", false},
    {"event:/Powerups/explode", "bus:/general", false},
    {"event:/Powerups/highJump", "bus:/general", false},
    {"event:/Powerups/highJumpCollect", "bus:/general", false},
    {"event:/Powerups/revive", "bus:/general", false},
    {"event:/Powerups/reviveCollect", "bus:/general", false},
    {"event:/Powerups/slide", "bus:/general", false},
    {"event:/PrizeMachine/blingyLoop", "bus:/general", true},
    {"event:/PrizeMachine/coinBuildup", "bus:/general", false},
    {"event:/PrizeMachine/coinImpact", "bus:/general", false},
    {"event:/PrizeMachine/drop", "bus:/general", false},
    {"event:/PrizeMachine/eggImpact", "bus:/general", false},
    {"event:/PrizeMachine/loop", "bus:/general", true},
    {"event:/PrizeMachine/newEgg1", "bus:/general", false},
    {"event:/PrizeMachine/newEgg2", "bus:/general", false},
    {"event:/PrizeMachine/newEgg3", "bus:/general", false},
    {"event:/PrizeMachine/powerupImpact", "bus:/general", false},
    {"event:/PrizeMachine/shuffle", "bus:/general", false},
    {"event:/PrizeMachine/smile", "bus:/general", false},
    {"event:/Voice/Final/tovrin", "bus:/voice", true},
    {"event:/Voice/Final/tovrinDeath", "bus:/voice", false},
    {"event:/Voice/voiceExample", "bus:/voice", false},
    {"event:/hidePanel", "bus:/general", false},
    {"event:/showPanel", "bus:/general", false},
};

} // namespace

TEST(GameSoundBank, LoadsWithoutComplaintAndHoldsEveryEventTheGamePlays)
{
    // The capture has to exist before the bank loads, or the loading messages would be missed.
    LogCapture log;
    const SoundBank bank = SoundBank::LoadFile(SoundBank::DefaultPath());
    // The text after << is evaluated just when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Texts().front();
    // The order counts here, with the master bus first.
    EXPECT_EQ(bank.Buses(), (std::vector<std::string>{"bus:/", "bus:/general", "bus:/crowd", "bus:/voice"}));
    for (const GameEvent& expected : kGameEvents) {
        SCOPED_TRACE(expected.path);
        const EventDescription* event = bank.Find(expected.path);
        // ASSERT rather than EXPECT, because the lines below dereference the pointer.
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->bus, expected.bus);
        EXPECT_EQ(event->loop, expected.loop);
        if (event->loop) {
            EXPECT_GT(event->fadeOut, 0.0f) << "a loop needs a fade to stop gracefully";
        }
    }
}

// The events play one after another on a single engine, so each has to be stopped, released and
// rendered out before the next begins.
TEST(GameSoundBank, EveryEventLoadsAndRendersAudibleSound)
{
    LogCapture log;
    AudioEngine engine{SoundBank::LoadFile(SoundBank::DefaultPath()), {AudioOutput::Loopback, 44100}};
    EXPECT_TRUE(log.Lines().empty()) << log.Texts().front();
    const std::vector<std::string> paths = engine.EventPaths();
    EXPECT_EQ(paths.size(), std::size(kGameEvents));
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        // An event without a known length becomes 0 here and fails the next check.
        const double seconds = engine.EventSeconds(path).value_or(0.0);
        EXPECT_GT(seconds, 0.01);
        EXPECT_LT(seconds, 5.0);
        const EventInstanceHandle instance = engine.CreateInstance(path);
        ASSERT_TRUE(engine.Start(instance));
        // Renders at most half a second and 256 frames more: a 2 s sound gives 22050 + 256 = 22306
        // frames, a 0.1 s sound 4410 + 256 = 4666.
        const std::vector<float> mix = engine.Render(int(std::min(seconds, 0.5) * 44100) + 256);
        EXPECT_GT(Rms(MixWindow{mix}), 0.01);
        float peak = 0.0f;
        // A single sample over full scale hardly moves the RMS, so the peak is looked for
        // separately.
        for (float s : mix) peak = std::max(peak, std::abs(s));
        EXPECT_LE(peak, 1.0f) << "clipping";
        // The result is not checked, since a short one-shot may have ended by itself already. The
        // frames rendered after the release keep this event out of the next one's level.
        engine.Stop(instance, AudioStopMode::Immediate);
        engine.Release(instance);
        engine.Render(256);
    }
    EXPECT_EQ(engine.LiveInstanceCount(), 0u);
}

TEST(SoundBank, BadEntriesAreSkippedWithALogLineAndTheRestLoad)
{
    LogCapture log;
    // Of the nine events two load: event:/Good, and event:/OddBus on a fallback bus. The others
    // have an unknown wave, an empty layer list, no sound source, a negative fade, a string for a
    // bool, a string for a number, and a path without the event:/ prefix. In the bus list, "music"
    // lacks the bus:/ prefix and 3 is not a string.
    const SoundBank bank = SoundBank::Parse(R"({
        "buses": ["bus:/general", "music", 3],
        "events": {
            "event:/Good": {"bus": "bus:/general", "fadeOut": 0.5, "synth": {"layers": [{"wave": "sine"}]}},
            "event:/OddBus": {"bus": "bus:/nowhere", "synth": {"layers": [{"wave": "square"}]}},
            "event:/BadWave": {"synth": {"layers": [{"wave": "kazoo"}]}},
            "event:/NoLayers": {"synth": {"layers": []}},
            "event:/NoSound": {"bus": "bus:/general"},
            "event:/BadFade": {"fadeOut": -1, "synth": {"layers": [{}]}},
            "event:/WrongType": {"loop": "yes", "synth": {"layers": [{}]}},
            "event:/HugeRate": {"synth": {"layers": [{"freq": "high"}]}},
            "General/noPrefix": {"synth": {"layers": [{}]}}
        }})", {});
    EXPECT_EQ(bank.Events().size(), 2u);
    ASSERT_NE(bank.Find("event:/Good"), nullptr);
    EXPECT_EQ(bank.Find("event:/Good")->fadeOut, 0.5f);
    ASSERT_NE(bank.Find("event:/OddBus"), nullptr);
    // An unknown bus does not cost the event its place; it moves to the master bus and still
    // loads.
    EXPECT_EQ(bank.Find("event:/OddBus")->bus, "bus:/");
    EXPECT_TRUE(log.Contains("Audio: Event event:/OddBus names unknown bus bus:/nowhere; it plays on bus:/"));
    EXPECT_TRUE(log.Contains("Audio: Skipping event event:/BadWave: unknown wave 'kazoo'"));
    EXPECT_TRUE(log.Contains("Audio: Skipping event event:/NoSound: the entry has neither 'file' nor 'synth'"));
    // Seven skipped and two loaded account for all nine entries, so none is dropped without a
    // message.
    EXPECT_EQ(CountStartingWith(log, "Audio: Skipping event "), 7u);
    EXPECT_EQ(CountStartingWith(log, "Audio: Skipping bad bus entry "), 2u);
}

TEST(SoundBank, UnreadableBanksGiveAnEmptyBankAndAnError)
{
    LogCapture log;
    // Broken syntax and valid JSON that is an array lead to the same message, hence the count of 2
    // below. A file that cannot be opened gets a message of its own.
    EXPECT_TRUE(SoundBank::Parse("{ not json", {}).Events().empty());
    EXPECT_TRUE(SoundBank::Parse("[1, 2]", {}).Events().empty());
    EXPECT_TRUE(SoundBank::LoadFile("/nonexistent/bank.json").Events().empty());
    EXPECT_TRUE(log.Contains("Audio: Cannot open sound bank /nonexistent/bank.json"));
    EXPECT_EQ(log.Count("Audio: The sound bank is not a JSON object; no events loaded"), 2u);

    // An engine over an empty bank still answers every call.
    AudioEngine engine{SoundBank(), {AudioOutput::Loopback, 22050}};
    EXPECT_FALSE(engine.PlayOneShot("event:/General/impact"));
    // The master bus is there even when no bank has declared it.
    EXPECT_TRUE(engine.SetBusMuted("bus:/", true));
}

// A silent output learns each sound's length without rendering it; the lengths (which end the
// instances' lives) must be those a heard sound has.
TEST(GameSoundBank, SilentOutputGivesEveryEventTheLengthItHasWhenHeard)
{
    // Both engines get the same bank and rate, because the lengths are compared exactly, without a
    // tolerance.
    const SoundBank bank = SoundBank::LoadFile(SoundBank::DefaultPath());
    AudioEngine heard{bank, {AudioOutput::Loopback, 44100}};
    AudioEngine silent{bank, {AudioOutput::Silent, 44100}};
    ASSERT_EQ(silent.Output(), AudioOutput::Silent);
    // With equal path lists, the loop over one engine's events covers the other's as well.
    EXPECT_EQ(silent.EventPaths(), heard.EventPaths());
    for (const std::string& path : heard.EventPaths()) EXPECT_EQ(silent.EventSeconds(path), heard.EventSeconds(path)) << path;
}
