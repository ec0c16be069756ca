/*
 * Checks the audio engine by the samples it renders: tones of known frequency go in, and levels,
 * zero crossings and instance states are read back. The fixture gives each of its tests a fresh
 * loopback engine, whose clock the test moves by rendering frames or calling Update, so the order
 * of those calls decides what each measurement sees. The last two tests build their own engines,
 * with silent and device output, where Render gives nothing and Update moves fades and lifetimes
 * on.
 */
#include "platform/audio/AudioEngine.h"
#include "platform/log/LogCapture.h"
#include "support/AudioMeasure.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdlib>

using namespace platform;
using testing_support::MixWindow;
using testing_support::Rms;
using testing_support::ToneAmplitude;
using testing_support::ZeroCrossingRate;

namespace {

// At this rate the bus tones have periods of whole frames: 441 Hz takes 100, 735 Hz takes 60 and
// 1225 Hz takes 36.
constexpr int kRate = 44100;

std::string ToneEvent(const std::string& path, const std::string& bus, float frequency, bool loop,
                      float fadeOut = 0.0f, float seconds = 1.0f)
{
    // Doubled braces come out of fmt as single JSON braces. Crossfade, attack and release are zero
    // so that the tone holds one level from first to last sample and its loop keeps the full
    // length.
    return fmt::format(R"("{}": {{"bus": "{}", "loop": {}, "fadeOut": {}, "synth": {{"loopCrossfade": 0,
        "layers": [{{"wave": "sine", "freq": {}, "duration": {}, "envelope": {{"attack": 0, "release": 0}}}}]}}}})",
                       path, bus, loop ? "true" : "false", fadeOut, frequency, seconds);
}

// Steady one-second sines (whole cycles), so they loop cleanly and are told apart by frequency.
SoundBank TestBank()
{
    // The finished entries go in as arguments, so fmt does not read their braces again. The fade
    // event differs from the general one just in its path and its 0.2 s fade; the blip is the one
    // event that ends by itself, after 0.1 s.
    const std::string text = fmt::format(R"({{"buses": ["bus:/general", "bus:/crowd", "bus:/voice"], "events": {{ {}, {}, {}, {}, {} }}}})",
                                         ToneEvent("event:/Test/general", "bus:/general", 441, true),
                                         ToneEvent("event:/Test/crowd", "bus:/crowd", 735, true),
                                         ToneEvent("event:/Test/voice", "bus:/voice", 1225, true),
                                         ToneEvent("event:/Test/fade", "bus:/general", 441, true, 0.2f),
                                         ToneEvent("event:/Test/blip", "bus:/general", 441, false, 0.0f, 0.1f));
    return SoundBank::Parse(text, {});
}

// Googletest builds a new fixture for each test, so instances and mutes do not carry over from one
// to the next.
class AudioEngineTest : public ::testing::Test {
protected:
    AudioEngine engine{TestBank(), {AudioOutput::Loopback, kRate}};

    // Tests also call this for its side effect alone, to move the engine forward by that much
    // time.
    std::vector<float> RenderSeconds(double seconds) { return engine.Render(int(seconds * kRate)); }

    // The three bus tones playing at once.
    void StartAllBuses()
    {
        // ASSERT macros return from the function they stand in, which is why this helper is void.
        // The handles are dropped, so the loops play on for the rest of the test.
        for (const char* path : {"event:/Test/general", "event:/Test/crowd", "event:/Test/voice"})
            ASSERT_TRUE(engine.Start(engine.CreateInstance(path)));
    }

    struct BusLevels {
        double general, crowd, voice;
    };
    // Each call moves the engine on by about 0.22 s, long enough for a blip to end during it.
    BusLevels MeasureBuses()
    {
        RenderSeconds(0.02); // let gain changes settle
        // 9000 frames hold whole cycles of all three tones, so none leaks into another's measure.
        const std::vector<float> mix = engine.Render(9000);
        // 9000 frames are 90 cycles at 441 Hz, 150 at 735 Hz and 250 at 1225 Hz.
        const MixWindow all{mix};
        return {ToneAmplitude(all, 441, kRate), ToneAmplitude(all, 735, kRate), ToneAmplitude(all, 1225, kRate)};
    }
};

// The two limits lie a factor of 100 apart, so a partly muted tone at 0.05 meets neither.
constexpr double kAudible = 0.1;  // a full-scale tone panned to the middle measures about 0.6
constexpr double kSilent = 0.001;

} // namespace

