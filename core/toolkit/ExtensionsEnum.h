/*
 * Tests and changes flags on enumeration values by working on their 32-bit integer form. Each
 * public method checks its type at compile time, so an unsuitable enumeration fails to build and
 * nothing is spent at run time.
 */
#pragma once

#include <cstdint>
#include <type_traits>

namespace LGF {

// Bit-set helpers on 32-bit integer enumerations; other types are refused when built.
class ExtensionsEnum {
public:
    template <class T>
    static bool HasBits(T value, T flag)
    {
        CheckType<T>();
        // All bits of flag must be present, not just one: value 5 has flag 4 but not flag 6. A
        // flag of 0 is always present.
        return (ToInt(value) & ToInt(flag)) == ToInt(flag);
    }

    template <class T>
    static T SetBit(T value, int bitInt, bool on)
    {
        CheckType<T>();
        // bitInt is a mask, not a bit position, and may hold several bits. Clearing mask 4 from 5
        // leaves 1.
        const int bits = on ? (ToInt(value) | bitInt) : (ToInt(value) & ~bitInt);
        return static_cast<T>(bits);
    }

    template <class T>
    static std::int32_t ToInt(T value)
    {
        CheckType<T>();
        return static_cast<std::int32_t>(value);
    }

private:
    template <class T>
    static constexpr void CheckType()
    {
        static_assert(std::is_enum_v<T>, "T must be an enumerated type");
        static_assert(sizeof(std::underlying_type_t<T>) == 4 && std::is_integral_v<std::underlying_type_t<T>>,
                      "T must have a 32-bit integer underlying type");
    }
};

} // namespace LGF
