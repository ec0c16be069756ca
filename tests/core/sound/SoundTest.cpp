/*
 * Tests the static Sound facade at two levels. The first fixture swaps in a backend that logs each
 * call as text, so the exact order of create, volume, pitch, start, stop and release can be
 * compared. The second puts the real audio engine behind the facade with silent output and reads
 * its mute states while advert events are raised. Since Sound is static, its state outlives a
 * single test, so a backend is set before use and Shutdown is called afterwards.
 */
#include "core/sound/Sound.h"

#include "core/options/PlayerOptions.h"
#include "core/save/GameSave.h"
#include "core/sound/AudioEngineSoundBackend.h"
#include "platform/storage/MemorySettingsStore.h"
#include "platform/audio/AudioEngine.h"
#include "platform/log/LogCapture.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using LGF::AdEventType;
using LGF::AdOfferType;
using LGF::Sound;
using LGF::SoundStopMode;

// Writes down every call the facade makes on the audio engine.
class RecordingBackend final : public LGF::SoundBackend {
public:
    // Paths this backend claims to know; any other path is an unknown event to the facade.
    std::set<std::string> events{"event:/General/jump", "event:/Crowd/cheer"};
    std::vector<std::string> calls;
    // Makes CreateInstance return an empty handle, to imitate an event that exists but can't be
    // instantiated.
    bool failCreates = false;

    bool HasEvent(const std::string& path) const override { return events.count(path) > 0; }
    bool PlayOneShot(const std::string& path) override
    {
        calls.push_back("oneshot " + path);
        return true;
    }
    Handle CreateInstance(const std::string& path) override
    {
        // The call is logged before the outcome is chosen, so a failed create still leaves its
        // line. Handle{7, 1} is arbitrary and only has to count as non-empty.
        calls.push_back("create " + path);
        return failCreates ? Handle{} : Handle{7, 1};
    }
    void Start(Handle) override { calls.push_back("start"); }
    void Stop(Handle, SoundStopMode mode) override
    {
        calls.push_back(mode == SoundStopMode::IMMEDIATE ? "stop immediate" : "stop fade");
    }
    void Release(Handle) override { calls.push_back("release"); }
    void SetVolume(Handle, float volume) override { calls.push_back("volume " + std::to_string(volume)); }
    void SetPitch(Handle, float pitch) override { calls.push_back("pitch " + std::to_string(pitch)); }
    void SetBusMuted(const std::string& bus, bool muted) override
    {
        calls.push_back(std::string(muted ? "mute " : "unmute ") + bus);
    }
    void MuteAll(bool muted) override { calls.push_back(muted ? "mute all" : "unmute all"); }
};

class SoundFacadeTest : public ::testing::Test {
protected:
    void SetUp() override { Sound::SetBackend(&backend); }
    // TearDown runs before the fixture's members are destroyed, so the backend and the advert
    // event still exist during Shutdown.
    void TearDown() override { Sound::Shutdown(); }

    RecordingBackend backend;
    platform::LogCapture log;
    Sound::AdEvent adEvent;
};

using Calls = std::vector<std::string>;

