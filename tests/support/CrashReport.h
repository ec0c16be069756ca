#pragma once

namespace testing_support {

// A test process that dies (an abort, an uncaught exception, a fatal signal) says why before
// it goes: the exception's type and text, the test that was running, the stack of the thread
// that died, and, where gdb is installed, every thread's stack. Set BOPPLE_CRASH_GDB=0 to
// leave gdb out.
class CrashReport {
public:
    static void Install();
};

} // namespace testing_support
