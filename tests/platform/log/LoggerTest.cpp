/*
 * Checks that a log capture takes over the logger's output while it lives, hands it back to the
 * capture before it, and loses no line when several threads log at once.
 */
#include "platform/log/LogCapture.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace platform;

TEST(Logger, CaptureRecordsLevelsAndRestoresPreviousSink)
{
    LogCapture outer;
    {
        LogCapture inner;
        Logger::Error("Resource: missing");
        Logger::Warning("Sound: odd");
        ASSERT_EQ(inner.Lines().size(), 2u);
        EXPECT_EQ(inner.Lines()[0].level, LogLevel::Error);
        EXPECT_EQ(inner.Lines()[1].text, "Sound: odd");
    }
    Logger::Info("after");
    EXPECT_EQ(outer.Texts(), std::vector<std::string>{"after"});
}

TEST(Logger, LinesFromManyThreadsAreAllKept)
{
    LogCapture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([] { for (int i = 0; i < 200; ++i) Logger::Info("line"); });
    // The count is read only after every writer has ended: 8 threads times 200 lines make 1600.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(capture.Count("line"), 1600u);
}
