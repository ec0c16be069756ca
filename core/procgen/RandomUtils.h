#pragma once

#include <cstdint>
#include <utility>

namespace LGF::ProcGen {

class RandomUtils {
public:
    // A repeatable shuffled order of 0..length-1, read at index. With changeEachWrap every
    // pass over the length uses another order. Needs length >= 1 and index >= 0 (otherwise
    // an error line and 0).
    static std::int32_t DeterministicSequenceGetIndex(std::int32_t index, std::int32_t length, std::int32_t seed,
                                                      bool changeEachWrap);

    // Interval n covers [trunc(n^exponent * startInterval), trunc((n+1)^exponent * startInterval)).
    // Returns the n whose interval holds x and writes its bounds.
    static std::int32_t GetReverseExpandingInterval(std::int32_t x, std::int32_t startInterval, float exponent,
                                                    std::pair<std::int32_t, std::int32_t>& intervalBounds);

    // Logs the intervals of 0..999 (start 5, exponent 2), one line each.
    static void TestGetReverseExpandingInterval();
};

} // namespace LGF::ProcGen
