/*
 * Checks a label that counts from one number to another, with a sound per step, a completion sound
 * and a short delay before it goes idle. The fixture feeds time in fixed steps and sums them in
 * its own clock. The recording backend copies that clock and the label's text whenever a sound
 * starts, and the tests judge timing, volume and displayed numbers from that list.
 */
#include "core/sound/Sound.h"
#include "core/text/UITallyText.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using LGF::UITallyText;

namespace {

constexpr double DT = 1.0 / 1024.0; // exact in binary, so the summed time is exact too

struct Played {
    std::string event;
    float volume;
    float pitch;
    double at;
    std::string shown;
};

// Hears every sound the counter plays, with the time and the text shown at that moment.
class RecordingBackend final : public LGF::SoundBackend {
public:
    bool HasEvent(const std::string&) const override { return true; }
    bool PlayOneShot(const std::string& path) override
    {
        Record(path, 1.0f, 1.0f);
        return true;
    }
    Handle CreateInstance(const std::string& path) override
    {
        // Nothing is recorded yet: volume and pitch arrive through the setters, so the entry is
        // written in Start with the values set last. A single pending slot works as long as one
        // instance is started before the next is created.
        pending = {path, 1.0f, 1.0f, 0.0, ""};
        return Handle{++lastHandle, 1};
    }
    void Start(Handle) override { Record(pending.event, pending.volume, pending.pitch); }
    void Stop(Handle, LGF::SoundStopMode) override {}
    void Release(Handle) override {}
    void SetVolume(Handle, float volume) override { pending.volume = volume; }
    void SetPitch(Handle, float pitch) override { pending.pitch = pitch; }
    void SetBusMuted(const std::string&, bool) override {}
    void MuteAll(bool) override {}

    std::vector<Played> played;
    // Must point at a clock before the first sound, because Record reads through it. A null label
    // is allowed and gives an empty text.
    const double* now = nullptr;
    const platform::Label* label = nullptr;

private:
    void Record(const std::string& event, float volume, float pitch)
    {
        played.push_back({event, volume, pitch, *now, label ? label->Text() : ""});
    }
    Played pending;
    std::uint32_t lastHandle = 0;
};

class UITallyTextTest : public ::testing::Test {
protected:

    void SetUp() override
    {
        props.m_soundTick = "event:/UI/tick";
        props.m_soundComplete = "event:/UI/tallyComplete";
        // Maps the share of the count that is done, 0 to 1, onto a volume of 0.2 to 1; half way
        // gives 0.6.
        props.m_soundVolume = LGF::ProcGen::RangeNormaliser(0.0f, 1.0f, 0.2f, 1.0f);
        tally.SetDefaultProps(&props);
        tally.SetLabel(&label);
        LGF::Sound::SetBackend(&sink);
        tally.Init({0, "en"});
        sink.now = &now;
        sink.label = &label;
    }

    // The backend is set for the whole program while sink dies with the fixture, so it is unhooked
    // here.
    void TearDown() override { LGF::Sound::SetBackend(nullptr); }

    // Steps until the state is NONE (or a limit), advancing the injected time.
    void RunUntilIdle(double limit = 10.0)
    {
        // Reaching the limit returns without a failure; noneAt then stays at -1, and it is left to
        // the caller's checks to notice.
        while (now < limit) {
            // Moved on before Step, so a sound played inside the step is stamped with the time the
            // step reaches.
            now += DT;
            tally.Step(static_cast<float>(DT));
            if (tally.GetState() == UITallyText::State::END_DELAY && endDelayAt < 0) endDelayAt = now;
            if (tally.GetState() == UITallyText::State::NONE) {
                noneAt = now;
                return;
            }
        }
    }

