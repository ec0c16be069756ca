/*
 * Exercises the logging helpers and the debug options. The logging tests put a LogCapture in place
 * first, call the static helpers, then compare the captured lines by position, so both the order
 * and the number of lines matter. The options tests change state through the nested groups of one
 * options object, and read and write such an object as JSON to see which members belong to the
 * saved form.
 */
#include "core/debug/DebugLog.h"
#include "core/debug/DebugOptionsLGF.h"
#include "core/debug/Logging.h"

#include "platform/data/JsonRecord.h"
#include "platform/log/LogCapture.h"
#include "platform/storage/MemorySettingsStore.h"

#include <gtest/gtest.h>

#include <stdexcept>

using platform::LogLevel;

TEST(Logging, WritesLinesAsGivenAtTheirLevels)
{
    // The capture has to exist before the first log call, because the assertions below index its
    // lines from zero.
    platform::LogCapture log;
    LGF::Logging::LogError("Sound: broken");
    LGF::Logging::LogIfDebug("Sound: maybe", true);
    LGF::Logging::LogAlways("LGF Main: always");
    LGF::Logging::WarnIfDebug("Sound: careful");
    // The reported exception adds no captured line: five calls are made and four lines are
    // expected, the last being the warning above.
    LGF::Logging::ReportException(std::runtime_error("dropped"));
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_EQ(lines[0].text, "Sound: broken");
    EXPECT_EQ(lines[1].level, LogLevel::Info);
    EXPECT_EQ(lines[2].level, LogLevel::Info);
    EXPECT_EQ(lines[2].text, "LGF Main: always");
    EXPECT_EQ(lines[3].level, LogLevel::Warning);
}

TEST(DebugLog, BuildsItsWarningsFreshEachTime)
{
    platform::LogCapture log;
    LGF::DebugLog::LogMissingEntity("pillarDust");
    LGF::DebugLog::LogMissingReference("UITitle", "m_logo");
    LGF::DebugLog::LogMissingEntity("coin");
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
    EXPECT_EQ(lines[0].text, "pillarDust does not exist");
    EXPECT_EQ(lines[1].text, "Null reference in UITitle for m_logo");
    EXPECT_EQ(lines[2].text, "coin does not exist");
}

// ClearSave does two things in one call: it removes the keys already in the store and switches
// PreventSave on, so the emptied store is not filled again by a later save.
TEST(DebugOptionsLGF, StartsOffAndClearSaveEmptiesTheStoreThenStopsSaving)
{
    LGF::DebugOptionsLGF options;
    EXPECT_FALSE(options.m_core.Fly());
    EXPECT_FALSE(options.m_core.PreventSave());
    EXPECT_EQ(options.m_time.GetClockTimeOffsetSeconds(), 0.0f);
    EXPECT_EQ(LGF::DebugOptionsLGF::Core::FLY_SPEED, 15.0f);

    platform::MemorySettingsStore store;
    store.SetInt("QUALITY", 80);
    store.SetString("stats", "{}");
    options.m_core.ClearSave(store);
    EXPECT_FALSE(store.HasKey("QUALITY"));
    EXPECT_FALSE(store.HasKey("stats"));
    EXPECT_TRUE(options.m_core.PreventSave());

    options.m_time.AddOneHour();
    options.m_time.AddOneDay();
    // The two steps add up: one hour is 3600 s and one day 86400 s, together 90000 s.
    EXPECT_EQ(options.m_time.GetClockTimeOffsetSeconds(), 90000.0f);

    options.m_testControl.AbortTesting();
    EXPECT_TRUE(options.m_testControl.ShouldAbortTests());
    // Marking a test as running withdraws an earlier abort request, so an old abort does not stop
    // the next run.
    options.m_testControl.SetTestRunning();
    EXPECT_FALSE(options.m_testControl.ShouldAbortTests());
}

TEST(DebugOptionsLGF, TheAssetReadsItsSwitchesButNotTheUnsavedOnes)
{
    const auto options = platform::JsonRecord::Read<LGF::DebugOptionsLGF>(
        R"({"m_core":{"m_fly":true,"m_fastForwarding":true},"m_ads":{"m_useDebugAdIds":true},"m_time":{"TimeOffset":60}})");
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->m_core.Fly());
    // The input sets m_fastForwarding to true, yet the getter stays false: that key is not part of
    // the record and is ignored without failing the read.
    EXPECT_FALSE(options->m_core.IsFastforwarding());
    EXPECT_TRUE(options->m_ads.m_useDebugAdIds);
    EXPECT_EQ(options->m_time.TimeOffset, 60.0f);
    const std::string text = platform::JsonRecord::Write(*options);
    EXPECT_EQ(text.find("m_flySpeed"), std::string::npos);
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    // It fixes the names and the order of the saved members of m_core, and m_testControl as the
    // group after it.
    EXPECT_EQ(text.rfind(R"({"m_core":{"m_fly":true,"m_freeStuff":false,"m_dontSave":false},"m_testControl")", 0), 0u);
}