TEST_F(AudioEngineTest, RunsOnTheLoopbackDeviceAndRendersTheMix)
{
    ASSERT_EQ(engine.Output(), AudioOutput::Loopback);
    EXPECT_EQ(engine.SampleRate(), kRate);
    EXPECT_LT(Rms(MixWindow{RenderSeconds(0.05)}), kSilent);
    StartAllBuses();
    const BusLevels levels = MeasureBuses();
    EXPECT_GT(levels.general, kAudible);
    EXPECT_GT(levels.crowd, kAudible);
    EXPECT_GT(levels.voice, kAudible);
}

// The tones start once and keep running while each case mutes one bus, measures, and un-mutes it
// again. The un-mute matters to the next case: a crowd bus left muted would break the voice case,
// which expects the crowd to be heard.
TEST_F(AudioEngineTest, AMutedBusIsSilentWhileTheOthersPlay)
{
    struct Case {
        const char* bus;
        bool general, crowd, voice; // which tones stay audible
    };
    const Case cases[] = {
        {"bus:/general", false, true, true},
        {"bus:/crowd", true, false, true},
        {"bus:/voice", true, true, false},
        {"bus:/", false, false, false}, // the master silences every bus under it
    };
    StartAllBuses();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bus);
        ASSERT_TRUE(engine.SetBusMuted(c.bus, true));
        EXPECT_EQ(engine.IsBusMuted(c.bus), true);
        const BusLevels levels = MeasureBuses();
        EXPECT_EQ(levels.general > kAudible, c.general);
        EXPECT_EQ(levels.crowd > kAudible, c.crowd);
        EXPECT_EQ(levels.voice > kAudible, c.voice);
        // The comparisons above would take a level of 0.05 for silence; this check rules out such
        // a half-muted tone.
        for (double level : {levels.general, levels.crowd, levels.voice})
            EXPECT_TRUE(level > kAudible || level < kSilent) << level;
        ASSERT_TRUE(engine.SetBusMuted(c.bus, false));
    }
    const BusLevels restored = MeasureBuses();
    EXPECT_GT(restored.general, kAudible);
    EXPECT_GT(restored.crowd, kAudible);
    EXPECT_GT(restored.voice, kAudible);
}

// Mute-all has to be a switch laid over the bus mutes. If it overwrote them, lifting it would
// bring back the crowd, muted before it, or the voice, muted during it.
TEST_F(AudioEngineTest, MuteAllSilencesEverythingAndUnmuteRestoresTheBusMutes)
{
    StartAllBuses();
    engine.SetBusMuted("bus:/crowd", true);
    engine.MuteAll(true);
    EXPECT_TRUE(engine.IsAllMuted());
    BusLevels levels = MeasureBuses();
    EXPECT_LT(levels.general, kSilent);
    EXPECT_LT(levels.crowd, kSilent);
    EXPECT_LT(levels.voice, kSilent);

    // A bus change made under mute-all still holds afterwards.
    engine.SetBusMuted("bus:/voice", true);
    EXPECT_LT(MeasureBuses().voice, kSilent);
    engine.MuteAll(false);
    levels = MeasureBuses();
    EXPECT_GT(levels.general, kAudible);
    EXPECT_LT(levels.crowd, kSilent);
    EXPECT_LT(levels.voice, kSilent);
    EXPECT_EQ(engine.IsBusMuted("bus:/crowd"), true);
    EXPECT_EQ(engine.IsBusMuted("bus:/general"), false);

    // And a sound started while everything is muted stays silent until un-muted.
    engine.MuteAll(true);
    // The blip shares its bus and its 441 Hz with the general tone still running, so one
    // measurement covers both.
    ASSERT_TRUE(engine.PlayOneShot("event:/Test/blip"));
    EXPECT_LT(MeasureBuses().general, kSilent);
}

// The fade is measured against the steady level, so the tone's own loudness does not matter. Ten
// windows of 0.02 s fill the 0.2 s ramp, and window i averages about 1 - (i + 0.5) / 10: 0.95 for
// the first, 0.55 for the fifth and 0.05 for the last.
TEST_F(AudioEngineTest, AFadingStopDecaysOverTheEventsFadeTime)
{
    const EventInstanceHandle fade = engine.CreateInstance("event:/Test/fade");
    ASSERT_TRUE(engine.Start(fade));
    RenderSeconds(0.05);
    const double steady = Rms(MixWindow{RenderSeconds(0.02)});
    ASSERT_GT(steady, kAudible);

    ASSERT_TRUE(engine.Stop(fade, AudioStopMode::AllowFadeOut));
    EXPECT_EQ(engine.GetState(fade), PlaybackState::Stopping);
    std::vector<double> levels; // 20 ms windows across the 0.2 s fade
    for (int i = 0; i < 10; ++i) levels.push_back(Rms(MixWindow{RenderSeconds(0.02)}) / steady);
    for (std::size_t i = 1; i < levels.size(); ++i) EXPECT_LT(levels[i], levels[i - 1]) << i;
    EXPECT_NEAR(levels[0], 0.95, 0.08); // a linear ramp: the first window averages near the top
    EXPECT_NEAR(levels[4], 0.55, 0.1);
    EXPECT_LT(levels[9], 0.15);
    EXPECT_GT(levels[4], 0.3) << "faded too quickly";

    // One more window steps past the fade's end, so the state is not read right on the boundary.
    RenderSeconds(0.02);
    EXPECT_EQ(engine.GetState(fade), PlaybackState::Stopped);
    EXPECT_LT(Rms(MixWindow{RenderSeconds(0.05)}), kSilent);
}