TEST_F(SoundFacadeTest, PlayRoutesByPathVolumeAndPitch)
{
    struct Case {
        const char* sound;
        float volume;
        float pitch;
        Calls calls;
    };
    // An empty path does nothing. Full volume with normal pitch takes the short one-shot route.
    // Changing either value needs an instance, because both have to be set before it starts, and
    // the instance is released right after starting since the caller gets no handle to it.
    const Case cases[] = {
        {"", 1.0f, 1.0f, {}},
        {"", 0.5f, 1.0f, {}},
        {"event:/General/jump", 1.0f, 1.0f, {"oneshot event:/General/jump"}},
        {"event:/General/jump", 0.5f, 1.0f,
         {"create event:/General/jump", "volume 0.500000", "pitch 1.000000", "start", "release"}},
        {"event:/General/jump", 1.0f, 1.2f,
         {"create event:/General/jump", "volume 1.000000", "pitch 1.200000", "start", "release"}},
    };
    for (const Case& c : cases) {
        // The log accumulates, so it is emptied to compare each case on its own.
        backend.calls.clear();
        Sound::Play(c.sound, c.volume, c.pitch);
        EXPECT_EQ(backend.calls, c.calls) << "'" << c.sound << "' " << c.volume << " " << c.pitch;
    }
    // An empty path counts as "no sound" and not as a mistake, so it must not warn either.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SoundFacadeTest, UnknownOrFailedEventsWarnAndPlayNothing)
{
    Sound::Play("event:/General/missing");
    Sound::Play("event:/General/missing", 0.3f);
    EXPECT_TRUE(backend.calls.empty());
    // One call takes the one-shot route and the other the instance route; both give the same
    // warning, hence two.
    EXPECT_EQ(log.Count("Sound: Failed Creating Instance of event:/General/missing"), 2u);

    backend.failCreates = true;
    Sound::Play("event:/Crowd/cheer", 0.3f);
    // The event is known, so creation is attempted, but nothing more is sent to the backend once
    // the handle comes back empty.
    EXPECT_EQ(backend.calls, Calls{"create event:/Crowd/cheer"});
    EXPECT_TRUE(log.Contains("Sound: Failed Creating Instance of event:/Crowd/cheer"));
}

TEST_F(SoundFacadeTest, RememberedInstancesStartAndStopWithTheirMode)
{
    LGF::SoundInstance loop = Sound::PlayAndRemember("event:/Crowd/cheer", 0.25f, 1.0f);
    EXPECT_FALSE(loop.IsEmpty());
    // There is no release here, unlike in Play: the caller holds the instance, and Stop releases
    // it.
    EXPECT_EQ(backend.calls, (Calls{"create event:/Crowd/cheer", "volume 0.250000", "pitch 1.000000", "start"}));

    backend.calls.clear();
    Sound::Stop(loop, SoundStopMode::ALLOW_FADE_OUT);
    EXPECT_EQ(backend.calls, (Calls{"stop fade", "release"}));

    backend.calls.clear();
    LGF::SoundInstance voice = Sound::Create("event:/General/jump");
    EXPECT_EQ(backend.calls, Calls{"create event:/General/jump"}) << "created, not started";
    Sound::Stop(voice, SoundStopMode::IMMEDIATE);
    // The log was not cleared after Create, so its line comes first again.
    EXPECT_EQ(backend.calls, (Calls{"create event:/General/jump", "stop immediate", "release"}));
}

TEST_F(SoundFacadeTest, EmptyInstancesDoNothing)
{
    LGF::SoundInstance none = Sound::PlayAndRemember("");
    EXPECT_TRUE(none.IsEmpty());
    // Stopping, changing and starting an empty instance never reach the backend, so callers need
    // no check of their own.
    Sound::Stop(none, SoundStopMode::IMMEDIATE);
    none.SetVolume(0.5f);
    none.Start();
    EXPECT_TRUE(backend.calls.empty());
}

TEST_F(SoundFacadeTest, AnUnrecognisedStopModeIsAnError)
{
    LGF::SoundInstance loop = Sound::PlayAndRemember("event:/Crowd/cheer");
    backend.calls.clear();
    try {
        // 5 lies outside the named modes. The empty log below shows that the mode is checked
        // before anything is stopped or released.
        Sound::Stop(loop, static_cast<SoundStopMode>(5));
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("Unrecognised SoundStopMode 5"), std::string::npos) << error.what();
    }
    EXPECT_TRUE(backend.calls.empty());
}

TEST_F(SoundFacadeTest, SoundEffectsOffAtStartMutesTheMainBusBeforeAnySound)
{
    Sound::Init(false, true, &adEvent);
    Sound::Play("event:/General/jump");
    // The mute has to come first, or the opening sound could be heard with effects switched off.
    // Music being on adds no call.
    EXPECT_EQ(backend.calls, (Calls{"mute bus:/general", "oneshot event:/General/jump"}));
    EXPECT_FALSE(Sound::IsSFXEnabled());
    EXPECT_TRUE(Sound::IsMusicEnabled());
}

