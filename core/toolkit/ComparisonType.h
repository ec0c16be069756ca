#pragma once

#include <cstdint>

namespace LGF {

// Stored by value in settings assets: the numbers never change.
enum class ComparisonType : std::int32_t {
    NOT_EQUAL = 0,
    EQUAL = 1,
    GREATER = 2,
    GREATER_EQUAL = 3,
    LESS = 4,
    LESS_EQUAL = 5,
};

namespace ComparisonDetail {

// Logs "Unknown Comparison <number>" for a value outside the enumeration.
void LogUnknown(ComparisonType comp);

template <class T>
bool Compare(T value, T other, ComparisonType comp)
{
    switch (comp) {
    case ComparisonType::NOT_EQUAL: return value != other;
    case ComparisonType::EQUAL: return value == other;
    case ComparisonType::GREATER: return value > other;
    case ComparisonType::GREATER_EQUAL: return value >= other;
    case ComparisonType::LESS: return value < other;
    case ComparisonType::LESS_EQUAL: return value <= other;
    }
    LogUnknown(comp);
    return false;
}

} // namespace ComparisonDetail
} // namespace LGF