TEST_F(AudioEngineTest, AnImmediateStopSilencesAtOnceAndAFadelessEventStopsAtOnceEvenWhenFading)
{
    for (const char* path : {"event:/Test/fade", "event:/Test/general"}) {
        SCOPED_TRACE(path);
        const EventInstanceHandle instance = engine.CreateInstance(path);
        engine.Start(instance);
        RenderSeconds(0.05);
        // The fade event has a fade to skip, so it gets the immediate stop. The general event has
        // a fade time of 0, so even a fading stop must end it at once.
        const AudioStopMode mode = std::string(path) == "event:/Test/fade" ? AudioStopMode::Immediate : AudioStopMode::AllowFadeOut;
        ASSERT_TRUE(engine.Stop(instance, mode));
        // Read before any further frame is rendered: the state has to change within Stop itself.
        EXPECT_EQ(engine.GetState(instance), PlaybackState::Stopped);
        RenderSeconds(0.01);
        EXPECT_LT(Rms(MixWindow{RenderSeconds(0.05)}), kSilent);
        engine.Release(instance);
    }
}

TEST_F(AudioEngineTest, PitchTwoHalvesTheTonesPeriod)
{
    // A sine crosses zero twice per cycle, which gives 882 crossings a second at pitch 1, 1764 at
    // pitch 2 and 441 at pitch 0.5. Each call makes and frees its own instance, then renders a
    // little more so that no rest of this tone reaches the next measurement.
    auto crossingRate = [&](float pitch) {
        const EventInstanceHandle tone = engine.CreateInstance("event:/Test/general");
        engine.SetPitch(tone, pitch);
        engine.Start(tone);
        RenderSeconds(0.02);
        const double rate = ZeroCrossingRate(MixWindow{RenderSeconds(0.5)}, kRate);
        engine.Stop(tone, AudioStopMode::Immediate);
        engine.Release(tone);
        RenderSeconds(0.02);
        return rate;
    };
    const double normal = crossingRate(1.0f);
    EXPECT_NEAR(normal, 2 * 441.0, 10.0);
    EXPECT_NEAR(crossingRate(2.0f) / normal, 2.0, 0.03);
    EXPECT_NEAR(crossingRate(0.5f) / normal, 0.5, 0.03);
}

TEST_F(AudioEngineTest, AOneShotPlaysWithItsVolumeAndPitchThenFreesItself)
{
    ASSERT_TRUE(engine.PlayOneShot("event:/Test/blip"));
    // Ends before the blip's 0.1 s are over, as the 0.045 s below end before the 0.05 s it lasts
    // at pitch 2; silence after the end would pull the level down. The 0.03 s in between let the
    // first blip finish.
    const std::vector<float> full = RenderSeconds(0.09);
    RenderSeconds(0.03);
    ASSERT_TRUE(engine.PlayOneShot("event:/Test/blip", 0.5f, 2.0f));
    const std::vector<float> halved = RenderSeconds(0.045);

    EXPECT_NEAR(Rms(MixWindow{halved, 256}) / Rms(MixWindow{full, 256}), 0.5, 0.05);
    EXPECT_NEAR(ZeroCrossingRate(MixWindow{halved, 256}, kRate) / ZeroCrossingRate(MixWindow{full, 256}, kRate), 2.0, 0.1);
    // Pitch 2 plays the 0.1 s sound in 0.05 s; then the instance is gone.
    RenderSeconds(0.02);
    EXPECT_EQ(engine.LiveInstanceCount(), 0u);
    EXPECT_LT(Rms(MixWindow{RenderSeconds(0.02)}), kSilent);
}