TEST_F(SoundFacadeTest, StartUpAppliesTheStoredSoundEffectsOption)
{
    platform::MemorySettingsStore store;
    LGF::GameSave save(store);
    // The options are stored before Init reads them. A stored 2 comes out as off for both, as the
    // checks below show.
    store.SetString("options", R"({"soundEffects":2,"music":2})");
    LGF::PlayerOptions options("options", save);
    options.Init();
    // Init accepts a null advert event. Music is off as well, yet only the general bus gets a mute
    // call.
    Sound::Init(options, nullptr);
    EXPECT_EQ(backend.calls, Calls{"mute bus:/general"});
    EXPECT_FALSE(Sound::IsSFXEnabled());
    EXPECT_FALSE(Sound::IsMusicEnabled());

    backend.calls.clear();
    options.SetSoundEffects(true);
    // The new option value is handed to Sound explicitly, and the two steps together produce a
    // single unmute.
    Sound::SetSFXEnabled(options.SoundEffects());
    EXPECT_EQ(backend.calls, Calls{"unmute bus:/general"});
}

// The real audio engine: advert muting leaves the bus mutes as the options set them.
class SoundAdvertMuteTest : public ::testing::Test {
protected:
    // The bank needs buses but no events, since these tests read mute states and play nothing.
    static platform::SoundBank Bank()
    {
        platform::SoundBank bank;
        for (const char* bus : {"bus:/general", "bus:/crowd", "bus:/voice"}) bank.AddBus(bus);
        return bank;
    }

    void SetUp() override { Sound::SetBackend(&facadeBackend); }
    void TearDown() override { Sound::Shutdown(); }

    // The engine is declared before the backend that refers to it, so it is built first and
    // destroyed last.
    platform::AudioEngine engine{Bank(), {platform::AudioOutput::Silent}};
    LGF::AudioEngineSoundBackend facadeBackend{engine};
    Sound::AdEvent adEvent;
};

TEST_F(SoundAdvertMuteTest, FullScreenAdvertsMuteEverythingUntilTheyEnd)
{
    struct Step {
        AdOfferType type;
        AdEventType event;
        bool allMuted;
    };
    // The steps share one running state, so their order matters. Showing an interstitial or
    // rewarded advert mutes everything, and its success or failure lifts the mute. A load during a
    // rewarded advert changes nothing. Banner events neither mute nor unmute: a banner's success
    // in the middle of a rewarded advert leaves the mute on, and a banner being shown leaves it
    // off.
    const Step steps[] = {
        {AdOfferType::INTERSTITIAL, AdEventType::LOAD, false},
        {AdOfferType::INTERSTITIAL, AdEventType::SHOW, true},
        {AdOfferType::INTERSTITIAL, AdEventType::SUCCESS, false},
        {AdOfferType::REWARDED, AdEventType::SHOW, true},
        {AdOfferType::REWARDED, AdEventType::LOAD, true},
        {AdOfferType::BANNER, AdEventType::SUCCESS, true},
        {AdOfferType::REWARDED, AdEventType::FAIL, false},
        {AdOfferType::BANNER, AdEventType::SHOW, false},
    };
    Sound::Init(false, true, &adEvent);
    // With general and voice muted and crowd left on, a mute-all that overwrote the bus settings,
    // or an unmute that cleared them, would fail at some step.
    Sound::SetBusMuting("bus:/voice", true);
    for (const Step& step : steps) {
        adEvent.Raise(step.type, step.event);
        EXPECT_EQ(engine.IsAllMuted(), step.allMuted)
            << static_cast<int>(step.type) << "/" << static_cast<int>(step.event);
        EXPECT_EQ(engine.IsBusMuted("bus:/general"), true) << "sound effects stay off";
        EXPECT_EQ(engine.IsBusMuted("bus:/crowd"), false) << "crowd stays as its option set it";
        EXPECT_EQ(engine.IsBusMuted("bus:/voice"), true) << "voice stays as its option set it";
    }
}

