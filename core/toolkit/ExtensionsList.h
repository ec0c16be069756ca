/*
 * Gives std::vector callers the array helpers: range checks, random picks and reordering are
 * passed straight to ExtensionsArray, while FirstElement, Add and RemoveNulls are worked out here.
 * Add and RemoveNulls return new vectors, but RemoveNulls also reorders the storage it is given. A
 * pointer into a list stops being valid once that list reallocates.
 */
#pragma once

#include "core/toolkit/ExtensionsArray.h"

#include <span>
#include <vector>

namespace LGF {

// Helpers on growable sequences (std::vector), plus the array builders Add and RemoveNulls.
class ExtensionsList {
public:
    template <class T>
    static T* FirstElement(std::vector<T>& list)
    {
        // Null stands for an empty list, so callers test the pointer and not the size.
        return list.empty() ? nullptr : &list.front();
    }
    template <class T>
    static const T* FirstElement(const std::vector<T>& list)
    {
        return list.empty() ? nullptr : &list.front();
    }

    // The list must not be empty.
    template <class T>
    static decltype(auto) LastElement(std::vector<T>& list) { return ExtensionsArray::LastElement(list); }
    // decltype(auto) passes on the exact return type of the array helper, so a reference stays a
    // reference.
    template <class T>
    static decltype(auto) LastElement(const std::vector<T>& list) { return ExtensionsArray::LastElement(list); }

    template <class T>
    static int LastIndex(const std::vector<T>& list) { return ExtensionsArray::LastIndex(list); }
    template <class T>
    static bool InRange(const std::vector<T>& list, int index0) { return ExtensionsArray::InRange(list, index0); }
    template <class T>
    static int ClampRange(const std::vector<T>& list, int index) { return ExtensionsArray::ClampRange(list, index); }

    template <class T>
    static T* PickRandom(std::vector<T>& list) { return ExtensionsArray::PickRandom(list); }
    template <class T, IntRandomSource G>
    static T* PickRandom(std::vector<T>& list, G& randomState) { return ExtensionsArray::PickRandom(list, randomState); }

    template <class T>
    static void Shuffle(std::vector<T>& list, int sectionSizeFromFront)
    {
        ExtensionsArray::Shuffle(list, sectionSizeFromFront);
    }
    template <class T, IntRandomSource G>
    static void Shuffle(std::vector<T>& list, G& randomState, int sectionSizeFromFront)
    {
        ExtensionsArray::Shuffle(list, randomState, sectionSizeFromFront);
    }

    template <class T>
    static void ShiftDownIndices(std::vector<T>& list) { ExtensionsArray::ShiftDownIndices(list); }
    template <class T>
    static void Swap(std::vector<T>& list, int index0, int index1) { ExtensionsArray::Swap(list, index0, index1); }

    template <class T>
    static std::vector<T> Add(std::span<const T> array, const T& item)
    {
        // The source is copied first and stays untouched, so item may itself be one of its
        // elements.
        std::vector<T> out(array.begin(), array.end());
        out.push_back(item);
        return out;
    }
    template <class T>
    static std::vector<T> Add(std::span<const T> array, std::span<const T> additionalitems)
    {
        std::vector<T> out;
        // Reserving the combined size keeps the two inserts from reallocating.
        out.reserve(array.size() + additionalitems.size());
        out.insert(out.end(), array.begin(), array.end());
        out.insert(out.end(), additionalitems.begin(), additionalitems.end());
        return out;
    }

    // The non-null entries (anything comparing equal to nullptr is null). A null is
    // replaced by the last unexamined entry, so kept entries can change order; the
    // argument is left in that exchanged order.
    template <class T>
    static std::vector<T> RemoveNulls(std::span<T> array)
    {
        // Signed, because back starts at -1 for an empty array; the loop is then skipped and the
        // result is empty.
        const int length = static_cast<int>(array.size());
        int front = 0;
        int back = length - 1;
        // Entries before front are known to be kept and entries after back are known to be null;
        // the loop ends when the two meet and nothing is left to test.
        while (front < length) {
            if (array[front] != nullptr) {
                ++front;
                if (front > back) break;
            } else {
                using std::swap;
                // front stays where it is, so the entry swapped in is tested on the next pass.
                // [null, A, B] becomes [B, A, null] and yields [B, A].
                swap(array[front], array[back]);
                --back;
                if (back < front) break;
            }
        }
        // front now equals the number of kept entries. They are copied out, so the argument keeps
        // its full length.
        return std::vector<T>(array.begin(), array.begin() + front);
    }
    // Template deduction does not turn a vector into a span, hence this overload.
    template <class T>
    static std::vector<T> RemoveNulls(std::vector<T>& array) { return RemoveNulls(std::span<T>(array)); }
};

} // namespace LGF
