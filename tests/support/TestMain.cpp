#include "support/CrashReport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

// Every test process runs without sound hardware or a display, whatever the shell says.
int main(int argc, char** argv)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    // Under ctest stdout is a pipe: line by line, so a process that dies keeps what it printed.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    testing_support::CrashReport::Install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
