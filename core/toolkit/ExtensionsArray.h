/*
 * Gives fixed-length sequences index checks, random picks, shuffling and small rearrangements,
 * without changing their length. The random methods come in two forms: one draws from a generator
 * the caller passes, so a seeded run can be repeated, and the other draws from the shared source.
 * Picks and LastElement refer into the caller's storage, so their results last no longer than it
 * does. SubArray alone builds a new container.
 */
#pragma once

#include "core/toolkit/RandomSource.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <iterator>
#include <memory>
#include <ranges>
#include <utility>
#include <vector>

namespace LGF {

// Helpers on fixed-length sequences (std::array, std::vector used as an array, spans).
// Picks hand back a pointer to the element, null when there is nothing to pick.
class ExtensionsArray {
public:
    // The array must not be empty, since size 0 minus 1 is no valid index. decltype(auto) keeps a
    // reference from the subscript, so the caller can assign through it.
    template <std::ranges::random_access_range R>
    static decltype(auto) LastElement(R&& array)
    {
        return array[std::ranges::size(array) - 1];
    }

    template <std::ranges::sized_range R>
    static int LastIndex(const R& array)
    {
        // The cast comes before the subtraction, so an empty array gives -1.
        return static_cast<int>(std::ranges::size(array)) - 1;
    }

    template <std::ranges::sized_range R>
    static bool InRange(const R& array, int index0)
    {
        // The size is cast to int to keep the comparison signed; an unsigned one would turn -1
        // into a huge index.
        return index0 >= 0 && index0 < static_cast<int>(std::ranges::size(array));
    }

    template <std::ranges::sized_range R>
    static bool NotNullOrEmpty(const R* array)
    {
        return array != nullptr && std::ranges::size(*array) > 0;
    }

    template <std::ranges::sized_range R>
    static int ClampRange(const R& array, int index)
    {
        const int length = static_cast<int>(std::ranges::size(array));
        if (index < 0) return 0;
        if (index < length) return index;
        return length - 1;
    }

    // The array must not be empty.
    template <std::ranges::sized_range R>
    static int WrapRange(const R& array, int index)
    {
        // The remainder takes the sign of index, so negatives need one more length: with length 5,
        // index -7 leaves -2 and becomes 3. An empty array would divide by zero.
        const int length = static_cast<int>(std::ranges::size(array));
        int r = index % length;
        return r < 0 ? r + length : r;
    }

    template <std::ranges::random_access_range R>
    static auto PickRandom(R&& array)
    {
        SharedRandomSource shared;
        return PickRandom(array, shared);
    }

    // The upper bound of Range must be exclusive, as length itself is not an index. Nothing is
    // drawn for an empty array, so the generator's sequence does not advance.
    template <std::ranges::random_access_range R, IntRandomSource G>
    static auto PickRandom(R&& array, G& randomState) -> decltype(std::addressof(array[0]))
    {
        const auto length = static_cast<std::int32_t>(std::ranges::size(array));
        if (length == 0) return nullptr;
        return std::addressof(array[randomState.Range(0, length)]);
    }

    // A pick among the first size elements (size limited to the length).
    template <std::ranges::random_access_range R>
    static auto PickRandom(R&& array, int size) -> decltype(std::addressof(array[0]))
    {
        // The limit is applied before the test, so an empty array and a size of 0 or less both
        // give null without a draw.
        size = std::min(size, static_cast<int>(std::ranges::size(array)));
        if (size < 1) return nullptr;
        return std::addressof(array[platform::Random::Range(0, size)]);
    }

    // Shuffles the first sectionSizeFromFront elements (all when 0 or less) with exactly
    // that many integer draws; seeded layouts depend on the draw order.
    template <std::ranges::random_access_range R>
    static void Shuffle(R&& array, int sectionSizeFromFront)
    {
        SharedRandomSource shared;
        Shuffle(array, shared, sectionSizeFromFront);
    }

    // Position i receives an element picked from i to n - 1 and is then final. The range must
    // include i itself, so that an element can stay where it is. The last pass has just one
    // candidate but still draws, which keeps the number of draws equal to n.
    template <std::ranges::random_access_range R, IntRandomSource G>
    static void Shuffle(R&& array, G& randomState, int sectionSizeFromFront)
    {
        int n = sectionSizeFromFront;
        if (n <= 0) n = static_cast<int>(std::ranges::size(array));
        assert(n <= static_cast<int>(std::ranges::size(array)));
        for (int i = 0; i < n; ++i) {
            const int j = static_cast<int>(randomState.Range(i, n));
            using std::swap;
            swap(array[i], array[j]);
        }
    }

    // Each element moves down one index and the first goes to the end: 1, 2, 3 becomes 2, 3, 1.
    // The size test also keeps next from stepping past the end of an empty array.
    template <std::ranges::random_access_range R>
    static void ShiftDownIndices(R&& array)
    {
        if (std::ranges::size(array) < 2) return;
        std::ranges::rotate(array, std::ranges::next(std::ranges::begin(array)));
    }

    template <std::ranges::random_access_range R>
    static void Swap(R&& array, int index0, int index1)
    {
        using std::swap;
        swap(array[index0], array[index1]);
    }

    // Copies the elements, so later changes to the source don't show in the result. The caller
    // must keep index and index + length within the array and length at 0 or more, as none is
    // checked here.
    template <std::ranges::random_access_range R>
    static auto SubArray(const R& array, int index, int length)
    {
        std::vector<std::ranges::range_value_t<R>> out;
        out.reserve(static_cast<std::size_t>(length));
        for (int i = 0; i < length; ++i) out.push_back(array[index + i]);
        return out;
    }

    template <std::ranges::random_access_range R>
    static void FillWithIntegerSequence(R&& array)
    {
        int i = 0;
        for (auto& element : array) element = i++;
    }
};

} // namespace LGF
