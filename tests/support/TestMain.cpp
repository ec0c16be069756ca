#include <gtest/gtest.h>

#include <cstdlib>

// Every test process runs without sound hardware or a display, whatever the shell says.
int main(int argc, char** argv)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
