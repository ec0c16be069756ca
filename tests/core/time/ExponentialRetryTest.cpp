/*
 * Checks a retry limiter whose wait grows from 30 s to a ceiling of 900 s. It reads the time
 * through a callback, so the tests move a plain variable instead of waiting.
 */
#include "core/time/ExponentialRetry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class ExponentialRetryTest : public ::testing::Test {
protected:
    double gameTime = 100.0;
    LGF::ExponentialRetry retry{30.0f, 900.0f, [this] { return gameTime; }};

    // How long after an attempt the next one is allowed, found by stepping game time.
    double WaitAfterAttempt()
    {
        const double attemptAt = gameTime;
        retry.DoAttempt();
        EXPECT_FALSE(retry.CanRetry());
        // The half second keeps the probes off the exact boundary: for a wait of 30 the probe at
        // 29.5 fails and the one at 30.5 passes, and taking 0.5 off gives 30.
        gameTime = attemptAt + 0.5;
        while (!retry.CanRetry()) gameTime += 1.0;
        return std::round(gameTime - attemptAt - 0.5);
    }
};

TEST_F(ExponentialRetryTest, DelaysGrowWithTheSquareOfAttemptsUpToTheCeiling)
{
    EXPECT_TRUE(retry.CanRetry()) << "nothing attempted yet";
    std::vector<double> waits;
    for (int i = 0; i < 7; ++i) waits.push_back(WaitAfterAttempt());
    // 30 times n squared; the sixth would be 1080 and is cut to 900.
    EXPECT_EQ(waits, (std::vector<double>{30, 120, 270, 480, 750, 900, 900}));
    EXPECT_EQ(retry.NumAttempts(), 7);
}

TEST_F(ExponentialRetryTest, RetryWaitsUntilStrictlyAfterTheDelay)
{
    retry.DoAttempt();
    gameTime += 30.0;
    EXPECT_FALSE(retry.CanRetry()) << "exactly at the delay";
    gameTime += 0.001;
    EXPECT_TRUE(retry.CanRetry());
}

TEST_F(ExponentialRetryTest, SuccessAllowsAnAttemptAtOnceAndStartsOver)
{
    retry.DoAttempt();
    retry.DoAttempt();
    retry.Success();
    EXPECT_TRUE(retry.CanRetry());
    // Had the two earlier attempts still counted, this would be the third, with a wait of 270.
    EXPECT_EQ(WaitAfterAttempt(), 30);
}

TEST_F(ExponentialRetryTest, SetDelayWaitsThatLongAndCountsTheNextAsSecondAttempt)
{
    retry.SetDelaySecs(0.1f);
    EXPECT_FALSE(retry.CanRetry());
    gameTime += 0.05;
    EXPECT_FALSE(retry.CanRetry());
    gameTime += 0.06;
    EXPECT_TRUE(retry.CanRetry());
    EXPECT_EQ(WaitAfterAttempt(), 120);
}

} // namespace
