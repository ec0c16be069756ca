#pragma once

#include <string>

namespace LGF {

// How a whole number is written in the standard "N" format: digit groups of three with a
// separator, then a fixed number of decimals. The default is the English culture's.
struct NumberFormat {
    std::string groupSeparator = ",";
    std::string decimalSeparator = ".";
    int decimalDigits = 2;

    std::string FormatN(long long value) const;
};

} // namespace LGF