TEST_F(SoundAdvertMuteTest, TheSoundEffectsToggleMovesOnlyTheMainBus)
{
    Sound::Init(true, true, &adEvent);
    // Crowd is muted separately so that switching effects back on would reveal a toggle that
    // touches every bus.
    Sound::SetBusMuting("bus:/crowd", true);
    EXPECT_EQ(engine.IsBusMuted("bus:/general"), false);
    Sound::SetSFXEnabled(false);
    EXPECT_EQ(engine.IsBusMuted("bus:/general"), true);
    EXPECT_EQ(engine.IsBusMuted("bus:/crowd"), true);
    EXPECT_EQ(engine.IsBusMuted("bus:/voice"), false);
    Sound::SetSFXEnabled(true);
    EXPECT_EQ(engine.IsBusMuted("bus:/general"), false);
    EXPECT_EQ(engine.IsBusMuted("bus:/crowd"), true);
}

TEST_F(SoundAdvertMuteTest, ShutdownStopsListeningToAdverts)
{
    Sound::Init(true, true, &adEvent);
    Sound::Shutdown();
    // The event object is still alive and can be raised, but Sound no longer reacts to it.
    adEvent.Raise(AdOfferType::INTERSTITIAL, AdEventType::SHOW);
    EXPECT_FALSE(engine.IsAllMuted());
}

} // namespace

namespace {

TEST_F(SoundAdvertMuteTest, ForgettingAnAdvertEventStopsOnlyThatOne)
{
    Sound::AdEvent other;
    Sound::Init(true, true, &adEvent);
    // Forgetting an event that Sound does not listen to must leave the current subscription in
    // place, so the next SHOW still mutes.
    Sound::ForgetAdEvent(&other);
    adEvent.Raise(AdOfferType::REWARDED, AdEventType::SHOW);
    EXPECT_TRUE(engine.IsAllMuted()) << "another event's owner going away changes nothing";
    adEvent.Raise(AdOfferType::REWARDED, AdEventType::SUCCESS);
    Sound::ForgetAdEvent(&adEvent);
    // The earlier SUCCESS had already lifted the mute, so a mute here could only come from this
    // SHOW.
    adEvent.Raise(AdOfferType::INTERSTITIAL, AdEventType::SHOW);
    EXPECT_FALSE(engine.IsAllMuted());
}

} // namespace

namespace {

TEST(SoundInstanceParameter, ReachesTheAudioEnginesInstance)
{
    // Builds a bank with no buses and one looping synthesised event, so no sound files are needed.
    platform::AudioEngine engine{platform::SoundBank::Parse(
                                     R"({"buses": [], "events": {"event:/Test/loop": {"loop": true, "synth": {"layers":
                                        [{"wave": "sine", "freq": 440, "duration": 1}]}}}})",
                                     {}),
                                 {platform::AudioOutput::Silent}};
    LGF::AudioEngineSoundBackend backend{engine};
    Sound::SetBackend(&backend);
    const LGF::SoundInstance music = Sound::Create("event:/Test/loop");
    ASSERT_FALSE(music.IsEmpty());
    music.SetParameter("TrackState", 2.0f);
    // Read back from the engine through the instance's handle, which shows that the value passed
    // through both the facade and the backend.
    EXPECT_EQ(engine.GetParameter(music.Handle(), "TrackState"), 2.0f);
    LGF::SoundInstance().SetParameter("TrackState", 1.0f); // an empty instance does nothing
    Sound::Shutdown();
    // The backend is a local variable, so Sound's pointer to it is cleared before it goes out of
    // scope.
    Sound::SetBackend(nullptr);
}

} // namespace
