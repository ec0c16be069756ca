/*
 * Turns the command line into soak options, plays the soak to standard output and returns its
 * result as the exit code: 0 when it completes, 1 when it stalls, 2 for arguments it cannot use.
 */
#include "SoakRun.h"

#include <charconv>
#include <cstring>
#include <iostream>
#include <string_view>

namespace {

template <typename T>
bool ParseNumber(std::string_view text, T& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must take up the whole text, so "10x" is refused although "10" parses.
    return error == std::errc{} && end == text.data() + text.size();
}

int Usage()
{
    std::cerr << "usage: soak [--runs N] [--seed S]\n"
                 "  plays N runs (1000 by default) back to back in one headless game and reports\n"
                 "  memory at 10, 100 and 1000 runs; exits non-zero naming the run that stalled\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    SoakRun::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        // A missing, malformed or non-positive count falls through to the usage text.
        if (arg == "--runs" && hasValue && ParseNumber(argv[i + 1], options.runs) && options.runs > 0)
            ++i;
        else if (arg == "--seed" && hasValue && ParseNumber(argv[i + 1], options.seed))
            ++i;
        else
            return Usage();
    }
    SoakRun soak(options);
    return soak.Play(std::cout);
}
