/*
 * Reverses a sequence in place by swapping elements from both ends towards the middle.
 */
#pragma once

#include <ranges>
#include <utility>

namespace LGF {

class ExtensionsContainers {
public:
    // In place, by swapping; nothing is allocated.
    template <std::ranges::random_access_range R>
    static void Reverse_NoHeapAlloc(R&& list)
    {
        const auto length = static_cast<std::ptrdiff_t>(std::ranges::size(list));
        if (length < 2) return;
        // Half the length is enough, as going further would swap the pairs back. With 5 elements,
        // 0 swaps with 4 and 1 with 3, and the middle one stays.
        for (std::ptrdiff_t i = 0; i < length / 2; ++i) {
            using std::swap;
            swap(list[i], list[length - 1 - i]);
        }
    }
};

} // namespace LGF