TEST_F(AudioEngineTest, AnUnknownPathFailsCleanly)
{
    LogCapture log;
    EXPECT_FALSE(engine.PlayOneShot("event:/General/noSuchThing"));
    // The empty handle is the sign of failure here. A caller may pass it on without a check, since
    // the calls below then just return false.
    const EventInstanceHandle none = engine.CreateInstance("event:/General/noSuchThing");
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_TRUE(log.Contains("Audio: Unknown event event:/General/noSuchThing"));
    EXPECT_FALSE(engine.PlayOneShot(""));

    // The empty handle is refused quietly: its failure was already reported.
    log.Clear();
    EXPECT_FALSE(engine.Start(none));
    EXPECT_FALSE(engine.SetVolume(none, 0.5f));
    EXPECT_FALSE(engine.SetPitch(none, 2.0f));
    EXPECT_FALSE(engine.SetParameter(none, "TrackState", 1.0f));
    EXPECT_FALSE(engine.Stop(none, AudioStopMode::AllowFadeOut));
    EXPECT_FALSE(engine.Release(none));
    EXPECT_EQ(engine.GetState(none), PlaybackState::Invalid);
    EXPECT_TRUE(log.Lines().empty());

    // Setting an unknown bus fails with a log line. Asking about one gives no value rather than
    // false, which would mean a known bus that is not muted.
    EXPECT_FALSE(engine.SetBusMuted("bus:/music", true));
    EXPECT_TRUE(log.Contains("Audio: Unknown bus bus:/music"));
    EXPECT_EQ(engine.IsBusMuted("bus:/music"), std::nullopt);
    EXPECT_EQ(engine.LiveInstanceCount(), 0u);
    EXPECT_LT(Rms(MixWindow{RenderSeconds(0.05)}), kSilent);
}

TEST_F(AudioEngineTest, InstancesKeepTheirSettingsUntilReleasedAndStaleHandlesAreRefused)
{
    const EventInstanceHandle instance = engine.CreateInstance("event:/Test/general");
    ASSERT_FALSE(instance.IsEmpty());
    EXPECT_EQ(engine.GetState(instance), PlaybackState::Created);
    EXPECT_TRUE(engine.SetParameter(instance, "TrackState", 2.0f));
    EXPECT_TRUE(engine.SetVolume(instance, 0.25f));
    EXPECT_TRUE(engine.SetPitch(instance, 1.5f));
    EXPECT_EQ(engine.GetParameter(instance, "TrackState"), 2.0f);
    // A parameter that was never set has no value, which is not the same as 0.
    EXPECT_EQ(engine.GetParameter(instance, "Other"), std::nullopt);
    EXPECT_EQ(engine.GetVolume(instance), 0.25f);
    EXPECT_EQ(engine.GetPitch(instance), 1.5f);
    EXPECT_LT(Rms(MixWindow{RenderSeconds(0.05)}), kSilent) << "created, not started";

    {
        LogCapture log;
        // NaN and infinity are refused with one log line each, and the parameter keeps its earlier
        // 2.0.
        EXPECT_FALSE(engine.SetVolume(instance, std::nanf("")));
        EXPECT_FALSE(engine.SetParameter(instance, "TrackState", INFINITY));
        EXPECT_EQ(engine.GetParameter(instance, "TrackState"), 2.0f);
        EXPECT_EQ(log.Lines().size(), 2u);
    }

    ASSERT_TRUE(engine.Release(instance)); // never started: freed at once
    EXPECT_FALSE(engine.IsValid(instance));
    const EventInstanceHandle next = engine.CreateInstance("event:/Test/general");
    // The old and the new handle now share a slot number, so the slot alone cannot tell them
    // apart. The old handle must still be refused, or it would start the new instance.
    EXPECT_EQ(next.slot, instance.slot) << "the slot is reused";
    LogCapture log;
    EXPECT_FALSE(engine.Start(instance));
    EXPECT_TRUE(log.Contains("Audio: Start on a freed event instance"));
    // Settings of the slot's former owner must not show through.
    EXPECT_EQ(engine.GetParameter(next, "TrackState"), std::nullopt);
    EXPECT_EQ(engine.GetState(next), PlaybackState::Created);
}

// A release during a fade waits for the fade to end. After 0.1 s of the 0.2 s the handle still
// works; after 0.21 s the instance is gone.
TEST_F(AudioEngineTest, AReleasedFadingInstanceLivesUntilItsFadeEnds)
{
    const EventInstanceHandle fade = engine.CreateInstance("event:/Test/fade");
    engine.Start(fade);
    engine.Stop(fade, AudioStopMode::AllowFadeOut);
    engine.Release(fade);
    RenderSeconds(0.1);
    EXPECT_TRUE(engine.IsValid(fade));
    EXPECT_EQ(engine.GetState(fade), PlaybackState::Stopping);
    RenderSeconds(0.11);
    EXPECT_FALSE(engine.IsValid(fade));
    EXPECT_EQ(engine.LiveInstanceCount(), 0u);
}

