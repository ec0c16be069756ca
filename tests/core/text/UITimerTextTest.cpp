/*
 * Checks a label that writes a time span as text, with a choice of smallest component, rounding
 * and unit letters, and a refresh driven by a beat while the component is enabled. The fixture
 * installs the English translation tables in the global Localisation before a test and takes them
 * out afterwards.
 */
#include "core/localisation/Localisation.h"
#include "core/text/UITimerText.h"
#include "platform/engine/Engine.h"
#include "platform/i18n/TranslationTables.h"
#include "platform/log/LogCapture.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

#include <filesystem>

using LGF::UITimerText;
using platform::TimeSpan;

namespace {

// Replaces the refresh with a counter, so the beat can be tested apart from the text; Set is
// inherited and still writes the label.
class CountingTimerText : public UITimerText {
public:
    void UpdateTime() override { ++updates; }
    int updates = 0;
};

class UITimerTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fixed getter and a setter that does nothing keep the tests independent of any stored
        // language choice.
        platform::LanguageSetting setting{[] { return std::string("en"); }, [](const std::string&) {}};
        tables = std::make_unique<platform::TranslationTables>(std::filesystem::path(BOPPLE_ASSET_DIR) / "i18n", setting,
                                                               std::nullopt);
        LGF::Localisation::SetPackage(tables.get());
        label.SetText("placeholder");
    }
    // Localisation was given a plain pointer to tables, which the fixture owns, so it is reset
    // before they are destroyed.
    void TearDown() override { LGF::Localisation::Reset(); }

    UITimerText::SecondEvent beat; // outlives the engine's objects, which stop hearing it
    platform::Engine engine{platform::EngineOptions::Headless()};
    std::unique_ptr<platform::TranslationTables> tables;
    platform::SceneObject& object = engine.GetScene().CreateObject("countdown");
    platform::Label& label = object.AddComponent<platform::Label>();
    CountingTimerText& timer = object.AddComponent<CountingTimerText>();
};

TEST_F(UITimerTextTest, RoundsUpToTheSmallestComponentWithTags)
{
    struct Case {
        TimeSpan span;
        bool roundUp;
        UITimerText::TimerComponent min;
        int components;
        bool tags;
        const char* expected;
    };
    using TC = UITimerText::TimerComponent;
    // Rounding up adds one whole unit of the smallest component, even when nothing is left over: 1
    // h 2 min 30 s ends in 31s. With tags, hours and minutes are followed by a space, which stays
    // at the end of "3m ".
    const Case cases[] = {
        {TimeSpan(0, 0, 2, 30), true, TC::MINS, 2, true, "3m "},      // a minute added, seconds not shown
        {TimeSpan(0, 0, 2, 30), false, TC::MINS, 2, true, "2m "},
        {TimeSpan(0, 1, 2, 30), true, TC::SECONDS, 3, true, "1h 2m 31s"},
        {TimeSpan(0, 1, 2, 30), true, TC::SECONDS, 3, false, "1:2:31"},
        {TimeSpan(0), true, TC::MINS, 2, true, ""},                     // nothing to round up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        timer.SetComponentMin(c.min);
        ASSERT_TRUE(timer.Set(c.span, c.roundUp, c.components, c.tags));
        EXPECT_EQ(label.Text(), c.expected);
    }
}

TEST_F(UITimerTextTest, TheBeatReachesUpdateTimeOnlyWhileEnabled)
{
    timer.SetSecondSource(&beat);
    beat.Raise();
    EXPECT_EQ(timer.updates, 1);
    timer.SetEnabled(false);
    beat.Raise();
    EXPECT_EQ(timer.updates, 1);
    // The beat missed while disabled is not made up: the count goes from 1 to 2 with the next
    // raise.
    timer.SetEnabled(true);
    beat.Raise();
    EXPECT_EQ(timer.updates, 2);
}

TEST_F(UITimerTextTest, WithoutALabelTheFirstSetFails)
{
    platform::SceneObject& bare = engine.GetScene().CreateObject("bare");
    auto& lonely = bare.AddComponent<UITimerText>();
    platform::LogCapture log;
    EXPECT_FALSE(lonely.Set(TimeSpan(0, 0, 1, 0), false, 2, true));
    EXPECT_TRUE(log.Contains("UITimerText: no label on bare"));
}

} // namespace
