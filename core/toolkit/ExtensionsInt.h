/*
 * Offers the integer counterparts of the float helpers, with the one-expression ones inline.
 * Mapping converts the integers to float and goes through ExtensionsFloat, so both classes treat
 * ranges and curves alike. The bit helpers come in two kinds: HasBits, AddBit, RemoveBit and
 * SetBit take a mask, while HasBitIndex and BitIndexToBit take a position, which BitIndexToBit
 * turns into a mask.
 */
#pragma once

#include "core/toolkit/ComparisonType.h"
#include "core/toolkit/ExtensionsFloat.h"
#include "platform/math/Color.h"

#include <cstdint>
#include <string>

namespace LGF {

class ExtensionsInt {
public:
    // The same number always gives the same string object; the cache is never emptied.
    // Main thread only.
    static const std::string& ToStringCached(int value);

    static float ToFloat(int value) { return static_cast<float>(value); }
    static int Lerp(int value, int target, float prog);
    static void Clamp(int* value, int min, int max);
    static int Clamp(int value, int min, int max);
    static int ClampToFloor(int value, int floor) { return value < floor ? floor : value; }
    static int ClampToCeiling(int value, int ceilingInclusive) { return value > ceilingInclusive ? ceilingInclusive : value; }
    // Into [min, max) by whole periods, bounds in either order.
    static int Wrap(int value, int min, int max);
    // INT_MIN has no positive counterpart and gives INT_MAX.
    static int Abs(int value);
    // Zero gives 1, matching the float version.
    static int Sign(int value) { return value < 0 ? -1 : 1; }
    // Testing the low bit also works for negative numbers, where value % 2 would give -1 for an
    // odd one.
    static bool IsOdd(int value) { return (value & 1) != 0; }
    static bool IsEven(int value) { return (value & 1) == 0; }
    static bool IsMultipleOf(int value, int multiple);
    static int RoundToClosestMultipleOf(int value, int multiple);
    static platform::Color HashToColor(int value);

    static bool PercentChance(int value);
    static int PlusRandomAmount(int value, int range);
    static int RandomSign(int value);
    static int PlusSetAmountWithChance(int value, int amount, float chance);

    static float Map(int value, int inputMin, int inputMax, float outPutMin, float outputMax);
    template <class EaseFunc>
    static float Map(int value, int inputMin, int inputMax, float outPutMin, float outputMax, EaseFunc&& easeFunc)
    {
        return ExtensionsFloat::Map(static_cast<float>(value), static_cast<float>(inputMin),
                                    static_cast<float>(inputMax), outPutMin, outputMax, easeFunc);
    }

    // The whole mask must be present: 5 does not have 3, since 5 & 3 is 1. A flag of 0 always
    // passes.
    static bool HasBits(int value, int flag) { return (value & flag) == flag; }
    static int BitIndexToBit(int value);
    static bool HasBitIndex(int value, int bitIndex);
    static int AddBit(int value, int bit) { return value | bit; }
    static int RemoveBit(int value, int bit) { return value & ~bit; }
    // bitInt is a mask, so several bits can be switched in one call.
    static int SetBit(int value, int bitInt, bool on) { return on ? (value | bitInt) : (value & ~bitInt); }

    static bool Comparison(int value, int other, ComparisonType comp);
    static bool Comparison(std::int64_t value, std::int64_t other, ComparisonType comp);
};

} // namespace LGF