TEST_F(AudioEngineTest, StartingAFadingInstanceAgainCancelsTheFade)
{
    const EventInstanceHandle fade = engine.CreateInstance("event:/Test/fade");
    engine.Start(fade);
    engine.Stop(fade, AudioStopMode::AllowFadeOut);
    RenderSeconds(0.1);
    engine.Start(fade);
    // This is longer than the whole fade, so a fade still pending would have stopped the tone by
    // now.
    RenderSeconds(0.3);
    EXPECT_EQ(engine.GetState(fade), PlaybackState::Playing);
    EXPECT_GT(Rms(MixWindow{RenderSeconds(0.05)}), kAudible);
}

TEST_F(AudioEngineTest, UpdateMovesTheLoopbackClockLikeAFrameLoop)
{
    const EventInstanceHandle fade = engine.CreateInstance("event:/Test/fade");
    engine.Start(fade);
    engine.Stop(fade, AudioStopMode::AllowFadeOut);
    for (int frame = 0; frame < 6; ++frame) engine.Update(1.0f / 60.0f); // 0.1 s of the 0.2 s fade
    EXPECT_EQ(engine.GetState(fade), PlaybackState::Stopping);
    // Thirteen frames make about 0.217 s, just past the fade.
    for (int frame = 0; frame < 7; ++frame) engine.Update(1.0f / 60.0f);
    EXPECT_EQ(engine.GetState(fade), PlaybackState::Stopped);
    // No expectation follows a negative or NaN step; the calls just have to return.
    engine.Update(-1.0f);
    engine.Update(std::nanf(""));
}

// With silent output the time passed to Update decides when sounds end. After 0.04 s both
// instances live, at 0.06 s the blip is past its 0.05 s and freed, and at 0.26 s the 0.2 s fade is
// over. The fading instance was not released, so its handle reports Stopped rather than Invalid.
TEST(AudioEngineSilent, EveryCallStaysValidWithoutOpenAl)
{
    AudioEngine engine{TestBank(), {AudioOutput::Silent, kRate}};
    EXPECT_EQ(engine.Output(), AudioOutput::Silent);
    EXPECT_TRUE(engine.Render(100).empty());
    ASSERT_TRUE(engine.PlayOneShot("event:/Test/blip", 1.0f, 2.0f));
    const EventInstanceHandle fade = engine.CreateInstance("event:/Test/fade");
    engine.Start(fade);
    engine.SetParameter(fade, "TrackState", 1.0f);
    EXPECT_EQ(engine.GetParameter(fade, "TrackState"), 1.0f);
    EXPECT_TRUE(engine.SetBusMuted("bus:/general", true));
    engine.MuteAll(true);
    engine.Stop(fade, AudioStopMode::AllowFadeOut);
    engine.Update(0.04f);
    EXPECT_EQ(engine.LiveInstanceCount(), 2u);
    engine.Update(0.02f); // the blip at pitch 2 lasts 0.05 s
    EXPECT_EQ(engine.LiveInstanceCount(), 1u);
    engine.Update(0.2f);
    EXPECT_EQ(engine.GetState(fade), PlaybackState::Stopped);
}

// The 0 passed to setenv keeps a driver that the environment already names.
TEST(AudioEngineDevice, WithADeviceUpdateAdvancesFadesAndLifetimes)
{
    // OpenAL Soft's null output stands in for a sound card. It reads the variable when first
    // used, so this holds when the test runs in a process of its own (as under CTest); otherwise
    // the engine may have fallen back to loopback, which the other tests cover.
    setenv("ALSOFT_DRIVERS", "null", 0);
    AudioEngine engine{TestBank(), {AudioOutput::Device, kRate}};
    if (engine.Output() != AudioOutput::Device) GTEST_SKIP() << "no output device here";
    EXPECT_TRUE(engine.Render(100).empty()) << "only loopback renders on request";
    const EventInstanceHandle fade = engine.CreateInstance("event:/Test/fade");
    engine.Start(fade);
    engine.Stop(fade, AudioStopMode::AllowFadeOut);
    engine.Release(fade);
    engine.Update(0.1f);
    EXPECT_EQ(engine.GetState(fade), PlaybackState::Stopping);
    // The total of 0.21 s is past the fade, and the instance was released before, so this step
    // frees it.
    engine.Update(0.11f);
    EXPECT_FALSE(engine.IsValid(fade));
}
