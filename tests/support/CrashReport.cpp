#include "support/CrashReport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <exception>
#include <execinfo.h>
#include <memory>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <typeinfo>
#include <unistd.h>

namespace testing_support {
namespace {

constexpr int FATAL_SIGNALS[] = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};
constexpr int MAX_FRAMES = 64;
constexpr const char* GDB = "/usr/bin/gdb";

char g_pid[24];
bool g_withGdb = false;

// Only write(2) from here on: a signal may have come inside malloc or stdio.
void Say(const char* text) { (void)!write(STDERR_FILENO, text, std::strlen(text)); }

const char* SignalName(int signal)
{
    switch (signal) {
    case SIGABRT: return "SIGABRT";
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    default: return "a fatal signal";
    }
}

void SayRunningTest()
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!test) return;
    Say("Crash report: while running ");
    Say(test->test_suite_name());
    Say(".");
    Say(test->name());
    Say("\n");
}

void SayThisThreadsStack()
{
    void* frames[MAX_FRAMES];
    const int count = backtrace(frames, MAX_FRAMES);
    Say("Crash report: stack of the thread that died (addr2line -e <binary> <+offset>):\n");
    backtrace_symbols_fd(frames, count, STDERR_FILENO);
}

// gdb attached from a child names every frame of every thread, which is what a race needs.
void SayEveryThreadsStack()
{
    if (!g_withGdb) return;
    Say("Crash report: every thread, by gdb:\n");
    const pid_t child = _Fork(); // fork() may wait for a lock this thread holds
    if (child == 0) {
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execl(GDB, "gdb", "-batch", "-nx", "-p", g_pid, "-ex", "set pagination off", "-ex", "info threads", "-ex",
               "thread apply all bt", static_cast<char*>(nullptr));
        _exit(127);
    }
    if (child > 0) {
        int status = 0;
        waitpid(child, &status, 0);
    }
}

extern "C" void OnFatalSignal(int signal)
{
    Say("\nCrash report: ");
    Say(SignalName(signal));
    Say("\n");
    SayRunningTest();
    SayThisThreadsStack();
    SayEveryThreadsStack();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

std::string Demangled(const char* name)
{
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
    return status == 0 && readable ? readable.get() : name;
}

void OnTerminate()
{
    if (const std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "\nCrash report: std::terminate on an uncaught %s: %s\n",
                         Demangled(typeid(error).name()).c_str(), error.what());
        } catch (...) {
            std::fprintf(stderr, "\nCrash report: std::terminate on an uncaught exception of type %s\n",
                         Demangled(abi::__cxa_current_exception_type()->name()).c_str());
        }
    } else {
        // A joinable std::thread destroyed, a pure virtual call, or terminate called by hand.
        std::fprintf(stderr, "\nCrash report: std::terminate without an exception\n");
    }
    std::fflush(stderr);
    std::abort(); // the SIGABRT report follows with the stacks
}

} // namespace

void CrashReport::Install()
{
    std::snprintf(g_pid, sizeof g_pid, "%d", static_cast<int>(getpid()));
    const char* gdb = std::getenv("BOPPLE_CRASH_GDB");
    g_withGdb = !(gdb && std::strcmp(gdb, "0") == 0) && access(GDB, X_OK) == 0;
    // Where Yama limits ptrace to ancestors, the gdb child may still attach to us.
    prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
    // backtrace() loads its unwinder on first use; do that now, not inside a signal.
    void* warmUp[1];
    backtrace(warmUp, 1);
    std::set_terminate(OnTerminate);
    // AddressSanitizer reports fatal signals itself, better than this can.
#ifndef __SANITIZE_ADDRESS__
    // A stack of its own, so an overflowed one can still report.
    static char signalStack[64 * 1024];
    stack_t alternate{};
    alternate.ss_sp = signalStack;
    alternate.ss_size = sizeof signalStack;
    sigaltstack(&alternate, nullptr);
    for (int signal : FATAL_SIGNALS) {
        struct sigaction action {};
        action.sa_handler = OnFatalSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND | SA_NODEFER | SA_ONSTACK;
        sigaction(signal, &action, nullptr);
    }
#endif
}

} // namespace testing_support