    // Declared first and therefore destroyed last: object, label and tally are references into its
    // scene.
    platform::Engine engine{platform::EngineOptions::Headless()};
    platform::SceneObject& object = engine.GetScene().CreateObject("coins");
    platform::Label& label = object.AddComponent<platform::Label>();
    UITallyText& tally = object.AddComponent<UITallyText>();
    LGF::UITallyProps props;
    RecordingBackend sink;
    double now = 0.0;
    double endDelayAt = -1.0;
    double noneAt = -1.0;
};

TEST_F(UITallyTextTest, CountingUpFollowsTheDefaultTiming)
{
    tally.SetTargetValue(150, 100);
    EXPECT_EQ(label.Text(), "100");
    EXPECT_TRUE(tally.IsTallying());
    RunUntilIdle();

    ASSERT_EQ(sink.played.size(), 30u); // the up maximum
    // Leaves out the last entry, which is the completion sound. Tick 1 is at index 0 and plays at
    // 0.2 + 0.8 / 30, about 0.227.
    for (std::size_t i = 0; i + 1 < sink.played.size(); ++i) {
        EXPECT_EQ(sink.played[i].event, "event:/UI/tick");
        // Floating-point share of the count: tick n of 30 plays at 0.2 + 0.8 n / 30.
        EXPECT_NEAR(sink.played[i].volume, 0.2f + 0.8f * static_cast<float>(i + 1) / 30.0f, 1e-5f);
    }
    EXPECT_EQ(sink.played.back().event, "event:/UI/tallyComplete");
    EXPECT_EQ(sink.played.back().volume, 1.0f);
    EXPECT_EQ(sink.played.back().shown, "150");

    // A delay of 0.4 s comes before the first tick. Events fall on step boundaries, so they can be
    // late by a fraction of a step, which the upper bound allows for.
    EXPECT_GE(sink.played.front().at, 0.4);
    EXPECT_LT(sink.played.front().at, 0.4 + 2 * DT);
    // 1/30 s is 34.13 steps of 1/1024 s, so a gap of 34 steps would be too short; the bounds admit
    // 35 or 36.
    for (std::size_t i = 1; i <= 22; ++i) {
        const double gap = sink.played[i].at - sink.played[i - 1].at;
        EXPECT_GE(gap, 1.0 / 30.0 - 1e-9) << i;
        EXPECT_LT(gap, 1.0 / 30.0 + 2 * DT) << i;
    }
    // The slow-down: each gap longer than the one before, the last near the longest time.
    for (std::size_t i = 24; i < 30; ++i)
        EXPECT_GT(sink.played[i].at - sink.played[i - 1].at, sink.played[i - 1].at - sink.played[i - 2].at) << i;
    EXPECT_NEAR(sink.played[29].at - sink.played[28].at, 0.3, 2 * DT);
    // Values: the middle runs linearly to 142, the slow-down steps one by one to the target.
    EXPECT_EQ(sink.played[21].shown, "140");
    // Index 22 begins the single steps: 143 here, 149 at index 28, and 150 with the completion
    // sound at index 29.
    EXPECT_EQ(sink.played[22].shown, "143");
    EXPECT_EQ(sink.played[28].shown, "149");

    // The completion sound and the change to END_DELAY happen in the same Step, so no step of
    // slack is given.
    EXPECT_NEAR(endDelayAt, sink.played.back().at, 1e-9);
    EXPECT_GE(noneAt - endDelayAt, 0.2 - 1e-9);
    EXPECT_LT(noneAt - endDelayAt, 0.2 + 2 * DT);
    EXPECT_EQ(tally.GetCurrentValue(), 150);
    EXPECT_FALSE(tally.NeedsToTally());
}

TEST_F(UITallyTextTest, CountingDownIsCappedAtTwelveTicks)
{
    tally.SetTargetValue(100, 150);
    RunUntilIdle();
    ASSERT_EQ(sink.played.size(), 12u);
    std::vector<std::string> shown;
    for (const Played& p : sink.played) shown.push_back(p.shown);
    // The first sound still shows the starting value. The drop from 150 to 107 fits four equal
    // parts of 10.75: 139.25, 128.5 and 117.75 appear as 139, 129 and 118. From 107 on the steps
    // are single.
    EXPECT_EQ(shown, (std::vector<std::string>{"150", "139", "129", "118", "107", "106", "105", "104", "103", "102",
                                               "101", "100"}));
}

TEST_F(UITallyTextTest, AChangeBelowTheMinimumJumpsWithoutTicks)
{
    platform::SceneObject& backingObject = engine.GetScene().CreateObject("backing");
    auto& backing = backingObject.AddComponent<platform::Image>();
    tally.SetBacking(&backing, platform::Color::Red());
    // The second argument is the smallest change worth counting: here the change is 5 against a
    // minimum of 10.
    tally.SetAutoTally(true, 10);
    bool completed = false;
    tally.SetTargetValue(105, 100, [&] { completed = true; });
    // The callback has already run inside SetTargetValue, before any Step.
    EXPECT_TRUE(completed);
    EXPECT_EQ(label.Text(), "105");
    EXPECT_EQ(tally.GetState(), UITallyText::State::END_DELAY);
    EXPECT_NEAR(object.GetTransform().LocalScale().x, 1.2f, 1e-5f); // the pop
    EXPECT_TRUE(engine.Tweens().IsTweening(backingObject));          // the flash back
    RunUntilIdle();
    // This covers the completion sound too: a jump is silent altogether.
    EXPECT_TRUE(sink.played.empty());
}

TEST_F(UITallyTextTest, TheSameTargetAgainChangesNothingEvenMidCount)
{
    tally.SetTargetValue(150, 100);
    // 600 steps are about 0.586 s: past the 0.4 s delay, yet well before the target is reached.
    for (int i = 0; i < 600; ++i) {
        now += DT;
        tally.Step(static_cast<float>(DT));
    }
    const std::size_t ticks = sink.played.size();
    const std::string shown = label.Text();
    ASSERT_GT(ticks, 0u);
    // A restart would play its ticks on top of those already heard, and the total at the end would
    // pass 30.
    tally.SetTargetValue(150);
    EXPECT_TRUE(tally.IsTallying());
    EXPECT_EQ(label.Text(), shown);
    now += DT;
    tally.Step(static_cast<float>(DT));
    RunUntilIdle();
    EXPECT_EQ(sink.played.size(), 30u); // the count went on where it was
}

TEST_F(UITallyTextTest, ANegativeTargetShowsZero)
{
    tally.SetTargetValue(-5, -5);
    EXPECT_EQ(label.Text(), "0");
    EXPECT_EQ(tally.GetCurrentValue(), 0);
    EXPECT_FALSE(tally.IsTallying());
}

TEST_F(UITallyTextTest, DisablingMidCountCallsTheStoredCallback)
{
    int calls = 0;
    tally.SetTargetValue(150, 100, [&] { ++calls; });
    // Disabling goes straight to NONE without the end delay. The label stays at 100, as no Step
    // has run and it is not moved to the target.
    tally.SetEnabled(false);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(tally.GetState(), UITallyText::State::NONE);
    EXPECT_EQ(label.Text(), "100");
}

} // namespace
